/*
 * Tests how much a company may borrow and what taking a loan writes. Long and short lines come
 * from last year's equity, the sum of capital, retained earnings and net profit in U1's balance
 * sheet, times each kind's maximum factor, less the open loans that count against them. The high
 * loan line is fixed and ignores equity. T31长贷模式 decides whether long and short loans share one
 * line (和模式) or keep two (分模式); any other mode gives no line. An accepted loan adds cash, a 贷款融资
 * row and a journal row, and a refused request writes nothing.
 */
#include <gtest/gtest.h>

#include "common/Database.h"
#include "engine/OpsLoans.h"
#include "tests/engine/OpsBookingsFixture.h"

using common::TextRows;

namespace {

class OpsLoansTest : public testsupport::OpsBookingsTest {
 protected:
  // Last year's equity E of U1, at year 1 the opening position (year 0).
  void SetEquity(const QString& capital, const QString& retained = QStringLiteral("0"),
                 const QString& netProfit = QStringLiteral("0")) {
    // Deleting every sheet first leaves exactly one, year 0 of U1.
    db().execute(QStringLiteral("delete from T资产负债表"));
    AddBalanceSheet(QStringLiteral("U1"), 0, capital, retained, netProfit);
  }
  void SetMode(const char* mode) { rules.FinanceRules.T31长贷模式 = rules::MaybeValue::Text(QString::fromUtf8(mode)); }
  TextRows Loans() {
    return db().query(
        QStringLiteral("select 贷款类型, 数量, 到期时间, 公司, 开始时间, 放出标志, 偿还标志 from 贷款融资 "
                       "order by 序号"));
  }
};
MERIDEX_ON_BACKENDS(OpsLoansTest);

TEST_P(OpsLoansTest, TheLineIsUsedUpExactlyAndTheNextLoanIsRefusedWithWhatRemains) {
  SetEquity("6", "3", "1");  // E = 10, joint line 3 × 10 = 30
  // E = 10, so the joint line is 3 × 10 = 30.
  EXPECT_EQ(BankLoanLine(engine, true), 30);
  EXPECT_TRUE(TakeShortLoan(engine, "20"));
  EXPECT_EQ(BankLoanLine(engine, true), 10);
  // A two-year long loan of 20 exceeds the 10 left and is refused without lowering the line.
  EXPECT_FALSE(TakeLongLoan(engine, "02:20"));
  EXPECT_EQ(BankLoanLine(engine, true), 10);  // what the dialog shows after "贷款可用余额不足,仅剩余"
  EXPECT_TRUE(TakeLongLoan(engine, "02:10"));
  EXPECT_EQ(BankLoanLine(engine, false), 0);
  EXPECT_FALSE(TakeShortLoan(engine, "10"));

  // 50 + 20 + 10 = 80; the short loan falls due at 1 + 4 = 5 and the two-year long loan at 1 + 8 =
  // 9.
  EXPECT_EQ(Cash(), "80");
  EXPECT_EQ(Loans(),
            (TextRows{{"短期贷款", "20", "5", "U1", "1", "1", "0"}, {"长期贷款", "10", "9", "U1", "1", "1", "0"}}));
  EXPECT_EQ(Journal(),
            (TextRows{{"短期贷款收现", "20", "", "收", "从银行借入20W短期贷款 ", "", "C", "20", "", "", "短期贷款"},
                      {"长期贷款收现", "10", "", "收", "从银行借入10W长期贷款", "", "C", "10", "", "", "长期贷款"}}));
  EXPECT_EQ(Count("记录费用"), "0");
}

TEST_P(OpsLoansTest, JointModeSharesOneLineAndSeparateModeKeepsTwo) {
  SetEquity("10");  // long line 3 × 10, short line 2 × 10
  rules.FinanceRules.T42短贷最大额度 = 2;
  struct Case {
    const char* mode;
    int longBefore, shortBefore, longAfter, shortAfter;  // lines before and after a short loan of 20
  };
  // 和模式 shows the joint 30 for both and the short loan lowers both to 10; 分模式 keeps long 30 and
  // short 20 apart and uses only the short one; an unknown mode gives no line and refuses the
  // loan.
  for (const Case& c : {Case{"和模式", 30, 30, 10, 10}, Case{"分模式", 30, 20, 30, 0}, Case{"混合", 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.mode);
    db().execute(QStringLiteral("delete from 贷款融资"));
    SetMode(c.mode);
    EXPECT_EQ(BankLoanLine(engine, true), c.longBefore);
    EXPECT_EQ(BankLoanLine(engine, false), c.shortBefore);
    EXPECT_EQ(TakeShortLoan(engine, "20"), c.shortBefore >= 20);
    EXPECT_EQ(BankLoanLine(engine, true), c.longAfter);
    EXPECT_EQ(BankLoanLine(engine, false), c.shortAfter);
  }
  // A long loan lowers the short line only in the joint mode.
  db().execute(QStringLiteral("delete from 贷款融资"));
  SetMode("分模式");
  // A long loan of 30 in 分模式 leaves the short headroom at 20 but the joint headroom at 0, which is
  // what 和模式 then offers.
  EXPECT_TRUE(TakeLongLoan(engine, "03:30"));
  EXPECT_EQ(ShortLoanHeadroom(engine), 20);
  EXPECT_EQ(JointLoanHeadroom(engine), 0);
  SetMode("和模式");
  EXPECT_EQ(BankLoanLine(engine, false), 0);
  EXPECT_FALSE(TakeShortLoan(engine, "10"));
}

TEST_P(OpsLoansTest, LinesRoundHalfToEvenAndGoNegative) {
  rules.FinanceRules.T41长贷最大额度 = 2.5;
  struct Case {
    const char* capital;
    const char* openLong;  // "" for none
    int line;
  };
  // With factor 2.5: 5 → 12.5 → 12 and 7 → 17.5 → 18, both to the even number; open long 20 with
  // equity 0 or −4 gives −20 and −10 − 20 = −30; an empty capital counts as 0 and 7abc as 7.
  for (const Case& c : {Case{"5", "", 12}, Case{"7", "", 18}, Case{"0", "20", -20}, Case{"-4", "20", -30},
                        Case{"", "", 0}, Case{"7abc", "", 18}}) {
    SCOPED_TRACE(std::string(c.capital) + " " + c.openLong);
    SetEquity(QString::fromUtf8(c.capital));
    db().execute(QStringLiteral("delete from 贷款融资"));
    if (*c.openLong) db().insertRow(QStringLiteral("贷款融资"), {"长期贷款", c.openLong, 9, "U1", "1", "1", "0"});
    EXPECT_EQ(LongLoanHeadroom(engine), c.line);
    EXPECT_EQ(JointLoanHeadroom(engine), c.line);
    // A long loan of 10 is granted only where the line reaches 10.
    EXPECT_EQ(TakeLongLoan(engine, "02:10"), c.line >= 10);
  }
  // Without last year's balance sheet the equity is 0.
  db().execute(QStringLiteral("delete from T资产负债表"));
  db().execute(QStringLiteral("delete from 贷款融资"));
  EXPECT_EQ(LongLoanHeadroom(engine), 0);
  // A line beyond 16 bits is refused, not wrapped; the joint line has 32 bits.
  SetEquity("20000");
  EXPECT_THROW(LongLoanHeadroom(engine), common::DbError);
  EXPECT_EQ(JointLoanHeadroom(engine), 50000);
}

TEST_P(OpsLoansTest, EquityIsLastYearsBalanceSheet) {
  UseCompany("U1", "6", "短期贷款2X");  // year 2: the balance sheet of year 1 counts
  AddBalanceSheet("U1", 0, "100", "0", "0");
  AddBalanceSheet("U1", 1, "5", "2", "3");
  AddBalanceSheet("U2", 1, "50", "0", "0");
  // Only U1's year 1 sheet counts: 5 + 2 + 3 = 10 → 30; year 0's 100 and U2's sheet are ignored.
  EXPECT_EQ(JointLoanHeadroom(engine), 30);
  EXPECT_TRUE(TakeShortLoan(engine, "20"));
  // Started at 6 and due at 6 + 4 = 10.
  EXPECT_EQ(Loans(), (TextRows{{"短期贷款", "20", "10", "U1", "6", "1", "0"}}));
}

TEST_P(OpsLoansTest, RefusedRequestsWriteNothing) {
  SetEquity("100");
  // Years outside the dialog's 2 to 5, fractions, exponent forms beyond any range, trailing text.
  for (const char* request :
       {"00:10", "02:0", "02:", "02", "", "abc:10", "02:-10", "01:10", "06:10", "2.5:10", "1e300:10", "-1e300:10",
        "1e18:10", "02:10.5", "02:1e300", "02:inf", "02:nan", "02:10x"}) {
    SCOPED_TRACE(request);
    EXPECT_FALSE(TakeLongLoan(engine, QString::fromUtf8(request)));
  }
  // Short and high loans take a plain amount; zero, negative, fractional, huge and trailing-text
  // amounts are all refused.
  for (const char* request : {"0", "", "abc", "-10", "10.5", "1e300", "10x"}) {
    SCOPED_TRACE(request);
    EXPECT_FALSE(TakeShortLoan(engine, QString::fromUtf8(request)));
    EXPECT_FALSE(TakeHighLoan(engine, QString::fromUtf8(request)));
  }
  // Nothing is written and cash stays at 50.
  EXPECT_EQ(Count("贷款融资"), "0");
  EXPECT_EQ(Count("日志"), "0");
  EXPECT_EQ(Cash(), "50");
}

TEST_P(OpsLoansTest, RepaidLoansFreeTheirLineAndHighLoansHaveAFixedLine) {
  SetEquity("10");
  db().insertRow(QStringLiteral("贷款融资"), {"短期贷款", "20", 5, "U1", "1", "1", "1"});
  db().insertRow(QStringLiteral("贷款融资"), {"长期贷款", "10", 9, "U1", "1", "1", "0"});
  db().insertRow(QStringLiteral("贷款融资"), {"短期贷款", "15", 5, "U2", "1", "1", "0"});
  EXPECT_EQ(JointLoanHeadroom(engine), 20);
  db().insertRow(QStringLiteral("贷款融资"), {"高利贷", "20", 16, "U1", "12", "1", "0"});
  db().insertRow(QStringLiteral("贷款融资"), {"高利贷", "30", 16, "U1", "12", "1", "1"});
  EXPECT_EQ(HighLoanHeadroom(engine), 40);  // 60 − the open 20, whatever the equity
  // High loans leave the joint line untouched.
  EXPECT_EQ(JointLoanHeadroom(engine), 20);
}

TEST_P(OpsLoansTest, HighLoansNeedNoEquityAndStopAtTheirFixedLine) {
  UseCompany("U1", "12", "订单交货4X");
  // At time 12, a high loan goes through with no balance sheet set up in this test; an amount of 0
  // is refused.
  EXPECT_FALSE(TakeHighLoan(engine, "0"));
  EXPECT_TRUE(TakeHighLoan(engine, "40"));
  // 30 exceeds the 20 left of the fixed line of 60.
  EXPECT_FALSE(TakeHighLoan(engine, "30"));
  EXPECT_EQ(HighLoanHeadroom(engine), 20);
  EXPECT_TRUE(TakeHighLoan(engine, "20"));
  // 50 + 40 + 20 = 110; each high loan runs from 12 to 16.
  EXPECT_EQ(Cash(), "110");
  EXPECT_EQ(Loans().front(), (common::TextRow{"高利贷", "40", "16", "U1", "12", "1", "0"}));
  EXPECT_EQ(Journal().front(),
            (common::TextRow{"高利贷", "40", "增加", "收", "从高利贷借入40W", "", "C", "40", "", "", "高利贷"}));
}

}  // namespace
