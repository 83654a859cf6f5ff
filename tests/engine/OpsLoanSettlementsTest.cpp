/*
 * Tests the settlement calls that repay loans and pay interest, tax and the management fee; each
 * takes cash from the company and writes a journal row and an expense row. Loans go straight into
 * 贷款融资 with AddLoan, and SetRounding picks the rounding rule for a kind of interest before the
 * settlement runs. The cases check that only loans of the right kind, company and due time are
 * repaid and flagged, and that interest is rounded loan by loan. The rules seen here: 向上 rounds
 * up, 向下 rounds down, 四舍五入 rounds half up, and any other rule rounds half to even.
 */
#include <gtest/gtest.h>

#include "common/Database.h"
#include "engine/Settlements.h"
#include "tests/engine/OpsBookingsFixture.h"

using common::TextRow;
using common::TextRows;

namespace {

class OpsLoanSettlementsTest : public testsupport::OpsBookingsTest {
 protected:
  // Inserts a loan with start time 1 and issued flag 1; repaid defaults to 0, so the loan is open.
  void AddLoan(const char* type, const char* amount, int due, const char* repaid = "0",
               const QString& company = QStringLiteral("U1")) {
    db().insertRow(QStringLiteral("贷款融资"), {type, amount, due, company, "1", "1", repaid});
  }
  // Amount and 偿还标志 of every loan, in insertion order.
  TextRows RepaidFlags() { return db().query(QStringLiteral("select 数量, 偿还标志 from 贷款融资 order by 序号")); }
};
MERIDEX_ON_BACKENDS(OpsLoanSettlementsTest);

TEST_P(OpsLoanSettlementsTest, ShortAndHighLoansRepayPrincipalAndInterestByEachRoundingRule) {
  struct Case {
    const char* type;
    const char* amount;
    double rate;
    const char* rule;
    const char* interest;
    const char* total;
  };
  // Interest is amount × rate%: 20 × 6% = 1.2 gives 2 up and 1 down or rounded; 30 × 5% = 1.5 and
  // 50 × 5% = 2.5 both give 2 by the other rule (half to even); 30 × 15% = 4.5 gives 4 down and 5
  // half up.
  const Case cases[] = {
      {"短期贷款", "20", 5, "向上", "1", "21"},     {"短期贷款", "20", 6, "向上", "2", "22"},
      {"短期贷款", "20", 6, "向下", "1", "21"},     {"短期贷款", "20", 6, "四舍五入", "1", "21"},
      {"短期贷款", "30", 5, "四舍五入", "2", "32"}, {"短期贷款", "30", 5, "其他", "2", "32"},
      {"短期贷款", "50", 5, "其他", "2", "52"},     {"高利贷", "20", 20, "向上", "4", "24"},
      {"高利贷", "30", 15, "向下", "4", "34"},      {"高利贷", "30", 15, "四舍五入", "5", "35"},
  };
  for (const Case& c : cases) {
    const bool shortLoan = QString::fromUtf8(c.type) == QStringLiteral("短期贷款");
    SCOPED_TRACE(std::string(c.type) + " " + c.amount + " " + std::to_string(c.rate) + " " + c.rule);
    for (const char* table : {"贷款融资", "日志", "记录费用"}) db().execute(QStringLiteral("delete from ") + table);
    SetCash(100);
    rules.FinanceRules.T61短贷息率 = shortLoan ? c.rate : 5;  // the other kind pays 40 + 2
    rules.FinanceRules.T63高贷息率 = shortLoan ? 5 : c.rate;
    SetRounding(shortLoan ? QStringLiteral("短贷利息") : QStringLiteral("高贷利息"), QString::fromUtf8(c.rule));
    // The one loan of its kind due at 5; the next one falls due at 6.
    AddLoan(c.type, c.amount, 5);
    AddLoan(c.type, "40", 6);                             // due a quarter later
    AddLoan(shortLoan ? "高利贷" : "短期贷款", "40", 5);  // the other kind
    UseCompany("U1", "5", "长期贷款");
    RepayDueShortLoans(engine, 5);
    // Both settlements run, so the other kind's 40 due at 5 also pays 40 + 2; the short loan's
    // journal row comes first.
    RepayDueHighLoans(engine, 5);

    const QString total = QString::fromUtf8(c.total);
    EXPECT_EQ(Cash(), QString::number(100 - total.toInt() - 42));
    const QString loanType = shortLoan ? QStringLiteral("短贷还本付息") : QStringLiteral("高利贷还本付息");
    const QString summary =
        QStringLiteral("支付") + total + (shortLoan ? QStringLiteral("W短贷本息") : QStringLiteral("W高利贷本息"));
    const TextRows journal = Journal();
    ASSERT_EQ(journal.size(), 2);
    EXPECT_EQ(journal[shortLoan ? 0 : 1],
              (TextRow{loanType, total, "", "付", summary, "", "C", total, c.amount, c.interest, "短期贷款"}));
    const QString expense = shortLoan ? QStringLiteral("短贷利息") : QStringLiteral("高利贷利息");
    EXPECT_EQ(Expenses()[shortLoan ? 0 : 1], (TextRow{"2", "1", expense, c.interest, expense, "5"}));
    // The loan due at 6 stays open; both loans due at 5 are flagged repaid.
    EXPECT_EQ(RepaidFlags(), (TextRows{{c.amount, "1"}, {"40", "0"}, {"40", "1"}}));
  }
}

TEST_P(OpsLoanSettlementsTest, AdvertisingStepPaysTaxInterestOfEveryLongLoanAndThePrincipalDueNow) {
  UseCompany("U1", "9", "广告业务");  // year 3, quarter 1
  AddCompany("U2", 50);
  SetCash(200);
  // The tax paid is 3, from the year 2 sheet; year 1's 7 is ignored.
  AddBalanceSheet("U1", 2, "50", "0", "0", "3");
  AddBalanceSheet("U1", 1, "50", "0", "0", "7");
  AddLoan("长期贷款", "40", 9);
  AddLoan("长期贷款", "60", 13);
  AddLoan("长期贷款", "20", 5, "1");  // repaid before: no interest
  AddLoan("长期贷款", "30", 9, "0", "U2");
  PayIncomeTax(engine);
  // Interest on U1's two open long loans: 40 → 4 and 60 → 6; the repaid 20 and U2's 30 pay none.
  PayLongLoanInterest(engine);
  // Only the loan due at 9 has its principal paid; the one due at 13 stays open.
  RepayDueLongLoans(engine);

  // The journal names each loan by its 序号, the 40 and the 60 being the first two inserted.
  const QString first = db().scalar("select min(序号) from 贷款融资");
  const QString second = QString::number(first.toInt() + 1);
  EXPECT_EQ(Cash(), "147");  // 200 − 3 − 4 − 6 − 40
  EXPECT_EQ(
      Journal(),
      (TextRows{{"支付应付税", "3", "", "付", "支付3W应付税", "", "C", "3", "", "", "广告业务"},
                {"支付长贷利息", "4", first, "付", "支付4W长贷付息", "", "C", "4", "", "", "广告业务"},
                {"支付长贷利息", "6", second, "付", "支付6W长贷付息", "", "C", "6", "", "", "广告业务"},
                {"支付到期长贷", "40", first, "付", "支付40W到期长贷贷款本金", "", "C", "40", "", "", "广告业务"}}));
  EXPECT_EQ(Expenses(), (TextRows{{"3", "1", "应付税金", "3", "应付税金", "9"},
                                  {"3", "1", "长贷利息", "4", "长贷利息", "9"},
                                  {"3", "1", "长贷利息", "6", "长贷利息", "9"}}));
  EXPECT_EQ(RepaidFlags(), (TextRows{{"40", "1"}, {"60", "0"}, {"20", "1"}, {"30", "0"}}));
  EXPECT_EQ(Cash("U2"), "50");
}

TEST_P(OpsLoanSettlementsTest, InterestIsRoundedPerLoanByTheLongLoanRule) {
  rules.FinanceRules.T61长贷息率 = 5;
  AddLoan("长期贷款", "10", 17);
  AddLoan("长期贷款", "30", 21);
  // 0.5 + 1.5 gives 1 + 2 = 3 up, 0 + 1 = 1 down, 1 + 2 = 3 half up and 0 + 2 = 2 half to even,
  // leaving 47, 49, 47 and 48 of 50.
  const std::pair<const char*, const char*> cases[] = {
      {"向上", "47"}, {"向下", "49"}, {"四舍五入", "47"}, {"其他", "48"}};
  for (const auto& [rule, cash] : cases) {
    SCOPED_TRACE(rule);
    SetCash(50);
    SetRounding(QStringLiteral("长贷利息"), QString::fromUtf8(rule));
    PayLongLoanInterest(engine);  // 0.5 and 1.5, each rounded by itself
    EXPECT_EQ(Cash(), cash);
  }
}

TEST_P(OpsLoanSettlementsTest, ZeroTaxStillBooksItsThreeRows) {
  PayIncomeTax(engine);  // no balance sheet of year 0
  EXPECT_EQ(Cash(), "50");
  EXPECT_EQ(Expenses(), (TextRows{{"1", "1", "应付税金", "0", "应付税金", "1"}}));
  EXPECT_EQ(Journal(), (TextRows{{"支付应付税", "0", "", "付", "支付0W应付税", "", "C", "0", "", "", "广告业务"}}));
}

TEST_P(OpsLoanSettlementsTest, NothingDueWritesNothing) {
  AddLoan("短期贷款", "20", 6);
  // The high loan is due at 4 and the short one at 6, so neither is repaid at 5.
  AddLoan("高利贷", "20", 4);
  RepayDueShortLoans(engine, 5);
  RepayDueHighLoans(engine, 5);
  // U1 has no long loan, so neither the principal nor the interest call writes anything.
  RepayDueLongLoans(engine);
  PayLongLoanInterest(engine);
  EXPECT_EQ(Cash(), "50");
  EXPECT_EQ(Count("日志"), "0");
  EXPECT_EQ(Count("记录费用"), "0");
}

TEST_P(OpsLoanSettlementsTest, ManagementFeeNamesTheQuarter) {
  // Time 7 is quarter 3 of year 2, which the summary names as 第2年3季度.
  UseCompany("U1", "7", "产品研发3X");
  PayManagementFee(engine);
  // The fee is read from T4管理费用 at each call: 1 first, then 1.5, so 50 − 1 − 1.5 = 47.5.
  rules.KeyParameters.T4管理费用 = 1.5;
  UseCompany("U1", "8", "产品研发4X");
  PayManagementFee(engine);
  EXPECT_EQ(Cash(), "47.5");
  EXPECT_EQ(Journal(),
            (TextRows{{"支付管理费及其他", "1", "", "付", "支付第2年3季度管理费用1W", "", "C", "1", "", "", "产品研发"},
                      {"支付管理费及其他", "1.5", "", "付", "支付第2年4季度管理费用1.5W", "", "C", "1.5", "", "",
                       "产品研发"}}));
  EXPECT_EQ(Expenses(),
            (TextRows{{"2", "3", "管理费用", "1", "管理费用", "7"}, {"2", "4", "管理费用", "1.5", "管理费用", "8"}}));
}

}  // namespace
