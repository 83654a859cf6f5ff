/*
 * Tests order delivery, receivable collection and order defaults for company U1. Each case writes
 * 市场订单 rows, finished-goods stock or receivables straight into the database. It then moves the
 * company to a time and step with At or UseCompany, calls one engine routine, and reads cash,
 * stock, order state, receivables and journal rows back through SQL. At keeps the step name in
 * line with the quarter of the time. A delivery argument has the form
 * number:product:quantity:total:term:window, and the window ends in Q.
 */
#include <gtest/gtest.h>

#include "engine/OpsDelivery.h"
#include "engine/Settlements.h"
#include "tests/engine/EngineFixture.h"

using common::TextRow;
using common::TextRows;

namespace {

// U1 (and U2) with market orders made for the test; the standard penalty is 25 % of the total,
// rounded half up.
class OpsDeliveryTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    At("1");
  }
  void At(const QString& time) {
    // Maps an absolute time to its quarter, 1 to 4. For example, time 7 gives (7 − 1) % 4 + 1 = 3,
    // so At("7") is year 2, quarter 3, and the step becomes 订单交货3X.
    const QString quarter = QString::number((time.toInt() - 1) % 4 + 1);
    UseCompany("U1", time, "订单交货" + quarter + "X");
  }
  void AddOrder(const QString& number, const QString& product, double quantity, double total, const QString& term,
                const QString& window, const QString& year = "1", const QString& company = "U1",
                const QString& start = "") {
    // The unit price is stored as total / quantity, and the market is always 本地. A non-empty start
    // makes the order count as delivered, which is how 1LP10003 is seeded below.
    db().insertRow("市场订单", {number, product, quantity, total / quantity, total, term, window, "本地", year, company,
                                start, "", "", "", ""});
  }
  void SetStock(const QString& product, double units) {
    // The product name becomes part of the column name (P1 gives P1库存), so only products that have
    // such a column can be passed.
    db().execute(QStringLiteral("update 记录产成品 set %1库存 = ? where 公司 = 'U1'").arg(product), {units});
  }
  QString Stock(const QString& product) {
    return db().scalar(QStringLiteral("select %1库存 from 记录产成品 where 公司 = 'U1'").arg(product));
  }
  // 选择公司, 开始时间, 完毕标志 of an order.
  TextRow OrderState(const QString& number) {
    return db().query("select 选择公司, 开始时间, 完毕标志 from 市场订单 where 订单号 = ?", {number}).value(0);
  }
  QString Deliver(const QString& argument) { return engine::DeliverOrder(engine, argument); }
  TextRows Journal() {
    return db().query(
        "select 业务类型, 数量, 业务代号, 收付类型, 摘要, TA, TB, TC, TD, TE, TF from 日志 order by 序号");
  }
  TextRows Receivables() {
    return db().query(
        "select 公司, 年度, 季度, 应收账款数量, 应收账款期数, 到期日, 贴现完毕, 原始金额, 来自订单 "
        "from 记录应收账款 order by 序号");
  }
  void SetPenaltyRule(const QString& rounding, double rate) {
    db().execute("update 规则库_取整 set 违约罚款 = ?", {rounding});
    db().execute("update 规则库_重要参数 set 违约扣款率 = ?", {rate});
    // The new rate is written to the rule table and then reloaded from the database, so
    // DefaultOverdueOrders uses it instead of the rate read at setup.
    rules.KeyParameters.规则初始化(db());
  }
};
MERIDEX_ON_BACKENDS(OpsDeliveryTest);

TEST_P(OpsDeliveryTest, ACashOrderIsPaidOnDelivery) {
  AddOrder("1LP10106", "P1", 3, 20, "0", "1");
  SetStock("P1", 3);
  ASSERT_EQ(Deliver("1LP10106:P1:3:20:0:1Q"), "");
  // Starting cash of 50 plus the 20W paid at once for a term-0 order gives 70. No receivable,
  // other-income or expense row is written.
  EXPECT_EQ(Cash(), "70");
  EXPECT_EQ(Stock("P1"), "0");
  EXPECT_EQ(OrderState("1LP10106"), (TextRow{"U1", "1", "1"}));
  EXPECT_TRUE(Receivables().isEmpty());
  EXPECT_EQ(Journal(), (TextRows{{"订单交货", "20", "P1", "收", "订单：1LP10106交货，转为20W0现金", "0", "C", "20",
                                  "1LP10106", "3", "订单交货"}}));
  EXPECT_EQ(db().scalar("select count(*) from 记录其他收支"), "0");
  EXPECT_EQ(db().scalar("select count(*) from 记录费用"), "0");
}

TEST_P(OpsDeliveryTest, ReceivablesAreCollectedInTheQuarterTheyFallDue) {
  AddOrder("2RP20206", "P2", 2, 15, "2", "", "2");
  AddOrder("2RP20306", "P2", 1, 8, "1", "3", "2");
  SetStock("P2", 3);
  At("7");  // year 2, quarter 3
  ASSERT_EQ(Deliver("2RP20206:P2:2:15:2:1-4Q"), "");
  ASSERT_EQ(Deliver("2RP20306:P2:1:8:1:3Q"), "");
  // Neither credit order pays now, so cash stays at 50. Delivered at time 7, term 2 falls due at 9
  // and term 1 at 8, as the 到期日 column shows. Both orders are started but not yet finished.
  EXPECT_EQ(Cash(), "50");
  EXPECT_EQ(Stock("P2"), "0");
  EXPECT_EQ(OrderState("2RP20206"), (TextRow{"U1", "7", ""}));
  EXPECT_EQ(Receivables(), (TextRows{{"U1", "2", "3", "15", "2", "9", "0", "15", "2RP20206"},
                                     {"U1", "2", "3", "8", "1", "8", "0", "8", "2RP20306"}}));
  EXPECT_EQ(Journal().front(), (TextRow{"订单交货", "15", "P2", "", "订单：2RP20206交货，转为15W的2账期应收款", "2",
                                        "Y", "15", "2RP20206", "2", "订单交货"}));

  // Leaving the production step of each quarter collects what falls due in it.
  db().execute("delete from 日志");
  const QString first = db().scalar("select 序号 from 记录应收账款 where 来自订单 = '2RP20306'");
  struct Quarter {
    const char* time;
    const char* cash;
    const char* paidOrders;
  };
  // Cash rises by 8 at time 8 and by 15 at time 9, and nothing is left to collect at time 10. A
  // receivable is paid once, and its order is marked finished only when that happens.
  for (const Quarter& q : {Quarter{"7", "50", ""}, Quarter{"8", "58", "2RP20306"},
                           Quarter{"9", "73", "2RP20206,2RP20306"}, Quarter{"10", "73", "2RP20206,2RP20306"}}) {
    SCOPED_TRACE(q.time);
    UseCompany("U1", q.time, "生产管理");
    engine::CollectDueReceivables(engine);
    EXPECT_EQ(Cash(), q.cash);
    QStringList paid;
    for (const TextRow& row : db().query("select 订单号 from 市场订单 where 完毕标志 = '1' order by 订单号"))
      paid << row[0];
    EXPECT_EQ(paid.join(","), q.paidOrders);
  }
  EXPECT_EQ(db().query("select 应收账款数量 from 记录应收账款 order by 序号"), (TextRows{{"0"}, {"0"}}));
  const TextRows journal = Journal();
  ASSERT_EQ(journal.size(), 2);
  // TD holds the 序号 of the collected receivable, which is why it was read before the journal was
  // searched.
  EXPECT_EQ(journal[0], (TextRow{"应收账款收现", "8", "2RP20306", "收", "应收账款变现8W现金", "", "C", "8", first,
                                 "2RP20306", "生产管理"}));
  EXPECT_EQ(journal[1][4], "应收账款变现15W现金");
}

TEST_P(OpsDeliveryTest, ADiscountedReceivableIsCollectedForWhatRemains) {
  At("5");
  engine::AddReceivable(engine, "20", "1", "");
  engine::AddReceivable(engine, "12", "1", "");
  const TextRows ids = db().query("select 序号 from 记录应收账款 order by 序号");
  // The amounts left after discounting: the first receivable is fully discounted to 0, and the
  // second keeps 7 of its 12.
  engine::SetReceivableAmount(engine, "0", ids[0][0]);
  engine::SetReceivableAmount(engine, "7", ids[1][0]);
  UseCompany("U1", "6", "生产管理2X");
  engine::CollectDueReceivables(engine);
  // Only the 7 still outstanding is collected (50 + 7 = 57), and it books one journal row. Both
  // amounts end at 0, while 原始金额 keeps 20 and 12 and 到期日 is 5 + 1 = 6.
  EXPECT_EQ(Cash(), "57");
  EXPECT_EQ(Receivables(),
            (TextRows{{"U1", "2", "1", "0", "1", "6", "0", "20", ""}, {"U1", "2", "1", "0", "1", "6", "0", "12", ""}}));
  EXPECT_EQ(Journal().size(), 1);
}

TEST_P(OpsDeliveryTest, ADeliveryIsRefusedForShortStockOrOutsideItsWindowBeforeAnythingChanges) {
  AddOrder("1LP10106", "P1", 3, 20, "0", "1-2");
  AddOrder("1LP10406", "P1", 2, 12, "0", "1-2");
  AddOrder("1LP20106", "P2", 2, 12, "0", "1");
  AddOrder("1LP10206", "P1", 1, 6, "0", "", "1", "U2");
  AddOrder("1LP10306", "P1", 1, 6, "0", "", "1", "U1", "2");
  SetStock("P1", 2);
  SetStock("P2", 0);
  struct Case {
    const char* time;
    const char* argument;
    const char* answer;
  };
  for (const Case& c : {
           // Where both the stock and the window are wrong, the stock message wins. Every refusal
           // is checked after the call, so each must be decided before anything is written.
           Case{"1", "1LP10106:P1:3:20:0:1-2Q", "P1产品目前库存数量小于此订单数量，不能交货"},
           Case{"1", "1LP20106:P2:2:12:0:1Q", "P2产品目前库存数量小于此订单数量，不能交货"},
           // Both wrong: the stock is named first.
           Case{"3", "1LP10106:P1:3:20:0:1-2Q", "P1产品目前库存数量小于此订单数量，不能交货"},
           Case{"3", "1LP10406:P1:2:12:0:1-2Q", "当前季度不符合该订单的交货期，不能交货！"},
           // The text must name the stored order's product, quantity, total and term.
           Case{"1", "1LP10406:P1:0:12:0:1-2Q", "交货数据与订单不符，不能交货！"},
           Case{"1", "1LP10406:P1:1:12:0:1-2Q", "交货数据与订单不符，不能交货！"},
           Case{"1", "1LP10406:P1:2:99:0:1-2Q", "交货数据与订单不符，不能交货！"},
           Case{"1", "1LP10406:P1:2:12:4:1-2Q", "交货数据与订单不符，不能交货！"},
           Case{"1", "1LP10406:P2:2:12:0:1-2Q", "交货数据与订单不符，不能交货！"},
           // Held by another company, or delivered already.
           Case{"3", "1LP10206:P1:1:6:0:1-4Q", "该订单不是本公司未交货的订单，不能交货！"},
           Case{"3", "1LP10306:P1:1:6:0:1-4Q", "该订单不是本公司未交货的订单，不能交货！"},
           Case{"3", "1LP10306:P9:1:6:0:1-4Q", "订单数据不完整，不能交货！"},
           Case{"3", "1LP10306:P1:1:6", "订单数据不完整，不能交货！"},
           Case{"3", "  ", ""},
       }) {
    SCOPED_TRACE(c.argument);
    At(c.time);
    // The blank argument gets an empty answer, yet the checks that follow show that it books
    // nothing and changes no order.
    EXPECT_EQ(Deliver(c.argument), c.answer);
    EXPECT_EQ(Cash(), "50");
    EXPECT_EQ(Stock("P1"), "2");
    EXPECT_EQ(OrderState("1LP10106"), (TextRow{"U1", "", ""}));
    EXPECT_EQ(OrderState("1LP10406"), (TextRow{"U1", "", ""}));
    EXPECT_EQ(OrderState("1LP10206"), (TextRow{"U2", "", ""}));
    EXPECT_TRUE(Journal().isEmpty());
  }
}

TEST_P(OpsDeliveryTest, TheDeliveryWindowDecidesTheQuartersAnOrderMayBeDelivered) {
  struct Case {
    const char* window;
    int quarter;
    bool accepted;
  };
  const Case cases[] = {
      {"1Q", 1, true},   {"1Q", 2, false},  {"2Q", 2, true},    {"3Q", 2, false},  {"4Q", 4, true},
      {"4Q", 3, false},  {"1-2Q", 2, true}, {"1-2Q", 3, false}, {"1-3Q", 3, true}, {"1-3Q", 4, false},
      {"1-4Q", 4, true}, {"1-4Q", 1, true}, {"xQ", 3, true},
  };
  SetStock("P1", 100);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " in quarter " + std::to_string(c.quarter));
    // The numbers run 1LP101 to 1LP113, padded to two digits, so each case delivers its own fresh
    // one-unit order.
    const QString number = QStringLiteral("1LP1%1").arg(++n, 2, 10, QLatin1Char('0'));
    AddOrder(number, "P1", 1, 5, "0", "");
    // Times 1 to 4 are year 1, so the time equals the quarter under test. An accepted delivery
    // stores that time as the order's start.
    At(QString::number(c.quarter));
    // The window xQ, which names no quarter, is accepted in quarter 3.
    EXPECT_EQ(Deliver(number + ":P1:1:5:0:" + c.window), c.accepted ? "" : "当前季度不符合该订单的交货期，不能交货！");
    EXPECT_EQ(OrderState(number)[1], c.accepted ? QString::number(c.quarter) : QString());
  }
}

TEST_P(OpsDeliveryTest, UndeliveredOrdersDefaultWhenTheirWindowCloses) {
  AddCompany("U2", 50);
  const QStringList windows{"1", "2", "3", "4", "1-2", "1-3", ""};
  // 1LP10 to 1LP16 take the windows in order, so 1LP14 (window 1-2) defaults in quarter 2 together
  // with 1LP11. The empty window of 1LP16 closes in quarter 4.
  for (int i = 0; i < windows.size(); ++i) AddOrder(QStringLiteral("1LP1%1").arg(i), "P1", 1, 10, "0", windows[i]);
  AddOrder("2LP10001", "P1", 1, 10, "0", "1", "2");             // next year's
  AddOrder("1LP10002", "P1", 1, 10, "0", "1", "1", "U2");       // another company's
  AddOrder("1LP10003", "P1", 1, 10, "0", "1", "1", "U1", "1");  // delivered
  const QStringList expected[] = {{"1LP10"}, {"1LP11", "1LP14"}, {"1LP12", "1LP15"}, {"1LP13", "1LP16"}};
  for (int q = 1; q <= 4; ++q) {
    SCOPED_TRACE(q);
    // 违约情况 is cleared each quarter, so only that quarter's defaults are compared. A defaulted
    // order is released and does not turn up again.
    db().execute("delete from 违约情况");
    At(QString::number(q));
    engine::DefaultOverdueOrders(engine);
    QStringList defaulted;
    for (const TextRow& row : db().query("select 订单号 from 违约情况 order by 订单号")) defaulted << row[0];
    EXPECT_EQ(defaulted, expected[q - 1]);
  }
  // Each default costs 25 % of 10, rounded half up to 3.
  EXPECT_EQ(Cash(), "29");
  // Seven defaults of 3 leave 50 − 21 = 29. Only the next year's order and the delivered one still
  // have U1 as their holder.
  EXPECT_EQ(db().scalar("select count(*) from 市场订单 where 选择公司 = 'U1'"), "2");
  EXPECT_EQ(OrderState("1LP10002"), (TextRow{"U2", "", ""}));
  EXPECT_EQ(Cash("U2"), "50");
}

TEST_P(OpsDeliveryTest, ADefaultReleasesTheOrderAndPaysItsPenaltyAsOtherExpense) {
  AddOrder("1LP10106", "P1", 2, 10, "0", "1");
  AddOrder("1XP10106", "P1", 2, 10, "0", "1");
  engine::DefaultOverdueOrders(engine);
  // Two penalties of 3 each (25 % of 10 = 2.5, rounded half up) leave 44.
  EXPECT_EQ(Cash(), "44");
  EXPECT_EQ(OrderState("1LP10106"), (TextRow{"", "", ""}));
  // Both orders were stored with 本地, yet 1XP10106 is recorded with an empty market. So the market
  // recorded here comes from the order number, not from the stored column.
  EXPECT_EQ(db().query("select 公司, 市场, 年度, 订单号, 总额, 罚款金额 from 违约情况 order by 订单号"),
            (TextRows{{"U1", "本地", "1", "1LP10106", "10", "3"}, {"U1", "", "1", "1XP10106", "10", "3"}}));
  EXPECT_EQ(
      db().query("select 公司, 收支类型, 收支数量, 收支项目, 当前业务 from 记录其他收支 order by 序号"),
      (TextRows{{"U1", "其他支出", "3", "违约罚款", "订单交货"}, {"U1", "其他支出", "3", "违约罚款", "订单交货"}}));
  EXPECT_EQ(Journal().front(), (TextRow{"其他支出", "3", "违约罚款", "付", "支付3W违约罚款，违约订单号1LP10106", "本地",
                                        "C", "3", "1LP10106", "10", "订单交货"}));
  EXPECT_EQ(Journal()[1][5], "");
}

TEST_P(OpsDeliveryTest, EachPenaltyIsRoundedByItselfWithTheRateDividedFirst) {
  struct Case {
    const char* rounding;
    double rate;
    QList<double> totals;
    const char* penalty;
    const char* cash;
  };
  for (const Case& c : {
           Case{"向下", 5, {15, 15}, "0", "50"},                                  // 0.75 each
           Case{"向上", 7, {100}, "8", "42"},                                     // 100 × 0.07 = 7.000000000000001
           Case{"四舍五入", 25, {10}, "3", "47"}, Case{"", 25, {10}, "2", "48"},  // to the even neighbour
       }) {
    SCOPED_TRACE(c.rounding);
    // Orders, defaults and cash are reset for each case, so the counts and cash reflect that case
    // alone.
    db().execute("delete from 市场订单");
    db().execute("delete from 违约情况");
    db().execute("update 记录现金 set 现金 = 50");
    SetPenaltyRule(c.rounding, c.rate);
    int n = 0;
    for (double total : c.totals) AddOrder(QStringLiteral("1LP1010%1").arg(++n), "P1", 1, total, "0", "1");
    // Each order's penalty is total × (rate / 100), rounded on its own. Under 向下, two penalties of
    // 0.75 give 0 each, whereas their sum of 1.5 would round to 1. The empty rule sends 2.5 to 2,
    // while 四舍五入 gives 3.
    engine::DefaultOverdueOrders(engine);
    for (const TextRow& row : db().query("select 罚款金额 from 违约情况")) EXPECT_EQ(row[0], c.penalty);
    EXPECT_EQ(db().scalar("select count(*) from 违约情况"), QString::number(c.totals.size()));
    EXPECT_EQ(Cash(), c.cash);
  }
}

}  // namespace
