/*
 * Tests the factory dialogs ShopBuy and ShopSell for U1 at the step that SetUp chooses with
 * UseCompany. It covers the enabled types and their prices, the buy refusals in the order they are
 * checked, the recording of a rent or a purchase, and the deals the sale dialog offers for each
 * way of holding. Footprint() before and after shows that a refusal wrote nothing.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "team/dialogs/ui/ShopBuy.h"
#include "team/dialogs/ui/ShopSell.h"
#include "tests/team/dialogs/DialogsFixture.h"

namespace dialogstest {
namespace {

using team::ShopBuy;
using team::ShopSell;

class FactoryDialogsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    if (IsSkipped()) return;
    UseCompany("U1", "5", "购买厂房1X");
  }
  // A missing text gives index -1, which leaves the box with no current item.
  static void Choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
};
MERIDEX_ON_BACKENDS(FactoryDialogsTest);

TEST_P(FactoryDialogsTest, TheBuyDialogListsEnabledTypesWithTheirPricesAndTheLimit) {
  ShopBuy window(ctx, rules);
  window.Form_Load();
  // 中厂房 is disabled in the standard rule book: 小厂房 takes the second line.
  EXPECT_EQ(window.Combo1->count(), 2);
  EXPECT_EQ(window.parts.lbl[1]->text(), "(1) 大厂房：买价40W，租金5W/年，售价40W");
  EXPECT_EQ(window.parts.lbl[2]->text(), "(2) 小厂房：买价30W，租金3W/年，售价30W");
  EXPECT_TRUE(window.parts.lbl[3]->text().isEmpty());
  EXPECT_EQ(window.parts.lbl[0]->text(), "* 厂房上限4个");
  EXPECT_EQ(window.Label11->text(), "厂房可按购买价值出售，得到的是4个账期的应收账款。厂房不提折旧");
  // The total follows the choice: "购买" before a type shows "W" alone.
  Choose(window.Combo2, "购买");
  window.Combo_Click();
  EXPECT_EQ(window.Text1->text(), "W");
  Choose(window.Combo1, "大厂房");
  window.Combo_Click();
  EXPECT_EQ(window.Text1->text(), "40W");
  Choose(window.Combo2, "租用");
  window.Combo_Click();
  // Renting costs nothing up front, so the total shows 0W.
  EXPECT_EQ(window.Text1->text(), "0W");
}

TEST_P(FactoryDialogsTest, TheBuyDialogRefusesWithNothingWritten) {
  // Cash 39 is one short of the 40 for 大厂房, and three rented factories leave room for only one
  // more.
  SetCash(39);
  for (int n = 1; n <= 3; ++n) Factory(n, "小厂房", "租用");
  const QStringList before = Footprint();
  ShopBuy window(ctx, rules);
  window.Form_Load();
  window.Command1_Click();
  Choose(window.Combo1, "大厂房");
  window.Command1_Click();
  Choose(window.Combo2, "购买");
  window.Command1_Click();
  // This fourth factory, inserted directly, makes the renting attempt hit the limit of 4.
  Factory(4, "小厂房", "租用");
  Choose(window.Combo2, "租用");
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), (QStringList{"请选择厂房类型！", "请选择厂房方式！", "现金数量不足，必须紧急筹资！",
                                                 "厂房数量不能超过[4]"}));
  EXPECT_FALSE(window.v是否购买);
  EXPECT_EQ(window.result(), QDialog::Rejected);
  // The directly inserted factory is removed so the 记录厂房 count in Footprint matches again.
  db().execute("delete from 记录厂房 where 厂房编号 = 4");
  EXPECT_EQ(Footprint(), before);
}

TEST_P(FactoryDialogsTest, RentingOrBuyingAFactoryIsRecordedAndReported) {
  struct Case {
    const char* way;
    const char* amount;
    const char* summary;
    const char* cash;
  };
  // Renting records 0 and leaves cash at 50; buying costs 30 and leaves 20; the factories are
  // numbered 1 and 2 in that order.
  for (const Case& c : {Case{"租用", "0", "购买小厂房花费0W", "50"}, Case{"购买", "30", "购买小厂房花费30W", "20"}}) {
    SCOPED_TRACE(c.way);
    ShopBuy window(ctx, rules);
    window.Form_Load();
    Choose(window.Combo1, "小厂房");
    Choose(window.Combo2, c.way);
    window.Combo_Click();
    window.Command1_Click();
    EXPECT_TRUE(window.v是否购买);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(Operations().back(), (TextRow{"厂房购买", c.amount, c.summary}));
    EXPECT_EQ(Cash(), c.cash);
  }
  EXPECT_EQ(db().query("select 厂房编号, 厂房类型, 厂房方式 from 记录厂房 order by 序号"),
            (TextRows{{"1", "小厂房", "租用"}, {"2", "小厂房", "购买"}}));
  EXPECT_TRUE(bubbleMessages.texts().isEmpty());  // closes without a message
}

TEST_P(FactoryDialogsTest, TheSaleDialogOffersTheDealsOfEachWayOfHolding) {
  Factory(1, "大厂房", "购买");
  Factory(2, "小厂房", "租用");
  // A line in the rented factory is what blocks returning it.
  Slot(2, 1, "112");
  ShopSell window(ctx, rules);
  window.Form_Load();
  EXPECT_EQ(window.Combo1->count(), 2);
  EXPECT_EQ(window.Combo1->itemText(0), "1:大厂房:购买");
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.last(), "请选择厂房类型！");

  Choose(window.Combo1, "2:小厂房:租用");
  window.Combo1_Click();
  // A rented factory offers two deals, with 退租 preselected at 0W.
  EXPECT_EQ(window.Combo2->count(), 2);
  EXPECT_EQ(window.Combo2->currentText(), "退租");
  EXPECT_EQ(window.Text1->text(), "0W");
  const QStringList before = Footprint();
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.last(), "厂房内有生产线，不能退租");
  EXPECT_FALSE(window.v是否出售);
  EXPECT_EQ(Footprint(), before);

  Choose(window.Combo1, "1:大厂房:购买");
  window.Combo1_Click();
  EXPECT_EQ(window.Combo2->count(), 1);
  EXPECT_EQ(window.Combo2->currentText(), "出售");
  // A bought factory offers only 出售: 40W paid as a receivable over 4 periods, as the buy dialog's
  // note says.
  EXPECT_EQ(window.Text1->text(), "40W/4");
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.last(), "厂房出售成功");
  EXPECT_TRUE(window.v是否出售);
  EXPECT_EQ(Operations(), (TextRows{{"厂房出售", "40", "大厂房出售40W/4"}}));

  // The sold factory is rented now; buying a rented one back is recorded as a sale of 0W.
  ShopSell again(ctx, rules);
  again.Form_Load();
  EXPECT_EQ(again.Combo1->itemText(0), "1:大厂房:租用");
  Choose(again.Combo1, "1:大厂房:租用");
  again.Combo1_Click();
  Choose(again.Combo2, "租转买");
  again.Command1_Click();
  EXPECT_TRUE(again.v是否出售);
  EXPECT_EQ(Operations().back(), (TextRow{"厂房出售", "0", "大厂房出售0W"}));
}

}  // namespace
}  // namespace dialogstest
