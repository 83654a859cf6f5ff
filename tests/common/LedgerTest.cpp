/*
 * Exercises the functions that book expenses, other income and expenses, journal entries, cash
 * changes and operation records. Each function stamps its row from the context's company, time and
 * step. `SetUp` sets company U1, time 7 and a step, and in every expected row time 7 shows as year
 * 2, quarter 3. Values go in bound, so text containing quotes and SQL comment marks comes back
 * verbatim. Numeric columns reject text that is not a number.
 */
#include <gtest/gtest.h>

#include "common/Ledger.h"
#include "common/OperationLog.h"
#include "tests/support/GameDb.h"

using namespace common;

namespace {

class LedgerTest : public testsupport::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    ctx.CurrentCompany = "U1";
    ctx.CurrentTime = "7";
    ctx.CurrentStep = "紧急采购原材料";
  }
};
MERIDEX_ON_BACKENDS(LedgerTest);

// Holds a quote and a trailing "--" to show the text is stored as given and not spliced into SQL.
const QString kQuoted = QStringLiteral("从'高利贷'借入20W; --");

TEST_P(LedgerTest, RowsAreStampedWithCompanyYearQuarterAndStep) {
  RecordExpense(ctx, "广告费", 12.5, kQuoted);
  WriteBusinessLog(ctx, {.业务类型 = "高利贷",
                         .数量 = 20,
                         .业务代号 = "增加",
                         .收付类型 = "收",
                         .摘要 = kQuoted,
                         .TB = "C",
                         .TC = 20,
                         .TF = "高利贷"});
  // Takes its company as an argument, so this row says U2 while the others say U1.
  RecordOtherInOut(ctx, "U2", "其他支出", 3, "紧急采购");
  EXPECT_EQ(db().query("select 公司, 年度, 季度, 费用类型, 费用数量, 支出项目, 登记时间, 当前业务 from 记录费用"),
            (TextRows{{"U1", "2", "3", "广告费", "12.5", kQuoted, "7", "紧急采购原材料"}}));
  // Fields left out of the entry (TA, TD, TE) read back empty.
  EXPECT_EQ(
      db().query("select 公司, 年度, 季度, 业务类型, 数量, 业务代号, 收付类型, 摘要, TA, TB, TC, TD, TE, TF from 日志"),
      (TextRows{{"U1", "2", "3", "高利贷", "20", "增加", "收", kQuoted, "", "C", "20", "", "", "高利贷"}}));
  EXPECT_EQ(db().query("select 公司, 年度, 季度, 收支类型, 收支数量, 收支项目, 登记时间, 当前业务 from 记录其他收支"),
            (TextRows{{"U2", "2", "3", "其他支出", "3", "紧急采购", "7", "紧急采购"}}));
  // The numeric columns compare and sum as numbers.
  EXPECT_EQ(db().scalar("select count(*) from 记录费用 where 年度 = 2 and 登记时间 = 7 and 费用数量 > 12"), "1");
}

TEST_P(LedgerTest, JournalAmountsAreNumbers) {
  // Empty strings for 数量 and TC are stored as 0. Numbers given as text such as "-3.5" keep their
  // value and sum numerically.
  WriteBusinessLog(ctx, {.业务类型 = "原材料下单", .数量 = "", .业务代号 = "R1", .摘要 = "下单", .TC = ""});
  WriteBusinessLog(ctx, {.业务类型 = "支付应付账款", .数量 = "-3.5", .收付类型 = "付", .摘要 = "付款", .TC = "4.25"});
  EXPECT_EQ(db().query("select 数量, TC from 日志 order by 序号"), (TextRows{{"0", "0"}, {"-3.5", "4.25"}}));
  EXPECT_EQ(db().scalar("select sum(TC) from 日志"), "4.25");
  // "20W" is not a number, so the write throws `DbError` instead of storing it.
  EXPECT_THROW(WriteBusinessLog(ctx, {.业务类型 = "高利贷", .数量 = "20W"}), DbError);
  EXPECT_THROW(WriteBusinessLog(ctx, {.业务类型 = "高利贷", .TC = "20W"}), DbError);
}

TEST_P(LedgerTest, ABookingWithoutATimeIsRefused) {
  // With no current time, both bookings throw and leave their tables empty.
  ctx.CurrentTime = "";
  EXPECT_THROW(RecordExpense(ctx, "广告费", 1, ""), DbError);
  EXPECT_THROW(RecordOtherInOut(ctx, "U1", "其他收入", 1, ""), DbError);
  EXPECT_EQ(db().scalar("select count(*) from 记录费用"), "0");
  EXPECT_EQ(db().scalar("select count(*) from 记录其他收支"), "0");
}

TEST_P(LedgerTest, UpdateCashChangesOnlyTheCurrentCompany) {
  struct Case {
    const char* sign;
    double amount;
    const char* cash;
  };
  // "+" adds and "-" subtracts, so a negative amount reverses the direction: 100 - (-5) = 105 and
  // 100 - 2.31 = 97.69. Any other sign, including empty, leaves the cash at 100.
  for (const Case& c : {Case{"+", 5, "105"}, Case{"-", 5, "95"}, Case{"+", -5, "95"}, Case{"-", -5, "105"},
                        Case{"-", 2.31, "97.69"}, Case{"*", 5, "100"}, Case{"", 5, "100"}}) {
    SCOPED_TRACE(std::string(c.sign) + " " + std::to_string(c.amount));
    // Resets both companies to 100 before each case, so each expectation starts from the same
    // cash.
    db().execute("delete from 记录现金");
    db().insertRow("记录现金", {"U1", 100});
    db().insertRow("记录现金", {"U2", 100});
    UpdateCash(ctx, c.sign, c.amount);
    EXPECT_EQ(db().query("select 公司, 现金 from 记录现金 order by 公司"), (TextRows{{"U1", c.cash}, {"U2", "100"}}));
  }
}

TEST_P(LedgerTest, TeamOperationRecordsWhetherTheBalanceSheetBalances) {
  // "150" and "150.0" count as balanced, so the totals are compared as numbers. Later, 150 against
  // 149 gives `false` and "不平".
  ClosingTotals totals{"150", "150.0"};
  QStringList seen;
  // Captures the view fields the calculator sees, to show that the record sets them from the
  // current company, time and step before calling it.
  ctx.AutoStatementTotals = [&](ProgramContext& c) {
    seen = {c.ViewCompany, c.ViewTime, c.ViewStep};
    return totals;
  };
  EXPECT_TRUE(RecordTeamOperation(ctx, "高利贷", 20, kQuoted));
  EXPECT_EQ(seen, (QStringList{"U1", "7", "紧急采购原材料"}));
  EXPECT_EQ(ctx.ViewCompany, "U1");  // the view keeps the current company afterwards
  totals = {"150", "149"};
  EXPECT_FALSE(RecordTeamOperation(ctx, "推进业务", 0, "从 A 到 B"));
  EXPECT_EQ(
      db().query("select 公司, 年度, 季度, 当前业务, 当前窗体, 数量, 摘要, 报表是否平 from 记录操作 order by 序号"),
      (TextRows{{"U1", "2", "3", "紧急采购原材料", "高利贷", "20", kQuoted, "平"},
                {"U1", "2", "3", "紧急采购原材料", "推进业务", "0", "从 A 到 B", "不平"}}));
  EXPECT_EQ(db().scalar("select 时间 from 记录操作 limit 1").size(), 19);  // yyyy-mm-dd hh:mm:ss
}

// A program that never installed the statements calculator cannot know whether the books balance:
// the record fails loudly instead of saying "平".
TEST_P(LedgerTest, TeamOperationWithoutCalculatorIsAProgramError) {
  // Without `AutoStatementTotals` the record throws `DbError` with `kNoCalculator` and writes no
  // row.
  try {
    RecordTeamOperation(ctx, "登录", 0, "U1登录成功");
    ADD_FAILURE() << "recorded without a calculator";
  } catch (const DbError& e) {
    EXPECT_EQ(e.message(), kNoCalculator);
  }
  EXPECT_EQ(db().scalar("select count(*) from 记录操作"), "0");
}

TEST_P(LedgerTest, InstructorOperationHasNoCompanyContext) {
  // The instructor record takes its year from `CurrentYear` and its company as S1. It leaves
  // quarter, step and the balance flag null.
  ctx.CurrentYear = "3";
  RecordInstructorOperation(ctx, "规则及参数设置", 0, kQuoted);
  EXPECT_EQ(db().query("select 公司, 年度, 当前窗体, 数量, 摘要 from 记录操作"),
            (TextRows{{"S1", "3", "规则及参数设置", "0", kQuoted}}));
  EXPECT_EQ(db().scalar("select count(*) from 记录操作 where 季度 is null and 当前业务 is null and 报表是否平 is null"),
            "1");
}

}  // namespace
