/*
 * Drives the order-delivery window OrderJiaoHuo against a company with three of this year's
 * orders, one of last year's and two P1 in stock. Pick finds an order's row in Grid3 by its number
 * and calls Grid3_Click as a user click would. That fills the Text1 fields and turns Command1 (交货)
 * on. Command1_Click then either delivers, after which the order drops out of the grid, or shows
 * the engine's refusal with nothing written.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Grid.h"
#include "team/dialogs/ui/OrderJiaoHuo.h"
#include "tests/team/dialogs/DialogsFixture.h"

namespace dialogstest {
namespace {

using team::OrderJiaoHuo;

class OrderJiaoHuoTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    if (IsSkipped()) return;
    UseCompany("U1", "5", "订单交货1X");
    Order("2LP10106", "P1", 2, 11, "2", "", "2");
    Order("2LP20206", "P2", 3, 20, "0", "", "2");
    Order("2RP10306", "P1", 1, 6, "0", "2", "2");
    // Last year's order is left out of the grid, so Grid3 starts with the header, three orders and
    // an empty row: 5 rows.
    Order("1LP10106", "P1", 1, 5, "0", "", "1");  // last year's
    // Two P1 cover the first order, so delivering it leaves the P1 stock at 0.
    SetStock("P1", 2);
  }
  // Clicks the grid row of the order.
  void Pick(OrderJiaoHuo& window, const QString& number) {
    // Row 0 is the header, so the search starts at 1; the first match is clicked and ends the
    // search, and no match fails the test without stopping it.
    for (int r = 1; r < window.Grid3->Rows(); ++r)
      if (window.Grid3->TextMatrix(r, 1) == number) return window.Grid3_Click(r);
    ADD_FAILURE() << "no row for " << number.toStdString();
  }
};
MERIDEX_ON_BACKENDS(OrderJiaoHuoTest);

TEST_P(OrderJiaoHuoTest, ADeliveryIsRecordedConfirmedAndLeavesTheList) {
  OrderJiaoHuo window(ctx, rules);
  window.Form_Load();
  EXPECT_EQ(window.Label6[6]->text(), "B 交货时扣除该张订单总额的25%（取整）作为违约金");
  EXPECT_EQ(window.Grid3->Rows(), 5);  // this year's three orders and the empty row
  Pick(window, "2LP10106");
  EXPECT_EQ(window.Text1[2]->text(), "1-4Q");
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"订单交货申请成功"});
  EXPECT_EQ(Operations(), (TextRows{{"订单交货", "0", "订单交货：订单号 2LP10106 ，金额 11W，账期 2"}}));
  EXPECT_EQ(db().scalar("select P1库存 from 记录产成品 where 公司 = 'U1'"), "0");
  // The delivered order leaves the grid, so 5 rows become 4.
  EXPECT_EQ(window.Grid3->Rows(), 4);
  EXPECT_EQ(Operations().size(), 1);
}

// Until an order is clicked, and again once the clicked order is delivered, the fields are empty and
// 交货 is off: a success is never followed by "请填写订单号！".
TEST_P(OrderJiaoHuoTest, DeliveryWaitsForAClickedOrder) {
  OrderJiaoHuo window(ctx, rules);
  window.Form_Load();
  const auto fields = [&] {
    QStringList texts;
    for (QLineEdit* field : window.Text1) texts << field->text();
    return texts;
  };
  EXPECT_FALSE(window.Command1->isEnabled()) << "opened";
  Pick(window, "2LP10106");
  EXPECT_TRUE(window.Command1->isEnabled());
  // Rows() - 1 is the trailing empty row; clicking it clears every field, as if no order were
  // chosen.
  window.Grid3_Click(window.Grid3->Rows() - 1);  // the empty last row
  EXPECT_EQ(fields(), QStringList(9, QString()));
  EXPECT_FALSE(window.Command1->isEnabled());
  Pick(window, "2LP10106");
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"订单交货申请成功"});
  EXPECT_EQ(fields(), QStringList(9, QString())) << "delivered";
  EXPECT_FALSE(window.Command1->isEnabled());
  EXPECT_TRUE(window.Command2->isEnabled());
  Grab(window, "OrderJiaoHuo-delivered");
}

TEST_P(OrderJiaoHuoTest, RefusalsAreShownAsTheEngineGivesThemWithNothingWritten) {
  OrderJiaoHuo window(ctx, rules);
  window.Form_Load();
  const QStringList before = Footprint();
  struct Case {
    const char* order;
    const char* message;
  };
  for (const Case& c : {Case{"", "请填写订单号！"}, Case{"2LP20206", "P2产品目前库存数量小于此订单数量，不能交货"},
                        Case{"2RP10306", "当前季度不符合该订单的交货期，不能交货！"}}) {
    SCOPED_TRACE(c.message);
    // The first case clicks no order, so 交货 meets empty fields; each later case clicks its order
    // first.
    if (*c.order) Pick(window, c.order);
    window.Command1_Click();
    EXPECT_EQ(bubbleMessages.last(), c.message);
    EXPECT_EQ(window.Command1->isEnabled(), *c.order != 0) << "on while a refused order stays chosen";
  }
  // Footprint is unchanged after all three refusals, and the grid keeps its 5 rows.
  EXPECT_EQ(Footprint(), before);
  EXPECT_EQ(window.Grid3->Rows(), 5);
}

}  // namespace
}  // namespace dialogstest
