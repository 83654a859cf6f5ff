/*
 * Sells finished products against won market orders and settles what follows from them.
 * DeliverOrder checks the argument text against the stored order, the stock and the current
 * quarter, then marks the order, takes the stock and books either cash or an AddReceivable row due
 * some quarters later. CollectDueReceivables turns receivables due at exactly the current quarter
 * counter into cash and closes their orders. DefaultOverdueOrders uses DeliveryWindowClosed to
 * pick this year's open orders and lets BookOrderDefault fine and release each one. All of it
 * works on the context's CurrentCompany and CurrentTime.
 */
#include "engine/OpsDelivery.h"

#include <cmath>

#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/RoundByRule.h"
#include "common/TimeCounter.h"
#include "engine/OpsRawMaterials.h"
#include "engine/Settlements.h"

namespace engine {
namespace {

// Reads nonzero receivables whose 到期日 equals the given counter exactly, oldest first, so a
// receivable is read only in that one quarter.
const common::PreparedAhead kReadDueReceivables(
    QStringLiteral("select 序号, 应收账款数量, 来自订单 from 记录应收账款 where 公司 = ? and 应收账款数量 <> 0 and "
                   "到期日 = ? order by 序号"));
// The amount is set to 0 and the row is kept; the `<> 0` filter above then keeps it from being
// collected twice.
const common::PreparedAhead kClearReceivable(QStringLiteral("update 记录应收账款 set 应收账款数量 = 0 where 序号 = ?"));
const common::PreparedAhead kMarkOrderPaid(
    QStringLiteral("update 市场订单 set 完毕标志 = '1' where 订单号 = ? and 选择公司 = ?"));
// Reads the orders the company holds for the year that have no 开始时间, with 条件1 first for
// DeliveryWindowClosed.
const common::PreparedAhead kReadOpenOrdersToDefault(
    QStringLiteral("select 条件1, 订单号, 总额 from 市场订单 where 选择公司 = ? and 年度 = ? and coalesce(开始时间, "
                   "'') = '' order by 订单号"));

double Num(const QString& text) { return common::LeadingNumber(text); }
QString Text(double value) { return common::FormatNumber(value); }

// The position in this list picks the slot AddProductStock receives: P3 is index 2, the third of
// its five quantities.
const QStringList& Products() {
  static const QStringList products{"P1", "P2", "P3", "P4", "P5"};
  return products;
}

// Whether quarter q lies in the delivery window of a delivery ("1Q".."4Q", "1-2Q", "1-3Q"; any
// other window is the whole year).
bool InDeliveryWindow(const QString& window, int64_t q) {
  // For a single-quarter window, "3Q" gives left(1) "3", so only q == 3 passes.
  if (window == QStringLiteral("1Q") || window == QStringLiteral("2Q") || window == QStringLiteral("3Q") ||
      window == QStringLiteral("4Q"))
    return q == window.left(1).toInt();
  if (window == QStringLiteral("1-2Q")) return q == 1 || q == 2;
  if (window == QStringLiteral("1-3Q")) return q >= 1 && q <= 3;
  // Any unlisted window, including an empty sixth field, allows every quarter.
  return true;
}

// The market of an order number's second character.
QString MarketOfOrder(const QString& orderNumber) {
  // A letter's position picks the market at the same position: a second character 'R' gives index
  // 1, 区域; an unknown letter or a number shorter than two characters gives "".
  static const QString letters = QStringLiteral("LRDIC");
  static const QStringList markets{"本地", "区域", "国内", "亚洲", "国际"};
  if (orderNumber.size() < 2) return {};
  const qsizetype i = letters.indexOf(orderNumber.at(1));
  return i < 0 ? QString() : markets.at(i);
}

}  // namespace

// Every refusal before the conditional update returns with nothing written, and a refusal from
// that update comes after it changed no row.
QString DeliverOrder(Engine& e, const QString& argument) {
  if (argument.trimmed().isEmpty()) return {};
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  const QStringList parts = argument.split(QLatin1Char(':'));
  const QString orderNumber = parts.value(0);
  const QString product = parts.value(1);
  const QString window = parts.value(5);
  const qsizetype k = Products().indexOf(product);
  // Parts are read with value(), so a short argument gives "" first and is refused here; an
  // unknown product gives k < 0 and the same refusal, which also keeps q[k] below in range.
  if (parts.size() < 6 || k < 0) return QStringLiteral("订单数据不完整，不能交货！");

  common::Transaction transaction(db);
  // The sale is booked from the stored order, never from the text: only an order the company holds
  // and has not delivered yet (a second delivery would book the sale twice), and only when the text
  // names that order's product, quantity, total and term.
  const common::TextRows stored =
      db.query(QStringLiteral("select 产品, 数量, 总额, 账期 from 市场订单 "
                              "where 订单号 = ? and 选择公司 = ? and coalesce(开始时间, '') = ''"),
               {orderNumber, ctx.CurrentCompany});
  if (stored.isEmpty()) return QStringLiteral("该订单不是本公司未交货的订单，不能交货！");
  const common::TextRow& order = stored.front();
  // Quantity, total and term compare as parsed numbers, while the product must match the stored
  // text exactly.
  if (order[0] != product || Num(order[1]) != Num(parts.value(2)) || Num(order[2]) != Num(parts.value(3)) ||
      Num(order[3]) != Num(parts.value(4)))
    return QStringLiteral("交货数据与订单不符，不能交货！");
  // From here on the stored values are booked, not the typed ones.
  const QString quantity = Text(Num(order[1]));
  const QString total = Text(Num(order[2]));
  const QString term = order[3];

  // The product picks the column, e.g. P2 reads P2库存; only the five names that passed the
  // Products() check reach this text.
  const QString stock =
      db.scalar(QStringLiteral("select %1库存 from 记录产成品 where 公司 = ? order by 序号 limit 1").arg(product),
                {ctx.CurrentCompany});
  if (Num(stock) < Num(quantity)) return product + QStringLiteral("产品目前库存数量小于此订单数量，不能交货");
  // Worked example: window "1-2Q" in quarter 3 fails, so the order is refused and stays open for
  // DefaultOverdueOrders.
  if (!InDeliveryWindow(window, common::QuarterOfTime(ctx.CurrentTime)))
    return QStringLiteral("当前季度不符合该订单的交货期，不能交货！");
  // A term of 0 means cash at once; a credit order gets only 开始时间 here, and CollectDueReceivables
  // sets its 完毕标志 later.
  const bool credit = Num(term) != 0;
  // One conditional update: of two deliveries of the same order at once only one books it.
  const int marked =
      db.execute(credit ? QStringLiteral("update 市场订单 set 开始时间 = ? "
                                         "where 订单号 = ? and 选择公司 = ? and coalesce(开始时间, '') = ''")
                        : QStringLiteral("update 市场订单 set 开始时间 = ?, 完毕标志 = '1' "
                                         "where 订单号 = ? and 选择公司 = ? and coalesce(开始时间, '') = ''"),
                 {ctx.CurrentTime, orderNumber, ctx.CurrentCompany});
  if (marked == 0) return QStringLiteral("该订单不是本公司未交货的订单，不能交货！");

  // Only the product's own slot is nonzero: for P4 and quantity 3 the call gets 0,0,0,3,0 and
  // lowers just P4.
  double q[5] = {0, 0, 0, 0, 0};
  q[k] = Num(quantity);
  AddProductStock(e, QStringLiteral("-"), q[0], q[1], q[2], q[3], q[4]);
  if (credit) {
    // The receivable is tied to the order number, so collecting it can close the order.
    AddReceivable(e, total, term, orderNumber);
    common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("订单交货"),
                                   .数量 = Text(Num(total)),
                                   .业务代号 = product,
                                   .摘要 = QStringLiteral("订单：") + orderNumber + QStringLiteral("交货，转为") +
                                           total + QStringLiteral("W的") + term + QStringLiteral("账期应收款"),
                                   .TA = term,
                                   .TB = QStringLiteral("Y"),
                                   .TC = Text(Num(total)),
                                   .TD = orderNumber,
                                   .TE = Text(Num(quantity)),
                                   .TF = QStringLiteral("订单交货")});
  } else {
    // On the cash path the total enters cash now, and the journal row has 收 and TB "C" where the
    // credit path has TB "Y".
    common::UpdateCash(ctx, QStringLiteral("+"), Num(total));
    common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("订单交货"),
                                   .数量 = Text(Num(total)),
                                   .业务代号 = product,
                                   .收付类型 = QStringLiteral("收"),
                                   .摘要 = QStringLiteral("订单：") + orderNumber + QStringLiteral("交货，转为") +
                                           total + QStringLiteral("W") + term + QStringLiteral("现金"),
                                   .TA = term,
                                   .TB = QStringLiteral("C"),
                                   .TC = Text(Num(total)),
                                   .TD = orderNumber,
                                   .TE = Text(Num(quantity)),
                                   .TF = QStringLiteral("订单交货")});
  }
  transaction.commit();
  return {};
}

void AddReceivable(Engine& e, const QString& amount, const QString& term, const QString& orderNumber) {
  common::ProgramContext& ctx = e.ctx;
  // Worked example: CurrentTime "9" and term "2" give a due counter of 11, which
  // CollectDueReceivables matches when the counter reaches 11.
  const double due = common::RoundHalfEven(Num(ctx.CurrentTime) + Num(term));
  // The row holds company, year, quarter, the amount as a number, term, due, "0", the amount text
  // again and the order number ("" for a factory sale).
  e.db().insertRow(QStringLiteral("记录应收账款"),
                   {ctx.CurrentCompany, QString::number(common::YearOfTime(ctx.CurrentTime)),
                    QString::number(common::QuarterOfTime(ctx.CurrentTime)), Num(amount), term, due,
                    QStringLiteral("0"), amount, orderNumber});
}

// The update matches both company and 序号, so the 序号 of another company's receivable changes
// nothing.
void SetReceivableAmount(Engine& e, const QString& amount, const QString& id) {
  common::Transaction transaction(e.db());
  e.db().execute(QStringLiteral("update 记录应收账款 set 应收账款数量 = ? where 公司 = ? and 序号 = ?"),
                 {Num(amount), e.ctx.CurrentCompany, Num(id)});
  transaction.commit();
}

void CollectDueReceivables(Engine& e) {
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  // Each due row is handled on its own: cash in, amount cleared, order closed, journal written; no
  // transaction is opened here.
  const common::TextRows due = db.query(kReadDueReceivables, {ctx.CurrentCompany, Num(ctx.CurrentTime)});
  for (const common::TextRow& row : due) {
    const QString& id = row[0];
    const double amount = Num(row[1]);
    const QString& order = row[2];
    common::UpdateCash(ctx, QStringLiteral("+"), amount);
    db.execute(kClearReceivable, {Num(id)});
    // Only receivables from orders close an order; factory-sale receivables have an empty order
    // and skip this.
    if (!order.isEmpty()) db.execute(kMarkOrderPaid, {order, ctx.CurrentCompany});
    common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("应收账款收现"),
                                   .数量 = Text(amount),
                                   .业务代号 = order,
                                   .收付类型 = QStringLiteral("收"),
                                   .摘要 = QStringLiteral("应收账款变现") + Text(amount) + QStringLiteral("W现金"),
                                   .TB = QStringLiteral("C"),
                                   .TC = Text(amount),
                                   .TD = id,
                                   .TE = order,
                                   .TF = QStringLiteral("生产管理")});
  }
}

void DefaultOverdueOrders(Engine& e) {
  common::ProgramContext& ctx = e.ctx;
  const int64_t quarter = common::QuarterOfTime(ctx.CurrentTime);
  const common::TextRows open = e.db().query(
      kReadOpenOrdersToDefault, {ctx.CurrentCompany, QString::number(common::YearOfTime(ctx.CurrentTime))});
  for (const common::TextRow& row : open)
    if (DeliveryWindowClosed(row[0], quarter)) BookOrderDefault(e, ctx.CurrentCompany, row[1], row[2]);
}

// Worked example: "2" is closed only at q 2, "1-2" from q 2 on, "1-3" from q 3 on, and any other
// condition only at q 4.
bool DeliveryWindowClosed(const QString& condition, int64_t q) {
  if (condition == QStringLiteral("1") || condition == QStringLiteral("2") || condition == QStringLiteral("3") ||
      condition == QStringLiteral("4"))
    return q == condition.toInt();
  if (condition == QStringLiteral("1-2")) return q >= 2;
  if (condition == QStringLiteral("1-3")) return q >= 3;
  return q >= 4;
}

// The rate is a percentage: a total of 40 at rate 20 gives 8 before RoundByRule applies the "违约罚款"
// rule, and the result is kept as an int16_t.
void BookOrderDefault(Engine& e, const QString& company, const QString& orderNumber, const QString& total) {
  common::ProgramContext& ctx = e.ctx;
  common::Database& db = e.db();
  const QString market = MarketOfOrder(orderNumber);
  const double rate = e.rules.KeyParameters.T1违约扣款率.number();
  const int16_t penalty = common::RoundByRule(ctx, Num(total) * (rate / 100), QStringLiteral("违约罚款"));
  const QString penaltyText = QString::number(penalty);
  db.insertRow(QStringLiteral("违约情况"), {company, market, QString::number(common::YearOfTime(ctx.CurrentTime)),
                                            orderNumber, total, penaltyText});
  // Blanking 选择公司 releases the order, which also drops it from kReadOpenOrdersToDefault so it is
  // not fined again.
  db.execute(QStringLiteral("update 市场订单 set 选择公司 = '' where 订单号 = ? and 选择公司 = ?"),
             {orderNumber, ctx.CurrentCompany});
  // The penalty is booked as other expense, then taken from cash, then journaled with the market
  // in TA.
  common::RecordOtherInOut(ctx, ctx.CurrentCompany, QStringLiteral("其他支出"), penalty, QStringLiteral("违约罚款"));
  common::UpdateCash(ctx, QStringLiteral("-"), penalty);
  common::WriteBusinessLog(
      ctx, {.业务类型 = QStringLiteral("其他支出"),
            .数量 = penaltyText,
            .业务代号 = QStringLiteral("违约罚款"),
            .收付类型 = QStringLiteral("付"),
            .摘要 = QStringLiteral("支付") + penaltyText + QStringLiteral("W违约罚款，违约订单号") + orderNumber,
            .TA = market,
            .TB = QStringLiteral("C"),
            .TC = penaltyText,
            .TD = orderNumber,
            .TE = Text(Num(total)),
            .TF = QStringLiteral("订单交货")});
}

}  // namespace engine
