/*
 * Tests the shared routines. These turn quarter counters into a year and quarter and round by a
 * rule, given either directly or by name from the rounding rule table. They also compute the
 * position that centres a form, and provide small database helpers for loans, important
 * parameters, the selection stop flag and a company's current step. The database tests use the
 * ProgramTest fixture, whose ctx and db() work on the same game.
 */
#include <gtest/gtest.h>

#include "common/RoundByRule.h"
#include "common/Routines.h"
#include "common/TimeCounter.h"
#include "common/ui/ShowFormCentered.h"
#include "tests/support/GameDb.h"

using namespace common;

namespace {

TEST(TimeCounter, YearQuarterAndText) {
  struct Case {
    const char* t;
    int64_t year, quarter;
    const char* text;
  };
  // There are four quarters to a year, counting from 1: 5 is year 2 quarter 1, 7 is year 2 quarter
  // 3 and 12 is year 3 quarter 4. Both 0 and an empty text give year 1 quarter 0.
  for (const Case& c : {Case{"0", 1, 0, "第1年0季度"}, Case{"", 1, 0, "第1年0季度"}, Case{"1", 1, 1, "第1年1季度"},
                        Case{"4", 1, 4, "第1年4季度"}, Case{"5", 2, 1, "第2年1季度"}, Case{"7", 2, 3, "第2年3季度"},
                        Case{"12", 3, 4, "第3年4季度"}}) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(YearOfTime(QString::fromUtf8(c.t)), c.year);
    EXPECT_EQ(QuarterOfTime(QString::fromUtf8(c.t)), c.quarter);
    EXPECT_EQ(TimeToYearQuarterText(QString::fromUtf8(c.t)), QString::fromUtf8(c.text));
  }
}

TEST(RoundWithRule, EveryRuleAtHalvesAndWholes) {
  struct Case {
    double v;
    const char* rule;
    double expected;
  };
  // 四舍五入 rounds a half up toward positive infinity (2.5→3, -1.5→-1), 向下 is floor (-1.5→-2) and 向上
  // is ceiling (2.1→3). Any other rule, the empty one included, rounds halves to even (2.5→2,
  // 3.5→4, -1.5→-2). Whole numbers come back unchanged under every rule.
  const Case cases[] = {
      {2.5, "四舍五入", 3}, {2.5, "向下", 2},       {2.5, "向上", 3},      {2.5, "其他", 2},     {2.5, "", 2},
      {3.5, "", 4},         {-1.5, "四舍五入", -1}, {-1.5, "向下", -2},    {-1.5, "向上", -1},   {-1.5, "", -2},
      {2.7, "向下", 2},     {2.1, "向上", 3},       {2.49, "四舍五入", 2}, {3.0, "四舍五入", 3}, {3.0, "向下", 3},
      {3.0, "向上", 3},     {3.0, "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " " + c.rule);
    EXPECT_EQ(RoundWithRule(c.v, QString::fromUtf8(c.rule)), c.expected);
  }
}

TEST(ShowFormCentered, CentresAcrossAndSitsAboveTheMiddle) {
  // The x value is the plain centre, (1920-400)/2 = 760. The result is not clamped to the screen.
  EXPECT_EQ(CenteredPosition(QSize(1920, 1080), QSize(400, 300)), QPoint(760, 373));  // (1080-300-33.3)/2
  EXPECT_LT(CenteredPosition(QSize(1024, 768), QSize(400, 900)).y(), 0);              // taller than the screen
}

class RoutinesTest : public testsupport::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
  }
};
MERIDEX_ON_BACKENDS(RoutinesTest);

TEST_P(RoutinesTest, RoundByRuleReadsTheNamedColumn) {
  db().execute("delete from 规则库_取整");
  // One row gives each named column its rule. 贴现利息 then rounds halves to even (2.5→2, 3.5→4), the
  // behaviour expected of a rule the rounding does not know.
  db().insertRow("规则库_取整", {"向下", "向上", "四舍五入", "向下", "向上", "四舍五入", "不明"});
  EXPECT_EQ(RoundByRule(ctx, 2.5, "违约罚款"), 2);
  EXPECT_EQ(RoundByRule(ctx, 2.5, "库存拍卖"), 3);
  EXPECT_EQ(RoundByRule(ctx, 2.5, "应交税费"), 3);
  EXPECT_EQ(RoundByRule(ctx, -1.5, "应交税费"), -1);
  EXPECT_EQ(RoundByRule(ctx, -1.5, "长贷利息"), -2);
  EXPECT_EQ(RoundByRule(ctx, 2.1, "短贷利息"), 3);
  EXPECT_EQ(RoundByRule(ctx, 2.5, "贴现利息"), 2);
  EXPECT_EQ(RoundByRule(ctx, 3.5, "贴现利息"), 4);
  // Results must fit a signed 16-bit value, -32768..32767. The bounds themselves pass, and
  // rounding past either bound throws DbError.
  EXPECT_EQ(RoundByRule(ctx, 32767, "违约罚款"), 32767);
  EXPECT_EQ(RoundByRule(ctx, -32768.4, "应交税费"), -32768);
  EXPECT_THROW(RoundByRule(ctx, -32768.4, "违约罚款"), DbError);  // down to -32769: no 16-bit value
  EXPECT_THROW(RoundByRule(ctx, 32767.5, "库存拍卖"), DbError);   // 32768 is no 16-bit value
  // A name that is not a column of the rule table, including text shaped like more SQL, is refused
  // with DbError instead of being run.
  EXPECT_THROW(RoundByRule(ctx, 2.5, "现金"), DbError);           // not a rounding rule
  EXPECT_THROW(RoundByRule(ctx, 2.5, "1 from 公司信息; --"), DbError);
}

TEST_P(RoutinesTest, RoundByRuleOfZeroReadsNothing) {
  db().execute("drop table 规则库_取整");
  // A zero value returns 0 before the table is read, so it works with the table dropped and with
  // any column name. Any other value needs the table and throws.
  EXPECT_EQ(RoundByRule(ctx, 0, "长贷利息"), 0);
  EXPECT_EQ(RoundByRule(ctx, 0, "no such column"), 0);
  EXPECT_THROW(RoundByRule(ctx, 1.5, "长贷利息"), DbError);
}

TEST_P(RoutinesTest, RoundByRuleWithoutItsRowIsAnError) {
  // An empty table gives no row to read the rule from. That is a DbError, not a fall-back to some
  // default rule.
  db().execute("delete from 规则库_取整");
  EXPECT_THROW(RoundByRule(ctx, 1.5, "长贷利息"), DbError);
}

TEST_P(RoutinesTest, AddLoanRecordStoresTheSevenValuesInOrder) {
  // The seven text arguments are stored in 贷款类型, 数量, 到期时间, 公司, 开始时间, 放出标志 and 偿还标志, in that order.
  AddLoanRecord(ctx, "长期贷款", "20", "17", "U1", "0", "1", "0");
  EXPECT_EQ(
      db().query(
          "select 贷款类型, 数量, 到期时间, 公司, 开始时间, 放出标志, 偿还标志 from 贷款融资 where 到期时间 = 17"),
      (TextRows{{"长期贷款", "20", "17", "U1", "0", "1", "0"}}));
}

TEST_P(RoutinesTest, ImportantParamSelectionStopAndCompanyPosition) {
  // Values are looked up by parameter name in 规则库_重要参数. A name that is not a parameter throws, and
  // once the table is emptied a known name reads as empty text.
  EXPECT_EQ(GetImportantParam(ctx, "企业数量"), "6");
  EXPECT_EQ(GetImportantParam(ctx, "违约扣款率"), "25");
  EXPECT_EQ(GetImportantParam(ctx, "贴现方式"), "单笔贴现");
  EXPECT_THROW(GetImportantParam(ctx, "企业数量 from 公司信息 --"), DbError);
  db().execute("delete from 规则库_重要参数");
  EXPECT_EQ(GetImportantParam(ctx, "企业数量"), "");

  // A row with 停止指令 '0' alone does not stop selection. After two rows with '1' are added, it does.
  EXPECT_FALSE(IsSelectionStopped(ctx));
  db().insertRow("市场竞单辅助", {"0", 1});
  EXPECT_FALSE(IsSelectionStopped(ctx));
  db().insertRow("市场竞单辅助", {"1", 2});
  db().insertRow("市场竞单辅助", {"1", 3});
  EXPECT_TRUE(IsSelectionStopped(ctx));

  // S1 is a company of the standard game at step 广告业务 and time 1. A company that does not exist
  // gives an empty step.
  EXPECT_EQ(GetCompanyBusiness(ctx, "S1"), "广告业务");
  EXPECT_EQ(GetCompanyTime(ctx, "S1"), "1");
  EXPECT_EQ(GetCompanyBusiness(ctx, "U9"), "");
}

}  // namespace
