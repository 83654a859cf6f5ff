#include <gtest/gtest.h>

#include "common/Ledger.h"
#include "common/OperationLog.h"
#include "statements/AutoStatements.h"
#include "tests/statements/StatementsFixture.h"

using namespace statements;

namespace {

class AutoStatementsTest : public statementstest::StatementsTest {
 protected:
  void SetUp() override {
    StatementsTest::SetUp();
    if (IsSkipped()) return;
    SeedOpeningCompany("U1");
  }
  AutoStatements compute(const QString& time = "1", const QString& step = "广告业务") {
    return ComputeAutoStatements(ctx, book, "U1", time, step);
  }
  // One column of a statement, rows r1..r2.
  static QStringList column(const StatementTable& t, int col, int r1, int r2) {
    QStringList texts;
    for (int r = r1; r <= r2; ++r) texts << t.text(r, col);
    return texts;
  }
};
MERIDEX_ON_BACKENDS(AutoStatementsTest);

// The teaching-mode opening position at the first step of year 1: the records value at 105 on both
// sides, last year's statements stand in the opening columns, nothing has happened this year.
TEST_P(AutoStatementsTest, OpeningPositionBalancesAt105) {
  const AutoStatements s = compute();
  EXPECT_EQ(s.title(), "U1公司第1年自动财务报表");
  EXPECT_EQ(column(s.balance, 2, 1, 13),
            (QStringList{"", "20", "15", "8", "6", "3", "52", "", "40", "13", "0", "53", "105"}));
  EXPECT_EQ(column(s.balance, 5, 1, 13),
            (QStringList{"", "40", "0", "0", "1", "0", "41", "", "50", "14", "0", "64", "105"}));
  EXPECT_EQ(column(s.balance, 1, 1, 13), column(s.balance, 2, 1, 13));  // no business yet
  EXPECT_EQ(column(s.balance, 4, 2, 13),
            (QStringList{"40", "0", "0", "1", "0", "41", "", "50", "11", "3", "64", "105"}));
  EXPECT_EQ(s.currentEquity(), "64");
  EXPECT_EQ(s.totalAssets(), "105");
  EXPECT_TRUE(s.balances());

  EXPECT_EQ(column(s.income, 1, 1, 12), (QStringList{"34", "12", "22", "9", "13", "5", "8", "4", "0", "4", "1", "3"}));
  EXPECT_EQ(column(s.income, 2, 1, 12), QStringList(12, "0"));
  EXPECT_EQ(column(s.expense, 1, 1, 10), QStringList(10, "0"));
}

// A year's business booked through the ledger keeps the sheet balanced: the tax owed at the
// advertising step is last year's, afterwards this year's; retained profit is last year's equity.
TEST_P(AutoStatementsTest, BookedBusinessOfTheYearStaysBalanced) {
  ctx.CurrentCompany = "U1";
  ctx.CurrentTime = "4";
  ctx.CurrentStep = "支付应付税";
  common::UpdateCash(ctx, "-", 1);  // last year's tax paid
  common::RecordExpense(ctx, "应付税金", 1, "");
  // 3 P1 from stock delivered for 30 in cash; advertising 10, management 4, interest 4; the lines
  // depreciate by 5; other income 6.
  ctx.db().insertRow("市场订单", {"1LP101", "P1", 3, 10, 30, "0", "", "本地", "1", "U1", "3", "", "", "", ""});
  ctx.db().execute("update 记录产成品 set P1库存=0 where 公司='U1'");
  common::UpdateCash(ctx, "+", 30 - 10 - 4 - 4 + 6);
  for (const auto& [type, amount] : {std::pair{"广告费", 10}, {"管理费用", 4}, {"长贷利息", 4}, {"计提折旧", 5}})
    common::RecordExpense(ctx, type, amount, "");
  ctx.db().execute("update 生产线记录 set 净值=净值-1 where 公司='U1' and 生产线状态 in ('111','112','113')");
  ctx.db().execute("update 生产线记录 set 净值=净值-2 where 公司='U1' and 生产线状态='211'");
  common::RecordOtherInOut(ctx, "U1", "其他收入", 6, "");

  const AutoStatements s = compute("4", "支付应付税");
  // Before tax 7; opening equity 64 is the base (50 + 11 + 3): tax 7 × 25 % = 1.75 → 2.
  EXPECT_EQ(column(s.income, 2, 1, 12), (QStringList{"30", "6", "24", "14", "10", "5", "5", "4", "6", "7", "2", "5"}));
  EXPECT_EQ(s.expense.text(10, 1), "14");
  EXPECT_EQ(s.balance.text(5, 5), "2");    // this year's tax
  EXPECT_EQ(s.balance.text(10, 5), "14");  // opening 利润留存 + 年度净利
  EXPECT_EQ(s.balance.text(11, 5), "5");
  EXPECT_EQ(s.balance.text(6, 5), "0");  // 一年到期长债 is never filled
  EXPECT_EQ(s.currentEquity(), "69");
  EXPECT_EQ(s.totalAssets(), "111");
  EXPECT_TRUE(s.balances()) << s.totalLiabilitiesAndEquity().toStdString();

  // At the advertising step the closing tax is still the opening one.
  const AutoStatements atAdvertising = compute("4", "广告业务");
  EXPECT_EQ(atAdvertising.balance.text(5, 5), "1");
  EXPECT_EQ(atAdvertising.totalLiabilitiesAndEquity(), "110");
  EXPECT_FALSE(atAdvertising.balances());
}

// Opening columns need exactly one stored row of last year; a second one leaves them at "0".
TEST_P(AutoStatementsTest, DuplicateOrMissingRowsOfLastYearLeaveOpeningColumnsAtZero) {
  ctx.db().insertRow("T资产负债表", {"U1", "0", "20", "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "1", "0",
                                     "50", "11", "3"});
  ctx.db().execute("delete from T利润表");
  const AutoStatements s = compute();
  for (int c : {1, 4})
    EXPECT_EQ(column(s.balance, c, 2, 12), (QStringList{"0", "0", "0", "0", "0", "0", "", "0", "0", "0", "0"}));
  EXPECT_EQ(column(s.income, 1, 1, 12), QStringList(12, "0"));
  EXPECT_EQ(s.balance.text(10, 5), "0");  // no opening retained profit either
  EXPECT_EQ(s.balance.text(13, 2), "105");
  EXPECT_EQ(s.balance.text(13, 5), "90");  // 40 + 50: no opening tax or profit
}

TEST_P(AutoStatementsTest, RecalculatingAgainChangesNothing) {
  ctx.db().insertRow("市场订单", {"1LP101", "P1", 4, 7.5, 30, "0", "", "本地", "1", "U1", "3", "", "", "", ""});
  AutoStatements s = compute("3", "按订单交货");
  EXPECT_EQ(s.income.text(11, 2), "6");  // 30 − 8 = 22 before tax, 5.5 rounded half up
  const AutoStatements once = s;
  RecalculateAutoStatements(ctx, s);
  ClearHeadingZeros(s);
  EXPECT_EQ(s.income, once.income);
  EXPECT_EQ(s.balance, once.balance);
  EXPECT_EQ(s.expense, once.expense);
}

// Installed in the context, the calculator decides what every operation record says.
TEST_P(AutoStatementsTest, OperationRecordsTellWhetherTheSheetBalances) {
  InstallAutoStatementCalculator(ctx, book);
  ctx.CurrentCompany = "U1";
  ctx.CurrentTime = "1";
  ctx.CurrentStep = "广告业务";
  EXPECT_TRUE(common::RecordTeamOperation(ctx, "Form1", 0, "登录成功U1"));
  ctx.db().execute("update 记录现金 set 现金=21 where 公司='U1'");  // cash from nowhere
  EXPECT_FALSE(common::RecordTeamOperation(ctx, "Form1", 0, "x"));
  EXPECT_EQ(ctx.db().query("select 报表是否平 from 记录操作 order by 序号"), (common::TextRows{{"平"}, {"不平"}}));
  EXPECT_EQ(ctx.ViewCompany, "U1");
  const common::ClosingTotals totals = ctx.AutoStatementTotals(ctx);
  EXPECT_EQ(totals.assets, "106");
  EXPECT_EQ(totals.liabilitiesAndEquity, "105");
}

}  // namespace
