/*
 * Tests raw-material handling: orders split into one row per material with a lead-time due date,
 * arrivals received at the matching time, payment in cash or as payables by arrival quantity,
 * payables paid when due, and unchecked stock adjustments. The fixture queries orders, payables
 * and stock rows directly and sets the payables mode in the rules. ReceiveRawMaterials runs the
 * arrival steps in a fixed order. Orders are placed with colon-separated quantities for R1 to R5,
 * where an empty part orders nothing.
 */
#include <gtest/gtest.h>

#include "common/Database.h"
#include "engine/OpsRawMaterials.h"
#include "engine/Settlements.h"
#include "tests/engine/OpsBookingsFixture.h"

using common::TextRow;
using common::TextRows;

namespace {

class OpsRawMaterialsTest : public testsupport::OpsBookingsTest {
 protected:
  // Rows come back in insertion order by 序号, so each order call adds its materials left to right.
  TextRows Orders() {
    return db().query(
        QStringLiteral("select 公司, 材料名称, 数量, 下单时间, 到期时间, 完毕标志, 付款方式 from 原材料业务 "
                       "order by 序号"));
  }
  TextRows Payables() {
    return db().query(QStringLiteral("select 公司, 年度, 季度, 数量, 账期, 到期日 from 记录应付账款 order by 序号"));
  }
  // The column prefix is R for the raw-material table and P for any other table, so the same query
  // reads 记录产成品 as P1 to P5 stock.
  TextRow Stock(const char* table = "记录原材料") {
    const QString prefix =
        QString::fromUtf8(table) == QStringLiteral("记录原材料") ? QStringLiteral("R") : QStringLiteral("P");
    return db()
        .query(QStringLiteral("select %1库存, %2库存, %3库存, %4库存, %5库存 from %6 where 公司 = 'U1'")
                   .arg(prefix + "1", prefix + "2", prefix + "3", prefix + "4", prefix + "5", QString::fromUtf8(table)))
        .value(0);
  }
  void SetPayablesMode(const char* mode) {
    rules.FinanceRules.Y6应付模式 = rules::MaybeValue::Text(QString::fromUtf8(mode));
  }
  // What the step walk books on leaving a 短期贷款 step.
  void ReceiveRawMaterials() {
    // Due payables are paid before arrivals are booked. The due quantities are read before
    // CloseDueRawOrders, which sets the orders' 完毕标志 to 1, as the check of the flags after an
    // arrival shows.
    PayDuePayables(engine);
    const int r1 = DueRawQuantity(engine, "R1"), r2 = DueRawQuantity(engine, "R2"), r3 = DueRawQuantity(engine, "R3"),
              r4 = DueRawQuantity(engine, "R4"), r5 = DueRawQuantity(engine, "R5");
    CloseDueRawOrders(engine);
    BookRawMaterialArrival(engine, r1, r2, r3, r4, r5);
  }
};
MERIDEX_ON_BACKENDS(OpsRawMaterialsTest);

// Ordered at time 5, R1 and R2 become due at 6 and R3, R4 and R5 at 7, so the lead time is one
// quarter for the first two and two quarters for the others. Placing an order takes no cash and
// books no expense.
TEST_P(OpsRawMaterialsTest, OrdersArriveAfterEachMaterialsLeadTime) {
  UseCompany("U1", "5", "原料订单1X");
  EXPECT_TRUE(OrderRawMaterials(engine, "3:::2:"));
  EXPECT_TRUE(OrderRawMaterials(engine, ":1:1::4"));
  EXPECT_EQ(Orders(), (TextRows{{"U1", "R1", "3", "5", "6", "0", "现金"},
                                {"U1", "R4", "2", "5", "7", "0", "现金"},
                                {"U1", "R2", "1", "5", "6", "0", "现金"},
                                {"U1", "R3", "1", "5", "7", "0", "现金"},
                                {"U1", "R5", "4", "5", "7", "0", "现金"}}));
  EXPECT_EQ(Journal().front(),
            (TextRow{"原材料下单", "3", "R1", "", "订购3个R1原材料", "", "R1", "3", "", "", "原料订单"}));
  EXPECT_EQ(Journal().back(),
            (TextRow{"原材料下单", "4", "R5", "", "订购4个R5原材料", "", "R5", "4", "", "", "原料订单"}));
  EXPECT_EQ(Cash(), "50");
  EXPECT_EQ(Count("记录费用"), "0");
}

TEST_P(OpsRawMaterialsTest, AnOrderWithoutQuantitiesOrWithAnUnreadableOneIsRefusedWhole) {
  // Each input is refused as a whole: empty or blank input, non-numeric, negative or fractional
  // parts, six parts for five materials, and quantities that are too large or not finite.
  // Afterwards no order or journal row may exist.
  for (const char* argument :
       {"", "   ", "3:abc:::", "3:-1:::", "2.5::::", "1:1:1:1:1:1", "40000::::", "1e300::::", "inf::::"}) {
    SCOPED_TRACE(argument);
    EXPECT_FALSE(OrderRawMaterials(engine, QString::fromUtf8(argument)));
  }
  EXPECT_EQ(Count("原材料业务"), "0");
  EXPECT_EQ(Count("日志"), "0");
  // Blanks around a quantity are accepted. At the company's time 1, the single R1 order falls due
  // at 2.
  EXPECT_TRUE(OrderRawMaterials(engine, " 4 "));  // fewer parts than materials: the others order nothing
  EXPECT_EQ(Orders(), (TextRows{{"U1", "R1", "4", "1", "2", "0", "现金"}}));
}

TEST_P(OpsRawMaterialsTest, OrdersOfOneQuarterArriveTogetherAndArePaidInCash) {
  UseCompany("U1", "1", "原料订单1X");
  EXPECT_TRUE(OrderRawMaterials(engine, "1:2:::"));
  EXPECT_TRUE(OrderRawMaterials(engine, "2::::"));
  EXPECT_TRUE(OrderRawMaterials(engine, ":::5:"));  // R4 arrives a quarter later
  SetCash(4);
  UseCompany("U1", "2", "短期贷款2X");
  // Two orders placed in the same quarter are summed for R1 at arrival: 1+2=3.
  EXPECT_EQ(DueRawQuantity(engine, "R1"), 3);
  ReceiveRawMaterials();

  // The arrival pays 3×1 for R1 and 2×1 for R2 from cash 4, which leaves -1. One purchase journal
  // row is written per material, not per order.
  EXPECT_EQ(Cash(), "-1");  // 3 R1 and 2 R2 at 1: no check here, the step's exit check guards the cash
  EXPECT_EQ(Stock(), (TextRow{"3", "2", "0", "0", "0"}));
  const TextRows journal = Journal();
  // There are four order rows from the three calls, plus two purchase rows.
  ASSERT_EQ(journal.size(), 6);
  EXPECT_EQ(journal[4],
            (TextRow{"购买原材料", "3", "", "付", "支付购买R1原材料款", "", "R1", "3", "", "", "短期贷款"}));
  EXPECT_EQ(journal[5],
            (TextRow{"购买原材料", "2", "", "付", "支付购买R2原材料款", "", "R2", "2", "", "", "短期贷款"}));
  EXPECT_EQ(bubbleMessages.bubbles,
            (QStringList{"财务|购买原材料花费5W", "采购|3个原材料R1入库\r\n2个原材料R2入库\r\n"}));
  EXPECT_EQ(db().query("select 材料名称, 完毕标志 from 原材料业务 order by 序号"),
            (TextRows{{"R1", "1"}, {"R2", "1"}, {"R1", "1"}, {"R4", "0"}}));
  EXPECT_EQ(Count("记录费用"), "0");

  // Nothing arriving: no money, no journal, no bubble.
  bubbleMessages.bubbles.clear();
  // R4 fell due at time 3 and is still open. At time 4 it is not taken, so only orders due exactly
  // now arrive.
  UseCompany("U1", "4", "短期贷款4X");
  ReceiveRawMaterials();
  EXPECT_EQ(Cash(), "-1");
  EXPECT_EQ(Journal().size(), 6);
  EXPECT_TRUE(bubbleMessages.bubbles.isEmpty());
  EXPECT_EQ(Stock(), (TextRow{"3", "2", "0", "0", "0"}));
}

TEST_P(OpsRawMaterialsTest, PayablesModeSplitsArrivalsIntoCashAndPayablesByQuantity) {
  // In mode 使用, the quantity of one arrival decides the outcome. Up to 5 units are paid in cash;
  // above that, a payable is booked whose term grows by one for every further five units, up to 4.
  SetPayablesMode("使用");  // cash up to 5; terms 1: 6-10, 2: 11-15, 3: 16-20, 4: 21 up
  rules.MaterialRules.R2成本 = 2;
  struct Case {
    int quantity;
    const char* cash;  // after the arrival of that many units of R2
    const char* term;  // "" for no payable
  };
  for (const Case& c : {Case{5, "40", ""}, Case{6, "50", "1"}, Case{10, "50", "1"}, Case{11, "50", "2"},
                        Case{20, "50", "3"}, Case{21, "50", "4"}, Case{40, "50", "4"}, Case{0, "50", ""}}) {
    SCOPED_TRACE(c.quantity);
    for (const char* table : {"记录应付账款", "日志"}) db().execute(QStringLiteral("delete from ") + table);
    SetCash(50);
    UseCompany("U1", "6", "短期贷款2X");
    BookRawMaterialArrival(engine, 0, c.quantity, 0, 0, 0);
    EXPECT_EQ(Cash(), c.cash);
    // The amount is the quantity times the R2 cost of 2. The due time is the current time 6 plus
    // the term, so 11 units give term 2, due at 8.
    const QString amount = QString::number(2 * c.quantity);
    if (*c.term) {
      const QString due = QString::number(6 + QString::fromUtf8(c.term).toInt());
      EXPECT_EQ(Payables(), (TextRows{{"U1", "2", "2", amount, c.term, due}}));
      const QString id = db().scalar("select 序号 from 记录应付账款");
      EXPECT_EQ(Journal(), (TextRows{{"登记应付账款", QString::number(c.quantity), id, "",
                                      "登记" + amount + "W应付账款", "", "R2", amount, c.term, "", "原料订单"}}));
    } else {
      EXPECT_EQ(Count("记录应付账款"), "0");
      // Below the payables threshold, one purchase journal row is written only when something
      // arrived; an arrival of 0 writes nothing.
      EXPECT_EQ(Journal().size(), c.quantity > 0 ? 1 : 0);
    }
  }
  EXPECT_TRUE(bubbleMessages.bubbles.filter("财务|").isEmpty());  // this mode shows no finance bubble
}

TEST_P(OpsRawMaterialsTest, APayableArrivesWithItsOrderAndIsPaidWhenDue) {
  SetPayablesMode("使用");
  UseCompany("U1", "5", "原料订单1X");
  EXPECT_TRUE(OrderRawMaterials(engine, "8:5:::"));
  UseCompany("U1", "6", "短期贷款2X");
  // R2's 5 units are at most the cash limit, so they are paid: 50-5=45. R1's 8 units exceed the
  // limit and become a payable of 8 with term 1, due at 7.
  ReceiveRawMaterials();  // R2 paid in cash, R1 a payable of 8 due at 7
  EXPECT_EQ(Cash(), "45");
  EXPECT_EQ(Stock(), (TextRow{"8", "5", "0", "0", "0"}));
  EXPECT_EQ(Payables(), (TextRows{{"U1", "2", "2", "8", "1", "7"}}));

  UseCompany("U1", "7", "短期贷款3X");
  ReceiveRawMaterials();
  EXPECT_EQ(Cash(), "37");
  // Paying sets the payable's amount to 0 and keeps its row, so a second call finds nothing to pay
  // and returns 0.
  EXPECT_EQ(Payables(), (TextRows{{"U1", "2", "2", "0", "1", "7"}}));
  const QString id = db().scalar("select 序号 from 记录应付账款");
  EXPECT_EQ(Journal().back(),
            (TextRow{"支付应付账款", "8", id, "付", "支付8W应付账款", "", "C", "8", "", "", "短期贷款"}));
  EXPECT_EQ(PayDuePayables(engine), 0);  // paid once
  EXPECT_EQ(Cash(), "37");

  // The total paid comes back rounded to a whole number.
  AddCompany("U2", 50);
  // Only U1's payables are paid, 2.5+1=3.5, taken exactly from cash. U2's payable is due at the
  // same time and stays unpaid.
  db().insertRow("记录应付账款", {"U1", "2", "3", "2.5", "1", "7"});
  db().insertRow("记录应付账款", {"U1", "2", "3", "1", "1", "7"});
  db().insertRow("记录应付账款", {"U2", "2", "3", "4", "1", "7"});
  // The return rounds half to even, so 3.5 gives 4.
  EXPECT_EQ(PayDuePayables(engine), 4);  // 3.5 to the even neighbour
  EXPECT_EQ(Cash(), "33.5");
  EXPECT_EQ(Cash("U2"), "50");
}

// Materials never arrive free: every mode but "使用" pays them in cash on arrival.
TEST_P(OpsRawMaterialsTest, UserChoiceAndUnknownModesPayOnArrivalAsWithoutPayables) {
  // Both a named non-使用 mode and an empty mode take the cash path: 3×1 for R1 plus 7×2 for R5 is
  // 17, so cash goes from 50 to 33.
  for (const char* mode : {"用户选择", ""}) {
    SCOPED_TRACE(mode);
    SetPayablesMode(mode);
    SetCash(50);
    db().execute("delete from 日志");
    db().execute("update 记录原材料 set R1库存 = 0, R5库存 = 0 where 公司 = 'U1'");
    bubbleMessages.bubbles.clear();
    rules.MaterialRules.R1成本 = 1.0;
    rules.MaterialRules.R5成本 = 2.0;
    BookRawMaterialArrival(engine, 3, 0, 0, 0, 7);
    EXPECT_EQ(Cash(), "33");
    EXPECT_EQ(Count("记录应付账款"), "0");
    EXPECT_EQ(Journal(),
              (TextRows{{"购买原材料", "3", "", "付", "支付购买R1原材料款", "", "R1", "3", "", "", "短期贷款"},
                        {"购买原材料", "7", "", "付", "支付购买R5原材料款", "", "R5", "14", "", "", "短期贷款"}}));
    EXPECT_EQ(Stock(), (TextRow{"3", "0", "0", "0", "7"}));
    EXPECT_EQ(bubbleMessages.bubbles,
              (QStringList{"财务|购买原材料花费17W", "采购|3个原材料R1入库\r\n7个原材料R5入库\r\n"}));
  }
}

TEST_P(OpsRawMaterialsTest, StockRoutinesAddAndRemoveWithoutChecking) {
  // The "+" and "-" operations add and subtract with no floor, so R1 goes from 1 to -1. The "*"
  // operation changes no stock, as the final rows show.
  AddRawStock(engine, "+", 1, 2, 3, 4, 5);
  AddRawStock(engine, "-", 2, 0, 0, 0, 1);
  AddRawStock(engine, "*", 9, 9, 9, 9, 9);
  AddProductStock(engine, "+", 0, 0, 2, 0, 0);
  AddProductStock(engine, "-", 0, 0, 0, 1, 0);
  EXPECT_EQ(Stock(), (TextRow{"-1", "2", "3", "4", "4"}));
  EXPECT_EQ(Stock("记录产成品"), (TextRow{"0", "0", "2", "-1", "0"}));
  EXPECT_EQ(engine::RawMaterialLeadTime("R5"), 2);
}

}  // namespace
