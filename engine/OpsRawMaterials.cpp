/*
 * Orders raw materials R1..R5, books their arrival, registers and pays payables, and moves the R
 * and P stock columns. OrderRawMaterials writes one 原材料业务 row per ordered material, due at the
 * current quarter counter plus the material's lead time. DueRawQuantity sums a material's rows due
 * at the current counter, and CloseDueRawOrders sets 完毕标志 on every row due then.
 * BookRawMaterialArrival takes quantities, pays in cash or registers payables by the payables
 * mode, and adds the stock; PayDuePayables later settles 记录应付账款 rows and zeroes them. AddRawStock
 * and AddProductStock both go through AddStock.
 */
#include "engine/OpsRawMaterials.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "common/Database.h"
#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/TimeCounter.h"
#include "engine/OpsManagerBubble.h"
#include "engine/Settlements.h"
#include "engine/WholeNumbers.h"

namespace engine {
namespace {

// Marks every order of the company due at the given counter as done, whatever its material.
const common::PreparedAhead kMarkMaterialsArrived(
    QStringLiteral("update 原材料业务 set 完毕标志 = '1' where 公司 = ? and 到期时间 = ?"));
// Unpaid payables only ('0' marks a paid one), in 序号 order, so payments and their journal rows
// follow the order of registration.
const common::PreparedAhead kReadDuePayables(
    QStringLiteral("select 序号, 数量 from 记录应付账款 where 公司 = ? and 数量 <> '0' and 到期日 = ? order by 序号"));

// Material(3) gives "R3".
QString Material(int k) { return QStringLiteral("R") + QString::number(k); }

// Binds a quarter counter as a 64-bit integer parameter.
QVariant Counter(int64_t t) { return QVariant::fromValue<qlonglong>(t); }

// A typed quantity of units: a whole number from 0 to what a stock count holds (16 bits).
std::optional<double> Units(const QString& text) {
  // The upper bound is 32767: "12" gives 12.0, while "-1" or "40000" give nullopt.
  const std::optional<int64_t> value = WholeNumberIn(text, 0, std::numeric_limits<int16_t>::max());
  if (!value) return std::nullopt;
  return static_cast<double>(*value);
}

// Builds a single update of the company's row, e.g. "R1库存 = R1库存 + ?, …, R5库存 = R5库存 + ?". All
// five columns are always set, and a zero quantity adds 0.
void AddStock(Engine& e, const QString& table, const QString& prefix, const QString& sign,
              const std::array<double, 5>& quantities) {
  // The sign is spliced into the SQL text, so anything other than "+" or "-" returns without
  // writing.
  if (sign != QStringLiteral("+") && sign != QStringLiteral("-")) return;
  QStringList sets;
  QVariantList params;
  for (int k = 1; k <= 5; ++k) {
    const QString column = prefix + QString::number(k) + QStringLiteral("库存");
    sets << QStringLiteral("%1 = %1 %2 ?").arg(column, sign);
    params << quantities[k - 1];
  }
  params << e.ctx.CurrentCompany;
  // Table and column names are the system's own.
  e.db().execute(QStringLiteral("update %1 set %2 where 公司 = ?").arg(table, sets.join(QStringLiteral(", "))), params);
}

// One journal row for paying for one material; its amount TC is quantity × unit cost, e.g. 3 units
// at cost 10 give 30.
void LogPurchase(Engine& e, int k, double quantity, double cost) {
  common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("购买原材料"),
                                   .数量 = quantity,
                                   .收付类型 = QStringLiteral("付"),
                                   .摘要 = QStringLiteral("支付购买") + Material(k) + QStringLiteral("原材料款"),
                                   .TB = Material(k),
                                   .TC = quantity * cost,
                                   .TF = QStringLiteral("短期贷款")});
}

}  // namespace

int RawMaterialLeadTime(const QString& material) {
  if (material == QStringLiteral("R1") || material == QStringLiteral("R2")) return 1;
  if (material == QStringLiteral("R3") || material == QStringLiteral("R4") || material == QStringLiteral("R5"))
    return 2;
  return 0;
}

bool OrderRawMaterials(Engine& e, const QString& quantities) {
  if (quantities.trimmed().isEmpty()) return false;
  // "2::1" splits into ["2", "", "1"]. This orders 2 of R1, nothing of R2 and 1 of R3. parts.value
  // returns "" for the absent R4 and R5.
  const QStringList parts = quantities.split(QLatin1Char(':'));
  // A quantity beyond R5 would be lost: no order at all rather than one that drops it.
  for (int k = 5; k < parts.size(); ++k)
    if (!parts[k].trimmed().isEmpty()) return false;
  // Every part is validated before the transaction opens, so one bad part leaves the database
  // untouched.
  std::array<std::optional<double>, 5> ordered;
  for (int k = 1; k <= 5; ++k) {
    const QString part = parts.value(k - 1);
    if (part.trimmed().isEmpty()) continue;
    ordered[k - 1] = Units(part);
    if (!ordered[k - 1]) return false;
  }
  // Arrival counter = now + lead time; at counter 5, R1 arrives at 6 and R3 at 7.
  const int64_t now = common::TimeCounterValue(e.ctx.CurrentTime);
  common::Transaction transaction(e.db());
  for (int k = 1; k <= 5; ++k) {
    if (!ordered[k - 1]) continue;
    const double quantity = *ordered[k - 1];
    const QString material = Material(k);
    // The order stores CurrentTime's text as 下单时间, "0" as 完毕标志 and "现金" as 付款方式.
    InsertRawMaterialOrder(e, e.ctx.CurrentCompany, material, common::FormatNumber(quantity), e.ctx.CurrentTime,
                           QString::number(now + RawMaterialLeadTime(material)), QStringLiteral("0"),
                           QStringLiteral("现金"));
    common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("原材料下单"),
                                     .数量 = quantity,
                                     .业务代号 = material,
                                     .摘要 = QStringLiteral("订购") + common::FormatNumber(quantity) +
                                             QStringLiteral("个") + material + QStringLiteral("原材料"),
                                     .TB = material,
                                     .TC = quantity,
                                     .TF = QStringLiteral("原料订单")});
  }
  transaction.commit();
  return true;
}

void InsertRawMaterialOrder(Engine& e, const QString& company, const QString& material, const QString& quantity,
                            const QString& orderTime, const QString& arrivalTime, const QString& doneFlag,
                            const QString& paymentWay) {
  e.db().insertRow(QStringLiteral("原材料业务"),
                   {company, material, quantity, orderTime, arrivalTime, doneFlag, paymentWay});
}

int DueRawQuantity(Engine& e, const QString& material) {
  // Sums every row due at the current counter, whether or not 完毕标志 is already set.
  return static_cast<int>(common::SumOfWholeNumbers(
      e.db(), QStringLiteral("select 数量 from 原材料业务 where 公司 = ? and 材料名称 = ? and 到期时间 = ?"),
      {e.ctx.CurrentCompany, material, Counter(common::TimeCounterValue(e.ctx.CurrentTime))}));
}

void CloseDueRawOrders(Engine& e) {
  e.db().execute(kMarkMaterialsArrived, {e.ctx.CurrentCompany, Counter(common::TimeCounterValue(e.ctx.CurrentTime))});
}

void BookRawMaterialArrival(Engine& e, int r1, int r2, int r3, int r4, int r5) {
  const std::array<double, 5> q{double(r1), double(r2), double(r3), double(r4), double(r5)};
  const rules::原材料规则& m = e.rules.MaterialRules;
  const std::array<double, 5> cost{m.R1成本.number(), m.R2成本.number(), m.R3成本.number(), m.R4成本.number(),
                                   m.R5成本.number()};
  const rules::融资规则& f = e.rules.FinanceRules;
  const rules::MaybeValue& mode = f.Y6应付模式;
  // Payables mode: a quantity up to Y1现金小于 is paid in cash now, and the brackets below register
  // payables.
  if (mode == QStringLiteral("使用")) {
    double total = 0;
    for (int k = 1; k <= 5; ++k) {
      if (q[k - 1] > 0 && q[k - 1] <= f.Y1现金小于.number()) {
        total += q[k - 1] * cost[k - 1];
        LogPurchase(e, k, q[k - 1], cost[k - 1]);
      }
    }
    if (total > 0) common::UpdateCash(e.ctx, QStringLiteral("-"), total);
    // A quantity range [from, to] and the payable's term in quarters; the fourth bracket has no
    // upper bound.
    struct Bracket {
      double from, to;
      int term;
    };
    const Bracket brackets[] = {{f.Y2Q1从.number(), f.Y2Q1到.number(), 1},
                                {f.Y3Q2从.number(), f.Y3Q2到.number(), 2},
                                {f.Y4Q3从.number(), f.Y4Q3到.number(), 3},
                                {f.Y5Q4大于.number(), HUGE_VAL, 4}};
    // Each quantity is checked against each bracket and registers one payable per bracket
    // containing it. For example, with Y2Q1 from 5 to 9, 6 units of R2 give a payable due one
    // quarter later.
    for (const Bracket& b : brackets)
      for (int k = 1; k <= 5; ++k)
        if (q[k - 1] >= b.from && q[k - 1] <= b.to) RegisterPayable(e, q[k - 1], b.term, Material(k));
  } else {
    // "不使用" pays on arrival. So does "用户选择" (and any other mode) until a company's choice can
    // travel with its order: materials never come in unpaid and unowed.
    double total = 0;
    // Every arrived quantity is paid in full at its unit cost.
    for (int k = 1; k <= 5; ++k) total += q[k - 1] * cost[k - 1];
    if (total != 0)
      ShowManagerBubble(e, QStringLiteral("财务"),
                        QStringLiteral("购买原材料花费") + common::FormatNumber(total) + QStringLiteral("W"));
    // Cash and journal rows follow only a positive total; the manager bubble follows any non-zero
    // total.
    if (total > 0) {
      common::UpdateCash(e.ctx, QStringLiteral("-"), total);
      for (int k = 1; k <= 5; ++k)
        if (q[k - 1] > 0) LogPurchase(e, k, q[k - 1], cost[k - 1]);
    }
  }
  // Stock is added in every mode, after any payment.
  AddRawStock(e, QStringLiteral("+"), q[0], q[1], q[2], q[3], q[4]);
  QString note;
  // One note line per arrived material, e.g. "3个原材料R1入库", shown together in one bubble.
  for (int k = 1; k <= 5; ++k)
    if (q[k - 1] != 0)
      note += common::FormatNumber(q[k - 1]) + QStringLiteral("个原材料") + Material(k) + QStringLiteral("入库\r\n");
  if (!note.isEmpty()) ShowManagerBubble(e, QStringLiteral("采购"), note);
}

void RegisterPayable(Engine& e, double quantity, int term, const QString& material) {
  // The due counter is now + term, e.g. counter 6 with term 2 is due at 8.
  const int64_t due = common::TimeCounterValue(e.ctx.CurrentTime) + term;
  // Amount = the material's direct cost × quantity, e.g. 4 units at 10 give 40.
  const double amount = e.rules.MaterialRules.直接成本(material).number() * quantity;
  e.db().insertRow(QStringLiteral("记录应付账款"),
                   {e.ctx.CurrentCompany, QString::number(common::YearOfTime(e.ctx.CurrentTime)),
                    QString::number(common::QuarterOfTime(e.ctx.CurrentTime)), common::FormatNumber(amount),
                    QString::number(term), QString::number(due)});
  // The largest 序号 of the company's payables is taken as the row just inserted, and it becomes the
  // journal row's 业务代号.
  const QString id =
      e.db().scalar(QStringLiteral("select max(序号) from 记录应付账款 where 公司 = ?"), {e.ctx.CurrentCompany});
  common::WriteBusinessLog(e.ctx,
                           {.业务类型 = QStringLiteral("登记应付账款"),
                            .数量 = quantity,
                            .业务代号 = id,
                            .摘要 = QStringLiteral("登记") + common::FormatNumber(amount) + QStringLiteral("W应付账款"),
                            .TB = material,
                            .TC = amount,
                            .TD = QString::number(term),
                            .TF = QStringLiteral("原料订单")});
}

double PayDuePayables(Engine& e) {
  const common::TextRows rows = e.db().query(kReadDuePayables, {e.ctx.CurrentCompany, e.ctx.CurrentTime});
  double total = 0;
  // For each due row: cash goes down by its amount, 数量 becomes '0' so later calls skip the row,
  // and a payment row is journaled.
  for (const common::TextRow& row : rows) {
    const double amount = common::LeadingNumber(row.value(1));
    common::UpdateCash(e.ctx, QStringLiteral("-"), amount);
    e.db().execute(QStringLiteral("update 记录应付账款 set 数量 = '0' where 序号 = ?"),
                   {QVariant::fromValue<qlonglong>(row.value(0).toLongLong())});
    common::WriteBusinessLog(
        e.ctx, {.业务类型 = QStringLiteral("支付应付账款"),
                .数量 = amount,
                .业务代号 = row.value(0),
                .收付类型 = QStringLiteral("付"),
                .摘要 = QStringLiteral("支付") + common::FormatNumber(amount) + QStringLiteral("W应付账款"),
                .TB = QStringLiteral("C"),
                .TC = amount,
                .TF = QStringLiteral("短期贷款")});
    total += amount;
  }
  // Only the returned total is rounded half-even; each cash movement uses the row's unrounded
  // amount.
  return common::RoundHalfEven(total);
}

void AddRawStock(Engine& e, const QString& sign, double r1, double r2, double r3, double r4, double r5) {
  // Raw materials live in 记录原材料 columns R1库存..R5库存; finished products use 记录产成品 and the P prefix.
  AddStock(e, QStringLiteral("记录原材料"), QStringLiteral("R"), sign, {r1, r2, r3, r4, r5});
}

void AddProductStock(Engine& e, const QString& sign, double p1, double p2, double p3, double p4, double p5) {
  AddStock(e, QStringLiteral("记录产成品"), QStringLiteral("P"), sign, {p1, p2, p3, p4, p5});
}

}  // namespace engine
