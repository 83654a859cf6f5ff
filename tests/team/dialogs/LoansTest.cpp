/*
 * Exercises the bank-loan rules and their two windows for U1. The free functions LoanAmounts,
 * RequestLongLoan and RequestShortLoan are called directly; the request functions return an empty
 * string on a grant and the refusal text otherwise. LoanLong and LoanShort are then driven through
 * their combo boxes and Command1_Click. Each TEST_P case sets the credit-line mode with SetMode
 * before asking, then reads back the 贷款融资 rows, cash, journal and operation records, to see what a
 * grant wrote or that a refusal wrote nothing.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "team/dialogs/BankLoans.h"
#include "team/dialogs/ui/LoanLong.h"
#include "team/dialogs/ui/LoanShort.h"
#include "tests/team/dialogs/MoneyFixture.h"

using common::TextRow;
using common::TextRows;
using team::ShortKind;

namespace {

// U1 at quarter counter 5 (year 2) with last year's equity 10: bank lines of 3 × 10 (long) and
// 2 × 10 (short), a high-interest line of 60.
class LoansTest : public teamtest::MoneyTest {
 protected:
  void SetUp() override {
    MoneyTest::SetUp();
    if (IsSkipped()) return;
    UseCompany("U1", "5", "长期贷款");
    AddBalanceSheet("U1", 1, "6", "3", "1");
    rules.FinanceRules.T42短贷最大额度 = 2;
  }
  // The mode is read from rules when a request is made, so setting it between calls changes the
  // next answer without any reload.
  void SetMode(const char* mode) { rules.FinanceRules.T31长贷模式 = rules::MaybeValue::Text(QString::fromUtf8(mode)); }
  TextRows Loans() {
    // Ordered by 序号 so the rows come back in the order the loans were granted.
    return db().query("select 贷款类型, 数量, 到期时间, 开始时间 from 贷款融资 where 公司 = 'U1' order by 序号");
  }
};
MERIDEX_ON_BACKENDS(LoansTest);

TEST(LoanLists, AmountsAreOneToTenTimesTheSmallestLoan) {
  // Ten amounts, the smallest times 1 to 10; 2.5 yields "2.5" and "5", so whole results carry no
  // decimals.
  EXPECT_EQ(team::LoanAmounts(10), (QStringList{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
  EXPECT_EQ(team::LoanAmounts(20).first(), "20");
  EXPECT_EQ(team::LoanAmounts(20).last(), "200");
  EXPECT_EQ(team::LoanAmounts(2.5).mid(0, 2), (QStringList{"2.5", "5"}));
}

TEST_P(LoansTest, GrantedLoansAreDueByKindAndRecorded) {
  SetMode("分模式");
  EXPECT_EQ(team::RequestLongLoan(engine, "03", "20"), "");
  EXPECT_EQ(team::RequestShortLoan(engine, ShortKind::Short, "20"), "");  // the short line exactly
  EXPECT_EQ(team::RequestShortLoan(engine, ShortKind::High, "60"), "");   // the high line exactly
  // Due times count quarters from the start 5: a three-year long loan is due at 5 + 3 × 4 = 17,
  // and short and high-interest loans at 5 + 4 = 9.
  EXPECT_EQ(Loans(),
            (TextRows{{"长期贷款", "20", "17", "5"}, {"短期贷款", "20", "9", "5"}, {"高利贷", "60", "9", "5"}}));
  // 50 opening cash plus 20 + 20 + 60 borrowed gives 150.
  EXPECT_EQ(Cash(), "150");
  EXPECT_EQ(Journal().back(),
            (TextRow{"高利贷", "60", "增加", "收", "从高利贷借入60W", "", "C", "60", "", "", "高利贷"}));
  EXPECT_EQ(Operations(), (TextRows{{"长期贷款", "20", "长期贷款：数量 20，年限 03"},
                                    {"短期贷款", "20", "短期贷款：数量 20"},
                                    {"高利贷", "60", "高利贷：数量 60"}}));
}

// A refusal writes nothing and shows the line of the credit-line mode: its own line under "分模式",
// the joint line under "和模式", nothing under any other mode.
TEST_P(LoansTest, RefusalsShowTheLineOfTheMode) {
  struct Case {
    const char* mode;
    bool longLoan;
    const char* amount;
    const char* refusal;
  };
  for (const Case& c : {
           Case{"分模式", true, "40", "贷款可用余额不足,仅剩余30"},
           Case{"分模式", false, "30", "贷款可用余额不足,仅剩余20"},
           Case{"和模式", true, "40", "贷款可用余额不足,仅剩余30"},
           Case{"和模式", false, "40", "贷款可用余额不足,仅剩余30"},
           Case{"混合", true, "10", "贷款可用余额不足,仅剩余"},
           Case{"混合", false, "10", "贷款可用余额不足,仅剩余"},
       }) {
    SCOPED_TRACE(testing::Message() << c.mode << c.longLoan);
    SetMode(c.mode);
    const QString amount = QString::fromUtf8(c.amount);
    EXPECT_EQ(c.longLoan ? team::RequestLongLoan(engine, "02", amount)
                         : team::RequestShortLoan(engine, ShortKind::Short, amount),
              QString::fromUtf8(c.refusal));
  }
  // The high-interest line of 60 is checked on its own, still under the 混合 mode the loop left, and
  // it reports its own remainder.
  EXPECT_EQ(team::RequestShortLoan(engine, ShortKind::High, "70"), "高利贷贷款可用余额不足,仅剩余60");
  // A missing term or amount is refused before any line is checked, each with its own message.
  EXPECT_EQ(team::RequestLongLoan(engine, "", "10"), "请选择需要的长贷年限！");
  EXPECT_EQ(team::RequestLongLoan(engine, "02", ""), "请选择需要的长贷数量！");
  EXPECT_EQ(team::RequestShortLoan(engine, ShortKind::High, ""), "请选择需要的短期贷款数目！");
  EXPECT_TRUE(Loans().isEmpty());
  EXPECT_TRUE(Operations().isEmpty());
  // Cash stays at the opening 50 because no request was granted.
  EXPECT_EQ(Cash(), "50");
}

TEST_P(LoansTest, TheWindowsShowTheirKindAndTheBubbleFollowsAGrantedLoan) {
  SetMode("和模式");
  team::LoanLong longWindow(ctx, rules);
  // Ten multiples of the smallest loan 10, so the tenth item is 100.
  EXPECT_EQ(longWindow.Combo3->itemText(9), "100");
  EXPECT_EQ(longWindow.Combo2->count(), 4);
  EXPECT_EQ(longWindow.Label12->text(), "贷款时间：每年年初");
  EXPECT_EQ(longWindow.Label14->text(), "财务费用：每年支付10%");
  Grab(longWindow, "LoanLong");
  longWindow.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"请选择需要的长贷年限！"});

  bubbleMessages.clear();
  longWindow.Combo2->setCurrentIndex(1);  // 03
  longWindow.Combo3->setCurrentIndex(3);  // 40
  longWindow.Command1_Click();
  // Under 和模式 the joint line is 30, so 40 is refused while 30 just below uses the line exactly.
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"贷款可用余额不足,仅剩余30"});
  longWindow.Combo3->setCurrentIndex(2);  // 30
  bubbleMessages.clear();
  longWindow.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"贷款申请成功"});
  EXPECT_EQ(bubbleMessages.bubbles, QStringList{"财务|长期贷款申请已成功"});
  // Granted at counter 5 for three years, the loan falls due at 17.
  EXPECT_EQ(Loans(), (TextRows{{"长期贷款", "30", "17", "5"}}));

  struct Case {
    const char* strLoan;
    const char* caption;
    const char* time;
    const char* interest;
  };
  for (const Case& c : {Case{"1", "短期贷款业务", "贷款时间：每季度初", "财务费用：短期贷款支付5%"},
                        Case{"2", "高利贷款业务", "贷款时间：随时", "财务费用：高利贷支付20%"}}) {
    // strLoan picks the kind, "1" a short loan and "2" a high-interest one; both offer ten amounts
    // and keep Combo1 off.
    team::LoanShort window(engine, QString::fromUtf8(c.strLoan));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(window.SSTab1->tabText(0), QString::fromUtf8(c.caption));
    EXPECT_EQ(window.Label13->text(), QString::fromUtf8(c.time));
    EXPECT_EQ(window.Label14->text(), QString::fromUtf8(c.interest));
    EXPECT_FALSE(window.Combo1->isEnabled());
    EXPECT_EQ(window.Combo2->count(), 10);
    if (*c.strLoan == '2') Grab(window, "LoanShort-high");
  }
}

}  // namespace
