#include <gtest/gtest.h>

#include "statements/IncomeTax.h"
#include "statements/StatementFlags.h"
#include "tests/statements/StatementsFixture.h"

using namespace statements;

namespace {

class IncomeTaxTest : public statementstest::StatementsTest {
 protected:
  void SetUp() override {
    StatementsTest::SetUp();
    if (IsSkipped()) return;
    // Share capital 60, opening retained profit 11 and net profit 3: a base of 74; rate 25 %.
    ctx.db().insertRow("公司信息",
                       {"U1", "U1", "", "60", "1", "广告业务", "", "", "", "", "", "", "", "", "", "", "60", ""});
    ctx.db().insertRow("T资产负债表", {"U1", "0", "", "", "", "", "", "", "", "", "", "", "", "", "", "60", "11", "3"});
    ctx.db().execute("update 规则库_重要参数 set 所得税率=25");
  }
  void setRounding(const QString& rule) { ctx.db().execute("update 规则库_取整 set 应交税费=?", {rule}); }
};
MERIDEX_ON_BACKENDS(IncomeTaxTest);

TEST_P(IncomeTaxTest, TaxFallsOnProfitOnceEquityIsBackAtItsBase) {
  struct Case {
    double capital, openingEquity, profit;
    int halfUp, down, up;
  };
  const Case cases[] = {
      {60, 80, 10, 3, 2, 3},    // above the base: taxable 10, raw 2.5
      {60, 74, 10, 3, 2, 3},    // at the base
      {60, 70, 10, 2, 1, 2},    // 4 below: taxable 6, raw 1.5
      {60, 70, 3, 0, 0, 0},     // taxable −1
      {60, 80, 0, 0, 0, 0},     // no profit
      {60, 80, -5, 0, 0, 0},    // a loss
      {70, 80, 10, 2, 1, 2},    // capital raised by 10: base 84, taxable 6
      {60, 80, 10.4, 3, 2, 3},  // raw 2.6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "capital " << c.capital << ", equity " << c.openingEquity << ", profit "
                                    << c.profit);
    ctx.db().execute("update 公司信息 set 股本=? where 公司='U1'", {QString::number(c.capital)});
    const std::pair<const char*, int> rules[] = {{"四舍五入", c.halfUp}, {"向下", c.down}, {"向上", c.up}};
    for (const auto& [rule, tax] : rules) {
      setRounding(QString::fromUtf8(rule));
      EXPECT_EQ(ComputeIncomeTax(ctx, "U1", c.openingEquity, c.profit), tax) << rule;
    }
  }
  // The statement cells are passed as text.
  setRounding("四舍五入");
  EXPECT_EQ(ComputeIncomeTax(ctx, "U1", QStringLiteral("80"), QStringLiteral("10")), 3);
  EXPECT_EQ(ComputeIncomeTax(ctx, "U1", QStringLiteral(""), QStringLiteral("")), 0);
}

// A tax beyond the 16-bit range is refused, never wrapped; a company without rows has a base of 0.
TEST_P(IncomeTaxTest, OutOfRangeTaxIsRefusedAndMissingRowsReadZero) {
  EXPECT_THROW(ComputeIncomeTax(ctx, "U1", 200000, 200000), common::DbError);
  EXPECT_EQ(ComputeIncomeTax(ctx, "U1", 200000, 131068), 32767);
  EXPECT_EQ(ComputeIncomeTax(ctx, "U9", 0, 8), 2);
  EXPECT_EQ(ComputeIncomeTax(ctx, "U9", -4, 8), 1);
}

TEST_P(IncomeTaxTest, SubmissionFlags) {
  common::Database& d = ctx.db();
  d.insertRow("公司业务标志信息", {"U1", "0", "0", 1, "0"});
  d.insertRow("公司业务标志信息", {"U2", "1", "1", 2, "0"});
  d.execute("update 系统参数 set 年度业务点='2'");
  ctx.CurrentCompany = "U1";
  ctx.CurrentTime = "5";  // year 2, as the instructor's
  EXPECT_FALSE(IsReportDone(ctx, "U1"));
  EXPECT_TRUE(IsReportDone(ctx, "U2"));  // submitted
  ctx.CurrentTime = "9";                 // the company already moved into year 3
  EXPECT_TRUE(IsReportDone(ctx, "U1"));
  ctx.CurrentTime = "4";  // the instructor is ahead
  EXPECT_TRUE(IsReportDone(ctx, "U1"));

  EXPECT_FALSE(IsAdDone(d, "U1"));
  EXPECT_TRUE(IsAdDone(d, "U2"));
  EXPECT_FALSE(IsAdDone(d, "U7"));  // no flag row
}

}  // namespace
