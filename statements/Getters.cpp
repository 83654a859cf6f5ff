#include "statements/Getters.h"

#include <cmath>

#include "common/Numbers.h"
#include "statements/StatementTable.h"

namespace statements {
namespace {

using common::Database;

double Number(const QVariant& v) { return common::LeadingNumber(common::ValueToText(v)); }

// The single value of a summing query ("" and null read 0).
double Single(Database& db, const QString& sql, const QVariantList& params) {
  return common::LeadingNumber(db.scalar(sql, params));
}

// Sum of the first column over every row, each value cut to a whole number toward zero (the
// whole-number conversion the items are summed with). Done here rather than in SQL, where one
// server rounds and the other truncates, and a text column that holds "" cannot be cast at all.

// First row's five stock columns × the unit value of the item named by the column's first two characters.
template <typename UnitValue>
double StockValue(Database& db, const QString& table, const QStringList& items, const QString& company,
                  UnitValue unitValue) {
  QStringList columns;
  for (const QString& item : items) columns << item + QStringLiteral("库存");
  const auto rows = db.queryValues(
      QStringLiteral("select %1 from %2 where 公司=? order by 序号 limit 1").arg(columns.join(QLatin1Char(',')), table),
      {company});
  if (rows.isEmpty()) return 0;
  double total = 0;
  for (int i = 0; i < items.size(); ++i) total += Number(rows.front().value(i)) * unitValue(columns[i].left(2));
  return total;
}

const QStringList kProducts = {"P1", "P2", "P3", "P4", "P5"};
const QStringList kMaterials = {"R1", "R2", "R3", "R4", "R5"};

}  // namespace

double GetCash(Database& db, const QString& company) {
  return common::LeadingNumber(
      db.scalar(QStringLiteral("select 现金 from 记录现金 where 公司=? order by 序号 limit 1"), {company}));
}

double GetReceivables(Database& db, const QString& company) {
  return Single(db, QStringLiteral("select coalesce(sum(应收账款数量),0) from 记录应收账款 where 公司=?"), {company});
}

double GetWorkInProgressValue(Database& db, const rules::RuleBook& book, const QString& company) {
  double total = 0;
  for (const common::TextRow& row :
       db.query(QStringLiteral("select 在线产品 from 可视生产线 where 公司=? and 在线产品<>'无'"), {company}))
    total += book.ProductRules.直接成本(row.value(0)).number();
  return total;
}

double GetFinishedGoodsValue(Database& db, const rules::RuleBook& book, const QString& company) {
  return StockValue(db, QStringLiteral("记录产成品"), kProducts, company,
                    [&](const QString& p) { return book.ProductRules.直接成本(p).number(); });
}

double GetRawMaterialValue(Database& db, const rules::RuleBook& book, const QString& company) {
  return StockValue(db, QStringLiteral("记录原材料"), kMaterials, company,
                    [&](const QString& r) { return book.MaterialRules.直接成本(r).number(); });
}

double GetBuildingsValue(Database& db, const rules::RuleBook& book, const QString& company) {
  double total = 0;
  for (const common::TextRow& row : db.query(
           QStringLiteral("select 厂房类型 from 记录厂房 where 公司=? and 厂房方式='购买' order by 序号"), {company}))
    total += book.FactoryRules.厂房买价(row.value(0)).number();
  return total;
}

// The state code is text: its third character is compared with the quoted '8'.
double GetMachinesValue(Database& db, const QString& company) {
  return common::SumOfWholeNumbers(
      db, QStringLiteral("select 净值 from 生产线记录 where 公司=? and substr(生产线状态,3,1)<>'8'"), {company});
}

double GetConstructionValue(Database& db, const QString& company) {
  return common::SumOfWholeNumbers(
      db, QStringLiteral("select 净值 from 生产线记录 where 公司=? and substr(生产线状态,3,1)='8'"), {company});
}

double GetLongTermLoans(Database& db, const QString& company) {
  return common::SumOfWholeNumbers(
      db,
      QStringLiteral("select 数量 from 贷款融资 where 公司=? and 放出标志='1' and 偿还标志='0' "
                     "and 贷款类型='长期贷款'"),
      {company});
}

double GetShortTermLoans(Database& db, const QString& company) {
  return common::SumOfWholeNumbers(
      db,
      QStringLiteral("select 数量 from 贷款融资 where 公司=? and 放出标志='1' and 偿还标志='0' "
                     "and 贷款类型 in ('短期贷款','高利贷')"),
      {company});
}

double GetPayables(Database& db, const QString& company) {
  return common::SumOfWholeNumbers(db, QStringLiteral("select 数量 from 记录应付账款 where 公司=?"), {company});
}

double GetShareCapital(Database& db, const QString& company) {
  return common::LeadingNumber(
      db.scalar(QStringLiteral("select 股本 from 公司信息 where 公司=? order by 序号 limit 1"), {company}));
}

double GetShareholderCapital(Database& db) {
  return common::LeadingNumber(db.scalar(QStringLiteral("select 股东资本 from 规则库_重要参数 limit 1")));
}

double GetSalesRevenue(Database& db, const QString& company, int64_t year) {
  return Single(
      db, QStringLiteral("select coalesce(sum(总额),0) from 市场订单 where 选择公司=? and 年度=? and 开始时间<>''"),
      {company, QString::number(year)});
}

double GetDirectCost(Database& db, const rules::RuleBook& book, const QString& company, int64_t year) {
  double total = 0;
  for (const common::ValueRow& row :
       db.queryValues(QStringLiteral("select 产品,数量 from 市场订单 where 选择公司=? and 年度=? and 开始时间<>''"),
                      {company, QString::number(year)}))
    total = total + book.ProductRules.直接成本(common::ValueToText(row.value(0))).number() * Number(row.value(1));
  return total;
}

// 记录费用.年度 is numeric, 记录其他收支.年度 text: each is bound as its column holds it.
double SumExpenses(Database& db, const QString& company, int64_t year, const QString& type) {
  return Single(db,
                QStringLiteral("select coalesce(sum(费用数量),0) from 记录费用 where 公司=? and 年度=? and 费用类型=?"),
                {company, static_cast<qlonglong>(year), type});
}

double SumOtherIncome(Database& db, const QString& company, int64_t year, const QString& type) {
  return Single(
      db, QStringLiteral("select coalesce(sum(收支数量),0) from 记录其他收支 where 公司=? and 年度=? and 收支类型=?"),
      {company, QString::number(year), type});
}

namespace {
QHash<QString, double> SumsByType(Database& db, const QString& sql, const QVariantList& params) {
  QHash<QString, double> sums;
  for (const common::TextRow& row : db.query(sql, params))
    sums.insert(row.value(0), common::LeadingNumber(row.value(1)));
  return sums;
}
}  // namespace

QHash<QString, double> SumExpensesByType(Database& db, const QString& company, int64_t year) {
  return SumsByType(db,
                    QStringLiteral("select 费用类型, coalesce(sum(费用数量),0) from 记录费用 where 公司=? and 年度=? "
                                   "group by 费用类型"),
                    {company, static_cast<qlonglong>(year)});
}

QHash<QString, double> SumOtherIncomeByType(Database& db, const QString& company, int64_t year) {
  return SumsByType(
      db,
      QStringLiteral("select 收支类型, coalesce(sum(收支数量),0) from 记录其他收支 where 公司=? and 年度=? "
                     "group by 收支类型"),
      {company, QString::number(year)});
}

double SumExpensesByItem(Database& db, const QString& company, int64_t /*year*/, const QString& type,
                         const QString& item) {
  return Single(
      db, QStringLiteral("select coalesce(sum(费用数量),0) from 记录费用 where 公司=? and 费用类型=? and 支出项目=?"),
      {company, type, item});
}

void FillBalanceItemsFromRecords(common::Database& db, const rules::RuleBook& book, const QString& company,
                                 StatementTable& b, int col) {
  b.setNumber(2, col, GetCash(db, company));
  b.setNumber(3, col, GetReceivables(db, company));
  b.setNumber(4, col, GetWorkInProgressValue(db, book, company));
  b.setNumber(5, col, GetFinishedGoodsValue(db, book, company));
  b.setNumber(6, col, GetRawMaterialValue(db, book, company));
  b.setNumber(9, col, GetBuildingsValue(db, book, company));
  b.setNumber(10, col, GetMachinesValue(db, company));
  b.setNumber(11, col, GetConstructionValue(db, company));
  b.setNumber(2, col + 3, GetLongTermLoans(db, company));
  b.setNumber(3, col + 3, GetShortTermLoans(db, company));
  b.setNumber(4, col + 3, GetPayables(db, company));
}

}  // namespace statements
