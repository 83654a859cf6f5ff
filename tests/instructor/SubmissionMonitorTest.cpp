// The submission monitor's figures, the stop point and the manual penalties.
#include <gtest/gtest.h>

#include "instructor/control/SubmissionMonitor.h"
#include "tests/instructor/ControlFixture.h"

using namespace instructor;

namespace {

class SubmissionMonitorTest : public testsupport::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (IsSkipped()) return;
    // Ten companies over three years; the current year is set to 2 so that the year-2 charges and
    // penalties count and the year-1 ones are left out.
    resetGame(10, 3);
    ctx.CurrentYear = "2";
  }
};
MERIDEX_ON_BACKENDS(SubmissionMonitorTest);

TEST_P(SubmissionMonitorTest, FiguresOfTheYear) {
  setFlag("广告标志", "1", "U1");
  setFlag("财务标志", "1", "U1");
  setFlag("财务标志", "1", "U2");
  addExpense("U1", 2, "其他", 10, "强行平账收费");  // forced this year
  addExpense("U2", 1, "其他", 10, "强行平账收费");  // last year's does not count
  for (int i = 0; i < 3; ++i) addPenalty("U3", "2", "报表超时", 2);
  addPenalty("U3", "2", "报表错误", 5);
  addPenalty("U3", "2", "广告超时", 4);
  addPenalty("U3", "1", "报表超时", 100);  // last year
  // Period 7 is shown as 第2年3季度. U1's status stamp makes it the only company shown online; U3
  // shows N.
  db().execute(
      "update 公司信息 set 状态 = '2026-12-12 10:00:00', 当前时间 = '7', 当前业务 = '财务报表' where 公司名称 = 'U1'");

  const QVector<MonitorRow> monitor = ReadSubmissionMonitor(ctx);
  ASSERT_EQ(monitor.size(), 10);
  QStringList order;
  for (const MonitorRow& r : monitor) order << r.company;
  EXPECT_EQ(order, (QStringList{"U1", "U2", "U3", "U4", "U5", "U6", "U7", "U8", "U9", "U10"}));
  const auto line = [&](int i) {
    const MonitorRow& r = monitor[i];
    return QStringList{r.company, r.advertising, r.statements, r.position, r.adPenalty, r.reportPenalty, r.online};
  };
  // U1 shows √√ because it has its statements flag and a forced balancing charge in this year. U2
  // shows a single √ because its charge is from year 1. Penalties of zero appear as blank cells.
  EXPECT_EQ(line(0), (QStringList{"U1", "√", "√√", "第2年3季度  财务报表", "", "", "√"}));
  EXPECT_EQ(line(1).mid(0, 3), (QStringList{"U2", "N", "√"}));
  EXPECT_EQ(line(2).mid(4), (QStringList{"4", "11", "N"}));
}

TEST_P(SubmissionMonitorTest, StopPoint) {
  SetStopPoint(db(), "财务报表");
  EXPECT_EQ(ReadStopPoint(db()), "财务报表");
  SetStopPoint(db(), "广告业务");
  // The stop point is checked both through ReadStopPoint and directly in the 业务停止点 column of 系统参数.
  EXPECT_EQ(value("select 业务停止点 from 系统参数"), "广告业务");
}

TEST_P(SubmissionMonitorTest, ManualPenalties) {
  // The points per minute of lateness: 1 for advertising and 2 for statements.
  book.ScoreRules.T21广告延时扣分 = 1.0;
  book.ScoreRules.T22报表延时扣分 = 2.0;
  struct Case {
    const char *company, *item, *minutes, *answer;
  };
  for (const Case& c :
       {Case{"", "广告业务", "3", "请选择要扣分的公司"}, Case{"U4", "", "3", "请选择业务"},
        Case{"U4", "广告业务", "0", "添写超时分钟数不合法"}, Case{"U4", "广告业务", "-2", "添写超时分钟数不合法"},
        Case{"U4", "财务报表", "abc", "添写超时分钟数不合法"}})
    EXPECT_EQ(BookManualPenalty(ctx, book.ScoreRules, c.company, c.item, c.minutes), QString::fromUtf8(c.answer))
        << c.minutes;
  EXPECT_EQ(count("记录罚分"), 0);

  // 2.5 minutes × 2.0 points = 5.
  EXPECT_EQ(ManualPenaltyPoints(book.ScoreRules, "财务报表", "2.5"), 5);
  EXPECT_EQ(BookManualPenalty(ctx, book.ScoreRules, "U4", "广告业务", "3"), "");
  EXPECT_EQ(BookManualPenalty(ctx, book.ScoreRules, "U5", "财务报表", "2.5"), "");
  // The item names are stored as penalty names: 广告业务 becomes 广告超时 and 财务报表 becomes 报表超时. Points
  // are kept beside the minutes: 3 × 1.0 = 3 for U4, and 5 for 2.5 minutes for U5.
  EXPECT_EQ(rows("select 公司, 年度, 超时项目, 分数, count from 记录罚分 order by 序号"),
            (common::TextRows{{"U4", "2", "广告超时", "3", "3"}, {"U5", "2", "报表超时", "5", "2.5"}}));
}

}  // namespace
