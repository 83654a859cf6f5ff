/*
 * Tests the raw-material order window OrderYuancailiao and the functions behind it. Rows of
 * 规则库_原材料 decide which of the five Text1 quantity rows show and where they sit. After each change
 * to that table, MaterialRules.初始化规则 must reread it before Form_Load can see the change. Grid1
 * lists 原材料业务 rows. Command1_Click places an order through the engine, which writes the order rows
 * and an operation record and posts a bubble.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "engine/Settlements.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "team/dialogs/RawMaterialOrder.h"
#include "team/dialogs/ui/OrderYuancailiao.h"
#include "tests/team/dialogs/DialogsFixture.h"

namespace dialogstest {
namespace {

using team::OrderYuancailiao;

class OrderYuancailiaoTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    if (IsSkipped()) return;
    UseCompany("U1", "5", "原料订单1X");
  }
  void EnableR5() {
    db().execute("update 规则库_原材料 set 启用 = '1' where 原料名称 = 'R5'");
    // Without the reread, rules keeps the old enabled set and R5 stays hidden.
    rules.MaterialRules.初始化规则(db());
  }
};
MERIDEX_ON_BACKENDS(OrderYuancailiaoTest);

TEST_P(OrderYuancailiaoTest, RowsLeadTimesAndPaymentBoxesFollowTheRuleBook) {
  db().execute("update 规则库_原材料 set 启用 = '0' where 原料名称 = 'R2'");
  rules.MaterialRules.初始化规则(db());
  OrderYuancailiao window(ctx, rules);
  window.Form_Load();
  window.show();
  // R2 and (in the standard rule book) R5 are disabled: R1, R3, R4 take the first three places.
  EXPECT_FALSE(window.Text1[1]->isVisible());
  EXPECT_FALSE(window.Text1[4]->isVisible());
  // With R2 hidden, R3 moves up into the second place: each shown row sits 360 twips below the one
  // before, so R4 in the third place is two rows down.
  EXPECT_EQ(window.Text1[2]->y(), window.Text1[0]->y() + platform::TwipsToPixels(360));
  EXPECT_EQ(window.Text1[3]->y(), window.Text1[0]->y() + 2 * platform::TwipsToPixels(360));
  EXPECT_EQ(window.Label6[4]->text(), "R1需要一个提前期；R3、R4原料需要两个提前期。");
  EXPECT_EQ(window.Text1[0]->count(), 11);  // "" and 1..10

  db().execute("update 规则库_原材料 set 启用 = '0' where 原料名称 = 'R1'");
  rules.MaterialRules.初始化规则(db());
  // LoadRawOrderForm builds the line from the enabled materials, so with R1 off its R1 part is
  // dropped and the text starts at 需要.
  EXPECT_EQ(team::LoadRawOrderForm(rules).leadTimeLine, "需要一个提前期；R3、R4原料需要两个提前期。");

  // The boxes show how arrivals are paid and take no choice: under "用户选择" (and any mode other than
  // "使用") the engine pays in cash, and a note says so.
  struct Case {
    const char* mode;
    const char* payment;
    bool noted;
  };
  for (const Case& c : {Case{"使用", "应付账款", false}, Case{"不使用", "现金", false}, Case{"用户选择", "现金", true},
                        Case{"", "现金", true}}) {
    SCOPED_TRACE(c.mode);
    rules.FinanceRules.Y6应付模式 = rules::MaybeValue::Text(QString::fromUtf8(c.mode));
    // Form_Load runs again for each mode because the payment box is filled at load time.
    window.Form_Load();
    EXPECT_EQ(window.Combo2[2]->currentText(), c.payment);
    EXPECT_FALSE(window.Combo2[2]->isEnabled());
    EXPECT_EQ(window.lblPaymentNote->isVisible(), c.noted);
    EXPECT_EQ(window.lblPaymentNote->text(), c.noted ? team::kPaidInCashNote : QString());
  }
  rules.FinanceRules.Y6应付模式 = rules::MaybeValue::Text(QStringLiteral("用户选择"));
  window.Form_Load();
  Grab(window, "OrderYuancailiao-user-choice");
}

TEST_P(OrderYuancailiaoTest, TheListShowsOpenOrdersNewestFirstWithTheirArrival) {
  db().insertRow("原材料业务", {"U1", "R1", "2", "4", 5, "0", "现金"});
  db().insertRow("原材料业务", {"U1", "R3", "1", "4", 6, "0", "现金"});
  db().insertRow("原材料业务", {"U1", "R2", "1", "2", 3, "1", "现金"});
  OrderYuancailiao window(ctx, rules);
  window.Form_Load();
  platform::Grid& grid = *window.Grid1;
  // Check1 starts checked and hides the R2 order, which is not open, so only the R3 and R1 orders
  // are listed.
  ASSERT_EQ(grid.Rows(), 4);  // header, two open orders, the empty row
  EXPECT_EQ((QStringList{grid.TextMatrix(1, 0), grid.TextMatrix(1, 1), grid.TextMatrix(1, 3), grid.TextMatrix(1, 4),
                         grid.TextMatrix(1, 5)}),
            (QStringList{"1", "R3", "第1年4季度", "第2年2季度", "×"}));
  EXPECT_EQ(grid.item(1, 5)->foreground().color(), QColor(0xff, 0, 0));
  EXPECT_EQ(grid.TextMatrix(2, 5), "√");  // arrives this quarter
  window.Check1->setChecked(false);
  window.Check1_Click();
  // Once Check1 is cleared, the R2 order is listed too, and the rows run R2, R3, R1.
  EXPECT_EQ(grid.Rows(), 5);
  EXPECT_EQ((QStringList{grid.TextMatrix(1, 1), grid.TextMatrix(2, 1), grid.TextMatrix(3, 1)}),
            (QStringList{"R2", "R3", "R1"}));
  EXPECT_EQ(grid.TextMatrix(1, 5), "√");
  EXPECT_TRUE(grid.TextMatrix(4, 1).isEmpty());
}

TEST_P(OrderYuancailiaoTest, AnOrderIsRecordedAndR5ArrivesTwoQuartersLater) {
  EnableR5();
  OrderYuancailiao window(ctx, rules);
  window.Form_Load();
  window.Text1[2]->setCurrentText("2");
  window.Text1[4]->setCurrentText("3");
  window.Command1_Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"原材料下单申请成功"});
  EXPECT_EQ(bubbleMessages.bubbles, QStringList{"采购|原材料订单已下达R3 R5 "});
  EXPECT_EQ(Operations(),
            (TextRows{{"原材料订单", "0",
                       "下达订单：R1原材料  个，R2原材料  个，R3原材料 2 个，R4原材料  个，R5原材料 3 个"}}));
  EXPECT_EQ(db().query("select 材料名称, 数量, 下单时间, 到期时间, 完毕标志 from 原材料业务 order by 序号"),
            (TextRows{{"R3", "2", "5", "7", "0"}, {"R5", "3", "5", "7", "0"}}));
  // Moving U1 to counter 7 makes the R5 order due, so 3 arrive.
  UseCompany("U1", "7", "短期贷款3X");
  EXPECT_EQ(engine::DueRawQuantity(engine, "R5"), 3);
}

TEST_P(OrderYuancailiaoTest, NoQuantityOrARefusedOrderWritesNothingAndIsNotReportedAsPlaced) {
  const QStringList before = Footprint();
  OrderYuancailiao window(ctx, rules);
  window.Form_Load();
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"请填写该订单的数量！"});
  EXPECT_EQ(window.result(), QDialog::Rejected);
  // A quantity the engine refuses is shown as refused, never as placed.
  EXPECT_EQ(team::PlaceRawOrder(ctx, rules, {"", "1.5", "", "", ""}), team::kRawOrderRefused);
  EXPECT_EQ(Footprint(), before);
  EXPECT_TRUE(bubbleMessages.bubbles.isEmpty());
}

}  // namespace
}  // namespace dialogstest
