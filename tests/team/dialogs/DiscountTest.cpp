/*
 * Tests discounting U1's receivables: PreviewDiscount's cash, interest and remainder under each
 * rounding rule, the term and rate chosen from the due counter, grouped versus single mode,
 * refusals that must leave Books() unchanged, and the Rebate window. AddReceivable inserts a row
 * and returns its 序号, which a ReceivableLine carries as its key so a discount can find the row
 * again.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Grid.h"
#include "team/dialogs/ReceivableDiscount.h"
#include "team/dialogs/ui/Rebate.h"
#include "tests/team/dialogs/MoneyFixture.h"

using common::TextRow;
using common::TextRows;
using team::ReceivableLine;

namespace {

// U1 at counter 1, step 广告业务 (its receivables position is 1: a receivable due at counter n is n
// quarters away), with the standard rates 10, 10, 12.5, 12.5.
class DiscountTest : public teamtest::MoneyTest {
 protected:
  // A receivable of U1; its 序号.
  QString AddReceivable(double amount, double due, const QString& order = QStringLiteral("1LP10106")) {
    db().insertRow("记录应收账款", {"U1", "1", "1", amount, "", due, "", amount, order});
    // The row just inserted has the largest 序号.
    return db().scalar("select max(序号) from 记录应收账款");
  }
  QString Left(const QString& key) {
    return db().scalar("select 应收账款数量 from 记录应收账款 where 序号 = ?", {key});
  }
  void SetMode(const char* mode) { db().execute("update 规则库_重要参数 set 贴现方式 = ?", {QString::fromUtf8(mode)}); }
  // Every row a discount books, to compare before and after.
  TextRows Books() {
    TextRows all = Journal();
    all += Expenses();
    all += Operations();
    all += db().query("select 序号, 应收账款数量 from 记录应收账款 order by 序号");
    all << TextRow{Cash()};
    return all;
  }
};
MERIDEX_ON_BACKENDS(DiscountTest);

// The worked example: 20 due in 3 quarters at 12.5%.
TEST_P(DiscountTest, InterestIsRoundedByTheRuleOfDiscounts) {
  const QString key = AddReceivable(20, 3);
  // The line holds amount 20, term 3, due 3 and the key; PreviewDiscount works from these values
  // and not from a fresh read.
  const ReceivableLine line{"20", "3", "3", key};
  struct Case {
    const char* rule;
    double amount;
    const char *cash, *interest, *remainder;
  };
  // 20 at 12.5% is 2.5: up gives 3 (cash 17), down gives 2 (cash 18), nearest gives 3. 16 gives
  // exactly 2, so cash is 14 and 4 is left; 4 gives 0.5, which rounds to 1, so cash is 3 and 16 is
  // left.
  for (const Case& c :
       {Case{"向上", 16, "14", "2", "4"}, Case{"向上", 20, "17", "3", "0"}, Case{"向下", 20, "18", "2", "0"},
        Case{"四舍五入", 20, "17", "3", "0"}, Case{"四舍五入", 4, "3", "1", "16"}}) {
    SCOPED_TRACE(testing::Message() << c.rule << c.amount);
    SetRounding("贴现利息", QString::fromUtf8(c.rule));
    const team::DiscountPreview p = team::PreviewDiscount(engine, line, c.amount);
    EXPECT_EQ(p.term, "3");
    EXPECT_EQ((TextRow{p.cash, p.interest, p.remainder}), (TextRow{c.cash, c.interest, c.remainder}));
  }

  SetRounding("贴现利息", "向上");
  ASSERT_EQ(team::DiscountReceivable(engine, "单笔贴现", line, "20"), "");
  // Cash goes from 50 to 67, and with nothing left the list is empty.
  EXPECT_EQ(Cash(), "67");
  EXPECT_EQ(Left(key), "0");
  EXPECT_EQ(Journal(), (TextRows{{"应收账款贴现", "17", "", "收", "应收账款贴现获得现金17W", "", "C", "17", "3",
                                  "1LP10106", "广告业务"}}));
  EXPECT_EQ(Expenses(), (TextRows{{"1", "1", "贴息", "3", "贴息", "1"}}));
  EXPECT_EQ(Operations(), (TextRows{{"应收账款贴现", "17", "应收账款贴现获得现金17W，贴现额：20 ，贴息：3"}}));
  EXPECT_TRUE(team::LoadRebate(engine).lines.isEmpty());
}

// The term counts from the current step's receivables position; terms above 4 show as 4 at the
// fourth rate, and a term outside 0..4 bears no interest.
TEST_P(DiscountTest, TheRateFollowsTheTermShown) {
  rules.FinanceRules.W1Q1贴现率 = 1;
  rules.FinanceRules.W2Q2贴现率 = 2;
  rules.FinanceRules.W3Q3贴现率 = 3;
  rules.FinanceRules.W4Q4贴现率 = 4;
  // At counter 5, due 9 is 4 quarters away, 11 is 6 (shown as 4), 6 is 1 and 5 is 0; the lines
  // come in ascending due order.
  UseCompany("U1", "5", "订单交货1X");  // position 0: due n is n − 5 quarters away
  for (double due : {9.0, 11.0, 6.0, 5.0}) AddReceivable(100, due);
  SetMode("单笔贴现");
  const team::RebateForm form = team::LoadRebate(engine);
  QStringList terms;
  for (const ReceivableLine& line : form.lines) terms << line.term;
  EXPECT_EQ(terms, (QStringList{"0", "1", "4", "4"}));
  EXPECT_EQ(form.rateLine2, "1期应收账款贴现率1%          3期应收账款贴现率3% ");

  struct Case {
    const char* term;
    const char* interest;
  };
  // With amount 100 the interest equals the rate: term 0 uses the first rate, terms 1..4 use their
  // own, and -1 and 1.5 bear none.
  for (const Case& c : {Case{"0", "1"}, Case{"1", "1"}, Case{"2", "2"}, Case{"3", "3"}, Case{"4", "4"}, Case{"-1", "0"},
                        Case{"1.5", "0"}}) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(team::PreviewDiscount(engine, {"100", c.term, "9", "1"}, 100).interest, QString::fromUtf8(c.interest));
  }
}

TEST_P(DiscountTest, GroupedModeDiscountsEveryReceivableOfOneDueTimeTogether) {
  // Two receivables fall due at counter 2 (10 and 6) and one at counter 3, so grouped mode shows
  // two lines.
  const QString first = AddReceivable(10, 2), second = AddReceivable(6, 2), other = AddReceivable(5, 3);
  struct Case {
    const char* amount;
    const char *first, *second;
  };
  for (const Case& c : {Case{"12", "0", "4"}, Case{"16", "0", "0"}}) {
    SCOPED_TRACE(c.amount);
    // The amounts are reset every round because the previous discount reduced them.
    db().execute("update 记录应收账款 set 应收账款数量 = 10 where 序号 = ?", {first});
    db().execute("update 记录应收账款 set 应收账款数量 = 6 where 序号 = ?", {second});
    SetMode("联合贴现");
    const team::RebateForm form = team::LoadRebate(engine);
    ASSERT_EQ(form.lines.size(), 2);
    // The grouped line sums 16 and carries the key of the later row.
    EXPECT_EQ((TextRow{form.lines[0].amount, form.lines[0].key}), (TextRow{"16", second}));
    ASSERT_EQ(team::DiscountReceivable(engine, form.mode, form.lines[0], QString::fromUtf8(c.amount)), "");
    // 12 empties the first row (10) and takes 2 of the second, leaving 4; 16 empties both; the 5
    // due later is never touched.
    EXPECT_EQ((TextRow{Left(first), Left(second), Left(other)}), (TextRow{c.first, c.second, "5"}));
  }
  // One by one, discounting one row leaves the other of the same due time alone.
  db().execute("update 记录应收账款 set 应收账款数量 = 10 where 序号 = ?", {first});
  db().execute("update 记录应收账款 set 应收账款数量 = 6 where 序号 = ?", {second});
  SetMode("单笔贴现");
  const team::RebateForm form = team::LoadRebate(engine);
  // Single mode lists all three rows, and discounting the first leaves the second at 6.
  ASSERT_EQ(form.lines.size(), 3);
  ASSERT_EQ(team::DiscountReceivable(engine, form.mode, form.lines[0], "10"), "");
  EXPECT_EQ((TextRow{Left(first), Left(second)}), (TextRow{"0", "6"}));
}

TEST_P(DiscountTest, RefusalsWriteNothing) {
  const QString key = AddReceivable(20, 3);
  const ReceivableLine line{"20", "3", "3", key};
  SetMode("单笔贴现");
  const TextRows before = Books();
  // More than is left now (the list was read before), no amount, nothing chosen.
  for (const char* amount : {"21", "", "0", "2.5"})
    EXPECT_EQ(team::DiscountReceivable(engine, "单笔贴现", line, QString::fromUtf8(amount)),
              "没有选择合适的应收账款，不能执行贴现业务");
  // Statements submitted, or the instructor in another year than the company.
  db().execute("update 公司业务标志信息 set 财务标志 = '1' where 公司名称 = 'U1'");
  EXPECT_TRUE(team::LoadRebate(engine).locked);
  EXPECT_EQ(team::DiscountReceivable(engine, "单笔贴现", line, "20"), "本年度的财务报表已经提交完成，不能再贴现");
  db().execute("update 公司业务标志信息 set 财务标志 = '0'");
  // Moving the system year to 2 while the company stays in year 1 locks discounting with the same
  // notice.
  db().execute("update 系统参数 set 年度业务点 = '2'");
  EXPECT_EQ(team::LoadRebate(engine).notice, "本年度的财务报表已经提交完成，不能再贴现");
  EXPECT_EQ(team::DiscountReceivable(engine, "单笔贴现", line, "20"), "本年度的财务报表已经提交完成，不能再贴现");
  EXPECT_EQ(Books(), before);
}

// An interest that rounds to 0 is still booked as a 贴息 expense of 0.
TEST_P(DiscountTest, AZeroInterestIsStillBooked) {
  // 5 at 10% is 0.5, which rounds down to 0; the 贴息 row is written anyway and cash rises from 50
  // to 55.
  SetRounding("贴现利息", "向下");
  const QString key = AddReceivable(5, 1);
  ASSERT_EQ(team::DiscountReceivable(engine, "单笔贴现", {"5", "1", "1", key}, "5"), "");
  EXPECT_EQ(Expenses(), (TextRows{{"1", "1", "贴息", "0", "贴息", "1"}}));
  EXPECT_EQ(Cash(), "55");
}

TEST_P(DiscountTest, TheWindowPreviewsTheChosenLineAndDiscountsIt) {
  SetMode("单笔贴现");
  // With 仅能全部 the amount box is disabled, and choosing a line fills it with the whole amount.
  db().execute("update 规则库_融资2 set 贴现模式 = '仅能全部'");
  rules.FinanceRules.规则初始化(db());
  AddReceivable(20, 3);
  const QString key = AddReceivable(8, 6);
  team::Rebate window(engine);
  EXPECT_EQ(window.Label5->text(), "(单笔贴现)");
  EXPECT_FALSE(window.Combo1->isEnabled());
  ASSERT_EQ(window.Grid3->Rows(), 3);
  // Grid row 2 is the 8 due at 6: 5 quarters away, shown as term 4, with the key in column 5.
  EXPECT_EQ((TextRow{window.Grid3->TextMatrix(2, 1), window.Grid3->TextMatrix(2, 2), window.Grid3->TextMatrix(2, 5)}),
            (TextRow{"8", "4", key}));
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"没有选择合适的应收账款，不能执行贴现业务"});
  // Row 0 is the header; clicking it fills nothing.
  window.Grid3_Click(0);  // the header: nothing
  EXPECT_EQ(window.Combo1->count(), 0);
  window.Grid3_Click(1);
  EXPECT_EQ(window.Combo1->count(), 20);
  // Row 1 previews the worked example: term 3, cash 17, interest 3, remainder 0.
  EXPECT_EQ((TextRow{window.Text6->text(), window.Text2->text(), window.Text3->text(), window.Text4->text()}),
            (TextRow{"3", "17", "3", "0"}));
  Grab(window, "Rebate");
  bubbleMessages.clear();
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"贴现完毕"});
  EXPECT_EQ(Cash(), "67");
}

}  // namespace
