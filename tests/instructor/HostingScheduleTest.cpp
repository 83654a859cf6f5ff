// The hosting plan: the timetable of every year from the base time, the two modes, saving, and a
// reopened plan that recomputes the same timetable.
#include <gtest/gtest.h>

#include "instructor/control/HostingSchedule.h"
#include "tests/instructor/ControlFixture.h"

using namespace instructor;

namespace {

// Each test starts from a game made by resetGame(6, 3); a skipped backend returns before the reset
// so it never touches the database.
class HostingScheduleTest : public testsupport::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (IsSkipped()) return;
    resetGame(6, 3);
  }
  // Builds a hosting form from the default plan of the chosen mode at base time 2024-03-01
  // 08:00:00 and fills its start times; the tests compare saved and reopened plans against this
  // result.
  HostingForm plan(bool yearEndOnly) {
    HostingForm form;
    form.hosting = true;
    form.yearEndOnly = yearEndOnly;
    form.plan = DefaultPlan(yearEndOnly);
    form.baseTime = "2024-03-01 08:00:00";
    form.timetable = TimetableRows(db(), 3);
    ComputeStartTimes(form);
    return form;
  }
  // Lists "item HH:mm:ss" for one year: mid(11) drops the 11 characters of "yyyy-MM-dd ", and rows
  // with no start time are left out.
  static QStringList scheduled(const HostingForm& form, int year) {
    QStringList times;
    for (const TimetableRow& r : form.timetable)
      if (r.year == year && !r.startTime.isEmpty()) times << r.item + " " + r.startTime.mid(11);
    return times;
  }
};
MERIDEX_ON_BACKENDS(HostingScheduleTest);

TEST_P(HostingScheduleTest, TimetableOfBothModes) {
  const HostingForm yearEnd = plan(true);
  // Rows are numbered one after another, so the last number equals the count, 102.
  EXPECT_EQ(yearEnd.timetable.size(), 102);
  EXPECT_EQ(yearEnd.timetable.back().number, 102);
  // In year-end mode year 1 starts at 08:05 and year 2 at 09:05, one hour later for each year.
  EXPECT_EQ(scheduled(yearEnd, 1), (QStringList{"参加订货会 08:05:00", "财务报表 09:00:00"}));
  EXPECT_EQ(scheduled(yearEnd, 2), (QStringList{"参加订货会 09:05:00", "财务报表 10:00:00"}));

  const HostingForm full = plan(false);
  // Full mode starts at 08:10 and spaces its items by 3 then 10 minutes each, ending at 09:00;
  // year 2 again starts one hour after year 1.
  EXPECT_EQ(scheduled(full, 1),
            (QStringList{"参加订货会 08:10:00", "广告业务 08:13:00", "产品研发1X 08:23:00", "产品研发2X 08:33:00",
                         "产品研发3X 08:43:00", "产品研发4X 08:53:00", "财务报表 09:00:00"}));
  EXPECT_EQ(scheduled(full, 2).first(), "参加订货会 09:10:00");
}

TEST_P(HostingScheduleTest, SavedPlansReopenWithTheSameTimetable) {
  for (bool yearEndOnly : {true, false}) {
    const HostingForm saved = plan(yearEndOnly);
    ASSERT_EQ(SaveHosting(ctx, saved), "");
    // The row counts follow the mode: 2 scheduled items a year for year-end only, 7 for the full
    // plan.
    EXPECT_EQ(count("业务控制"), yearEndOnly ? 6 : 21);
    EXPECT_EQ(count("业务执行时间", "序号 >= 1"), yearEndOnly ? 2 : 7);
    EXPECT_EQ(value("select 托管设置 from 规则库_重要参数"), "有");

    HostingForm reopened = LoadHosting(ctx);
    EXPECT_TRUE(reopened.hosting);
    EXPECT_EQ(reopened.yearEndOnly, yearEndOnly);
    EXPECT_EQ(reopened.baseTime, saved.baseTime);
    ComputeStartTimes(reopened);  // a recompute after reopening moves nothing
    for (int year = 1; year <= 3; ++year) EXPECT_EQ(scheduled(reopened, year), scheduled(saved, year));
  }
}

// A hosting plan is saved first, so the off save must actively clear its rows, and the first
// timetable row keeps its number with empty name and interval.
TEST_P(HostingScheduleTest, HostingOffSavesAnEmptyPlanAndNoTimetable) {
  ASSERT_EQ(SaveHosting(ctx, plan(false)), "");
  HostingForm off = plan(false);
  off.hosting = false;
  ASSERT_EQ(SaveHosting(ctx, off), "");
  EXPECT_EQ(count("业务控制"), 0);
  EXPECT_EQ(rows("select 序号, 业务名称, 时间间隔 from 业务执行时间 where 序号 = 1"),
            (common::TextRows{{"1", "", ""}}));
  EXPECT_EQ(value("select 托管设置 from 规则库_重要参数"), "无");
  EXPECT_EQ(ctx.HostingSetting, "无");
  EXPECT_FALSE(LoadHosting(ctx).hosting);

  // A base time that is no time, or minutes that are no whole number, save nothing.
  HostingForm bad = plan(true);
  // Validation runs before anything is written, so the setting stays at 无 from the off save above.
  bad.baseTime = "morgen";
  EXPECT_EQ(SaveHosting(ctx, bad), "请设置系统时间，或设置格式不正确！");
  bad = plan(true);
  bad.plan[1].minutes = "5.5";
  EXPECT_EQ(SaveHosting(ctx, bad), "财务报表的时间间隔设置不正确");
  EXPECT_EQ(value("select 托管设置 from 规则库_重要参数"), "无");
}

}  // namespace
