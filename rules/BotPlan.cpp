/*
 * Keeps the computer-run companies' plan in memory, one flat slot array per step indexed by
 * company and year, plus one flag text per company. Execution state stays in the database and is
 * read and written by direct statements. 初始化规则 must run before 初始化标志, because it sizes the flag
 * vector and 初始化标志 only fills slots that already exist. Number arguments passed as doubles are
 * rounded half-to-even and range-checked before indexing, so non-finite or out-of-range input
 * yields "" instead of an index.
 */
#include "rules/BotPlan.h"

#include <cmath>

#include "common/Numbers.h"
#include "rules/Stored.h"

namespace rules {
namespace {

// A whole number read from a text ("12", " 3 ", "2.5" gives 2), nullopt when the text is no number.
std::optional<int> WholeNumber(const QString& text) {
  // Rounds half-to-even, so "2.5" gives 2 and "3.5" gives 4. The ±1e9 bound keeps the cast to int
  // in range.
  const std::optional<double> n = common::ParseNumber(text);
  if (!n) return std::nullopt;
  const double r = common::RoundHalfEven(*n);
  if (r < -1e9 || r > 1e9) return std::nullopt;
  return static_cast<int>(r);
}

// Same rule for double arguments. NaN and the infinities give nullopt, so the getters return ""
// for them.
std::optional<int> WholeArgument(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double r = common::RoundHalfEven(value);
  if (r < -1e9 || r > 1e9) return std::nullopt;
  return static_cast<int>(r);
}

}  // namespace

// A name's index in this list is the first index into plan_, so this order fixes the storage
// layout.
const QStringList& 人机规则::StepNames() {
  static const QStringList names = {
      QStringLiteral("广告业务"),   QStringLiteral("订货会"),     QStringLiteral("长期贷款"),
      QStringLiteral("短期贷款1X"), QStringLiteral("原料订单1X"), QStringLiteral("购买厂房1X"),
      QStringLiteral("生产管理1X"), QStringLiteral("订单交货1X"), QStringLiteral("出售厂房1X"),
      QStringLiteral("产品研发1X"), QStringLiteral("短期贷款2X"), QStringLiteral("原料订单2X"),
      QStringLiteral("购买厂房2X"), QStringLiteral("生产管理2X"), QStringLiteral("订单交货2X"),
      QStringLiteral("出售厂房2X"), QStringLiteral("产品研发2X"), QStringLiteral("短期贷款3X"),
      QStringLiteral("原料订单3X"), QStringLiteral("购买厂房3X"), QStringLiteral("生产管理3X"),
      QStringLiteral("订单交货3X"), QStringLiteral("出售厂房3X"), QStringLiteral("产品研发3X"),
      QStringLiteral("短期贷款4X"), QStringLiteral("原料订单4X"), QStringLiteral("购买厂房4X"),
      QStringLiteral("生产管理4X"), QStringLiteral("订单交货4X"), QStringLiteral("出售厂房4X"),
      QStringLiteral("产品研发4X"), QStringLiteral("市场开拓"),   QStringLiteral("相关认证"),
      QStringLiteral("财务报表"),
  };
  return names;
}

void 人机规则::初始化规则(common::Database& db, int companyCount, int operatingYears) {
  // Negative counts clamp to 0, which still leaves one company slot and one year slot, both at
  // index 0.
  companies_ = std::max(companyCount, 0);
  years_ = std::max(operatingYears, 0);
  // One flag slot per company 0..companies_, all "" until 初始化标志.
  flags_.assign(static_cast<size_t>(companies_ + 1), QString());
  // Each step gets (companies_+1)*(years_+1) slots. For example, 6 companies and 6 years give 7*7
  // = 49 slots per step.
  plan_.assign(static_cast<size_t>(StepNames().size()),
               std::vector<QString>(static_cast<size_t>((companies_ + 1) * (years_ + 1))));
  const common::TextRows rows = db.query(
      QStringLiteral("select 序号, 公司, 年度, 业务名称, 执行内容, 执行标志 from 人机规则 order by 公司, 年度, 序号"));
  for (const common::TextRow& row : rows) {
    // The company column may carry a "U" prefix, which is stripped: "U3" gives 3.
    const std::optional<int> company = WholeNumber(QString(row[1]).remove(QLatin1Char('U')));
    const std::optional<int> year = WholeNumber(row[2]);
    if (!company || !year || *company < 0 || *company > companies_ || *year < 0 || *year > years_) continue;
    const qsizetype step = StepNames().indexOf(row[3]);
    if (step < 0) continue;
    // Slot = company * (years_ + 1) + year. With years_ = 6, company 2 in year 3 goes to 2*7 + 3 =
    // 17.
    plan_[static_cast<size_t>(step)][static_cast<size_t>(*company * (years_ + 1) + *year)] = row[4];
  }
}

// Matches 公司 and 年度 as text, not as the parsed numbers 初始化规则 uses. It updates every matching row
// and leaves the in-memory plan untouched.
void 人机规则::更新执行标志(common::Database& db, const QString& 公司, const QString& 年度, const QString& 业务名称) {
  db.execute(QStringLiteral("update 人机规则 set 执行标志 = '1' where 公司 = ? and 年度 = ? and 业务名称 = ?"),
             {公司, 年度, 业务名称});
}

// True while at least one matching row still has 执行标志 '0'. Rows with any other value count as
// done.
bool 人机规则::查询执行标志(common::Database& db, const QString& 公司, const QString& 年度, const QString& 业务名称) {
  return stored::FirstRow(db,
                          QStringLiteral("select 序号 from 人机规则 where 公司 = ? and 年度 = ? and 业务名称 = ? "
                                         "and 执行标志 = '0'"),
                          {公司, 年度, 业务名称})
      .has_value();
}

// Rows are mapped by position rather than by their 序号 value, so the i-th row goes to flags_[i].
// Slot 0 is never written, and while flags_ is empty nothing is written.
void 人机规则::初始化标志(common::Database& db) {
  const common::TextRows rows = db.query(QStringLiteral("select 序号, 标志 from 人机标志 order by 序号"));
  for (int i = 1; i <= rows.size() && i < static_cast<int>(flags_.size()); ++i)
    flags_[static_cast<size_t>(i)] = rows[i - 1][1] == QStringLiteral("1") ? QStringLiteral("1") : QStringLiteral("0");
}

// Writes only the database. flags_ keeps its old value until 初始化标志 runs again or the setter is
// called.
void 人机规则::人机标志保存(common::Database& db, const QString& 公司, const QString& 标志值) {
  db.execute(QStringLiteral("update 人机标志 set 标志 = ? where 公司 = ?"), {标志值, 公司});
}

// The index is rounded half-to-even first, so 1.6 reads slot 2.
QString 人机规则::标志(double i) const {
  const std::optional<int> k = WholeArgument(i);
  return k && *k >= 0 && *k < static_cast<int>(flags_.size()) ? flags_[static_cast<size_t>(*k)] : QString();
}

// An out-of-range index is ignored without any signal.
void 人机规则::标志(double i, const QString& value) {
  const std::optional<int> k = WholeArgument(i);
  if (k && *k >= 0 && *k < static_cast<int>(flags_.size())) flags_[static_cast<size_t>(*k)] = value;
}

QString 人机规则::计划(const QString& 业务名称, double 公司编号, double 年度) const {
  const qsizetype step = StepNames().indexOf(业务名称);
  const std::optional<int> company = WholeArgument(公司编号);
  const std::optional<int> year = WholeArgument(年度);
  // Before 初始化规则, plan_ is empty and every lookup returns "".
  if (step < 0 || plan_.empty() || !company || !year || *company < 0 || *company > companies_ || *year < 0 ||
      *year > years_)
    return {};
  return plan_[static_cast<size_t>(step)][static_cast<size_t>(*company * (years_ + 1) + *year)];
}

}  // namespace rules
