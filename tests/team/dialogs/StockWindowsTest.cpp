/*
 * Covers the emergency purchase window Form15 and the stock sale window Form16, plus
 * BuyInEmergency and SellStock called directly. Buy and Sell replay a user's clicks in the order
 * the windows need. Picking a type and firing Combo1_Click refills the names. Firing Combo2_Click
 * on a name prices the purchase in Form15 but clears the quantity in Form16, so Sell chooses the
 * quantity only afterwards and fires Combo3_Click to price the sale. Each case checks cash, stock,
 * journal row, any 记录其他收支 row and the operation record, or uses Footprint to show a refusal
 * changed nothing.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "common/Numbers.h"
#include "team/dialogs/StockDeals.h"
#include "team/dialogs/ui/Form15.h"
#include "team/dialogs/ui/Form16.h"
#include "tests/team/dialogs/DialogsFixture.h"

namespace dialogstest {
namespace {

using team::Form15;
using team::Form16;

class StockWindowsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    if (IsSkipped()) return;
    UseCompany("U1", "6", "原料订单2X");
  }
  static void Choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
  void Buy(Form15& window, const QString& type, const QString& item, const QString& quantity) {
    Choose(window.parts.type, type);
    window.Combo1_Click();
    Choose(window.parts.name, item);
    Choose(window.parts.quantity, quantity);
    window.Combo2_Click();
    window.Command1_Click();
  }
  void Sell(Form16& window, const QString& type, const QString& item, const QString& quantity) {
    Choose(window.parts.type, type);
    window.Combo1_Click();
    Choose(window.parts.name, item);
    window.Combo2_Click();
    Choose(window.parts.quantity, quantity);
    window.Combo3_Click();
    window.Command1_Click();
  }
  void SetMultiplier(const QString& item, double multiplier) {
    // item is one of the fixed names R1..R5 / P1..P5 the tests pass.
    db().execute(QStringLiteral("update 规则库_紧急采购 set %1倍数 = ?").arg(item), {multiplier});
    // Multipliers are read from rules, so the table is reread after every update.
    rules.EmergencyRules.初始化规则(db());
  }
  TextRows OtherInOut() { return db().query("select 收支类型, 收支数量, 收支项目 from 记录其他收支 order by 序号"); }
  // 业务类型, 数量, 业务代号, 收付类型, 摘要, TB, TC, TD, TE, TF of the last journal row.
  TextRow LastJournal() {
    // Ordered newest first, so value(0) is the most recent journal row.
    return db()
        .query("select 业务类型, 数量, 业务代号, 收付类型, 摘要, TB, TC, TD, TE, TF from 日志 order by 序号 desc")
        .value(0);
  }
};
MERIDEX_ON_BACKENDS(StockWindowsTest);

TEST_P(StockWindowsTest, EmergencyPricesFollowEachItemsMultiplier) {
  SetCash(1000);
  SetMultiplier("R2", 1);
  SetMultiplier("P3", 1.5);
  // Standard direct costs: R 1 each; P1 2, P2 3, P3 4, P4 5. Multipliers: R 2, P 3 (R2 1, P3 1.5 here).
  struct Case {
    const char* type;
    const char* item;
    double price;
    double premium;
  };
  // The price is cost × multiplier × 3, and the premium is the price less 3 × cost. R1: 1 × 2 × 3
  // = 6, premium 3. R2 at multiplier 1 pays 3 with no premium. P3: 4 × 1.5 × 3 = 18, premium 6.
  // P4: 5 × 3 × 3 = 45, premium 30.
  for (const Case& c : {Case{"原材料", "R1", 6, 3}, Case{"原材料", "R2", 3, 0}, Case{"原材料", "R4", 6, 3},
                        Case{"产成品", "P1", 18, 12}, Case{"产成品", "P3", 18, 6}, Case{"产成品", "P4", 45, 30}}) {
    SCOPED_TRACE(c.item);
    // Clearing the other income and expense rows first lets OtherInOut show only this case's
    // premium.
    db().execute("delete from 记录其他收支");
    const double cash = Cash().toDouble();
    Form15 window(ctx, rules);
    Buy(window, c.type, c.item, "3");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(bubbleMessages.last(), "采购成功");
    EXPECT_EQ(Cash().toDouble(), cash - c.price);
    EXPECT_EQ(db().scalar(QStringLiteral("select %1库存 from %2 where 公司 = 'U1'")
                              .arg(c.item, QString(c.type) == "原材料" ? "记录原材料" : "记录产成品")),
              "3");
    const QString normal = common::FormatNumber(c.price - c.premium);
    const QString journalType = QStringLiteral("紧急采购") + c.type;
    EXPECT_EQ(LastJournal(),
              (TextRow{journalType, "3", c.item, "付",
                       QStringLiteral("紧急采购3个") + c.item + (QString(c.type) == "原材料" ? "原材料" : "产品"), "C",
                       common::FormatNumber(c.price), normal, "", "原料订单"}));
    const TextRows premium{{"其他支出", common::FormatNumber(c.premium), journalType}};
    // Only a premium above 0 books an 其他支出 row.
    EXPECT_EQ(OtherInOut(), c.premium > 0 ? premium : TextRows());
    // The operation record's amount is the normal cost, not the price paid.
    EXPECT_EQ(Operations().back(), (TextRow{"紧急采购", "0",
                                            QStringLiteral("紧急采购： （　类型 ") + c.type + "，　名称 " + c.item +
                                                "，　数量 3，　金额 " + normal + "　）"}));
  }
}

TEST_P(StockWindowsTest, AnEmergencyPurchaseNeedsItsChoicesAndTheCash) {
  SetMultiplier("R1", 1.5);
  Form15 window(ctx, rules);
  window.Command1_Click();
  Choose(window.parts.type, "原材料");
  window.Combo1_Click();
  window.Command1_Click();
  Choose(window.parts.quantity, "3");
  window.Command1_Click();
  Choose(window.parts.name, "R1");
  window.Combo2_Click();
  EXPECT_EQ(window.parts.Text2->text(), "4.5");
  SetCash(4.4);
  const QStringList before = Footprint();
  window.Command1_Click();
  // Each click is refused for the first missing choice in turn: type, quantity, then name. With
  // all three set, cash of 4.4 falls short of the 4.5 price (1 × 1.5 × 3).
  EXPECT_EQ(bubbleMessages.texts(),
            (QStringList{"请选择类型！", "请填写交易数量！", "请填写交易名称！", "现金数量不足，必须紧急筹资！"}));
  EXPECT_EQ(Footprint(), before);
  SetCash(4.5);  // exactly the price, booked unrounded
  window.Command1_Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  // Paying 4.5 out of 4.5 leaves exactly 0.
  EXPECT_EQ(Cash(), "0");
  // A new type empties the names, the quantity and the amount.
  Form15 other(ctx, rules);
  // R3 is disabled after the window is built but before Combo1_Click, so the name list follows the
  // rules at the moment of the click.
  db().execute("update 规则库_原材料 set 启用 = '0' where 原料名称 = 'R3'");
  rules.MaterialRules.初始化规则(db());
  Choose(other.parts.type, "原材料");
  other.Combo1_Click();
  EXPECT_EQ(other.parts.name->count(), 3);  // R1, R2, R4 (R3 and R5 disabled)
  EXPECT_EQ(other.parts.name->itemText(2), "R4");
  // Index -1 means no quantity is chosen.
  EXPECT_EQ(other.parts.quantity->currentIndex(), -1);
}

TEST_P(StockWindowsTest, AnEmergencyPurchaseWithoutItsMultiplierIsRefused) {
  SetCash(1000);
  SetMultiplier("R1", 0);
  db().execute("update 规则库_紧急采购 set P2倍数 = null");
  rules.EmergencyRules.初始化规则(db());
  const QStringList before = Footprint();
  // A multiplier of 0 and a null one are refused alike, with the item named in the message.
  EXPECT_EQ(team::BuyInEmergency(ctx, rules, "原材料", "R1", 3), "R1的紧急采购倍数未设定，不能紧急采购");
  EXPECT_EQ(team::BuyInEmergency(ctx, rules, "产成品", "P2", 1), "P2的紧急采购倍数未设定，不能紧急采购");
  db().execute("delete from 规则库_紧急采购");  // no rule row at all
  rules.EmergencyRules.初始化规则(db());
  // With no rule row at all, every item counts as lacking a multiplier.
  EXPECT_EQ(team::BuyInEmergency(ctx, rules, "原材料", "R2", 1), "R2的紧急采购倍数未设定，不能紧急采购");
  EXPECT_EQ(Footprint(), before);
}

TEST_P(StockWindowsTest, StockSalesRoundTheProceedsByTheRuleBook) {
  db().execute("update 规则库_原材料 set 直接成本 = 2 where 原料名称 = 'R2'");
  db().execute("update 规则库_原材料 set 直接成本 = 1.5 where 原料名称 = 'R1'");
  rules.MaterialRules.初始化规则(db());
  struct Case {
    const char* rule;
    double rate;
    const char* item;
    const char* quantity;
    const char* cash;
    TextRow otherRow;
  };
  // R2 costs 2 here, R1 1.5.
  for (const Case& c : {Case{"向下", 80, "R2", "5", "8", {"其他支出", "2", "出售原材料库存"}},
                        Case{"向下", 100, "R2", "5", "10", {"其他收入", "0", "出售原材料库存"}},
                        Case{"向上", 100, "R1", "1", "2", {"其他收入", "0.5", "出售原材料库存"}},
                        Case{"四舍五入", 75, "R1", "2", "2", {"其他支出", "1", "出售原材料库存"}},
                        Case{"四舍五入", 50, "R1", "2", "2", {"其他支出", "1", "出售原材料库存"}}}) {
    SCOPED_TRACE(std::string(c.rule) + " " + std::to_string(c.rate));
    SetRounding("库存拍卖", c.rule);
    rules.FinanceRules.K1原料折扣率 = c.rate;
    db().execute("delete from 记录其他收支");
    // Stock of 5 and cash of 0 are reset for each case, so the cash afterwards equals the
    // proceeds.
    SetStock(c.item, 5);
    SetCash(0);
    Form16 window(ctx, rules);
    Sell(window, "原材料", c.item, c.quantity);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(bubbleMessages.last(), "库存处理完成");
    EXPECT_EQ(Cash(), c.cash);
    EXPECT_EQ(OtherInOut(), TextRows{c.otherRow});
    EXPECT_EQ(db().scalar(QStringLiteral("select %1库存 from 记录原材料 where 公司 = 'U1'").arg(c.item)),
              QString::number(5 - QString(c.quantity).toInt()));
  }
  // From the last case: 2 R1 sold for 2 in cash, with the stock value 3 in TE.
  EXPECT_EQ(LastJournal(), (TextRow{"出售原材料库存", "2", "R1", "收", "出售R1获得现金2W，R1库存减少2个", "C", "2", "",
                                    "3", "原料订单"}));
  // The amount after 金额 is the stock's value, not the cash.
  EXPECT_EQ(Operations().back(),
            (TextRow{"处理库存", "0", "处理库存： （　类型 原材料，　名称 R1，　数量 2，　金额 3　）"}));
}

TEST_P(StockWindowsTest, AStockSaleNeedsItsChoicesAndTheStock) {
  SetStock("P1", 5);
  Form16 window(ctx, rules);
  Choose(window.parts.type, "产成品");
  window.Combo1_Click();
  Choose(window.parts.name, "P1");
  window.Combo2_Click();
  // 6 is more than the 5 in stock.
  Choose(window.parts.quantity, "6");
  window.Combo3_Click();
  const QStringList before = Footprint();
  window.Command1_Click();
  // Choosing the name again clears the quantity.
  window.Combo2_Click();
  // With the quantity cleared, this second click is refused for the missing quantity rather than
  // the stock.
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), (QStringList{"P1库存数量不足", "请填写数量！"}));
  EXPECT_EQ(Footprint(), before);
  Choose(window.parts.quantity, "5");  // the whole stock
  window.Combo3_Click();
  // The price is now shown in Text2, and selling the whole stock is allowed.
  EXPECT_EQ(window.parts.Text2->text(), "10");  // 5 × 2 at the standard 100 % for products
  window.Command1_Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(db().scalar("select P1库存 from 记录产成品 where 公司 = 'U1'"), "0");
  // Names outside the fixed lists never reach a statement.
  EXPECT_EQ(team::SellStock(ctx, rules, "产成品", "P1库存 = 0, P2", 1), team::kNotAStockItem);
  // A quantity of 0 is refused with kNoWholeQuantity.
  EXPECT_EQ(team::BuyInEmergency(ctx, rules, "原材料", "R1", 0), team::kNoWholeQuantity);
}

}  // namespace
}  // namespace dialogstest
