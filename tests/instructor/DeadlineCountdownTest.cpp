// The deadline countdown: the items of each stop point, the row published every tick, the penalties
// of the last minutes and the disqualification, pause and resume, and the settings of the minutes.
#include <gtest/gtest.h>

#include "instructor/control/DeadlineCountdown.h"
#include "tests/instructor/ControlFixture.h"

using namespace instructor;

namespace {

const QDate kToday(2026, 12, 12);

class DeadlineCountdownTest : public testsupport::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (IsSkipped()) return;
    resetGame(6, 3);
    ctx.CurrentYear = "2";
    book.ScoreRules.T22报表延时扣分 = 2.0;
    setFlag("财务标志", "1");
    countdown = std::make_unique<DeadlineCountdown>(ctx, book.ScoreRules);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) countdown->tick(kToday);
  }
  // The published row: item, time, pause flag; empty when there is none.
  common::TextRows published() { return rows("select 扣分业务, 开始时间, 暂停标志 from 扣分执行时间"); }
  common::TextRow shown() { return {countdown->item(), countdown->remainingText()}; }
  void setMinutes(const QStringList& minutes) {
    QVector<PenaltyIntervalRow> r = LoadPenaltyIntervals(db());
    for (int i = 0; i < r.size(); ++i) r[i].minutes = minutes[i];
    ASSERT_EQ(SavePenaltyIntervals(db(), r), "");
  }

  std::unique_ptr<DeadlineCountdown> countdown;
};
MERIDEX_ON_BACKENDS(DeadlineCountdownTest);

TEST_P(DeadlineCountdownTest, AdvertisingItemsRunOneAfterTheOtherWithoutPenalties) {
  db().execute("update 系统参数 set 业务停止点 = '广告业务'");
  setFlag("财务标志", "0");
  countdown->start();
  EXPECT_EQ(published(), common::TextRows{});
  ticks(1);
  EXPECT_EQ(shown(), (common::TextRow{"广告提交时间", "0:05:00"}));
  EXPECT_EQ(published(), (common::TextRows{{"广告提交时间", "2026-12-12 0:05:00", "0"}}));
  ticks(1);
  EXPECT_EQ(published(), (common::TextRows{{"广告提交时间", "2026-12-12 0:04:59", "0"}}));
  ticks(299);
  EXPECT_EQ(shown(), (common::TextRow{"广告提交时间", "0:00:00"}));
  ticks(1);
  EXPECT_EQ(shown(), (common::TextRow{"自动提交广告", "0:05:00"}));
  EXPECT_EQ(published(), (common::TextRows{{"自动提交广告", "2026-12-12 0:05:00", "0"}}));
  ticks(299);
  EXPECT_EQ(countdown->state(), DeadlineCountdown::State::Running);
  ticks(1);  // 0:00:00 of the last item: idle, the row gone
  EXPECT_EQ(countdown->state(), DeadlineCountdown::State::Idle);
  EXPECT_EQ(shown(), (common::TextRow{"", ""}));
  EXPECT_EQ(published(), common::TextRows{});
  EXPECT_EQ(count("记录罚分"), 0);
}

TEST_P(DeadlineCountdownTest, LateStatementsArePenalisedEachMinuteAndDisqualifiedAtTheEnd) {
  db().execute("update 系统参数 set 业务停止点 = '财务报表'");
  setMinutes({"5", "5", "1", "5"});
  setFlag("财务标志", "0", "U3");
  setFlag("财务标志", "0", "U4");
  countdown->start();
  ticks(61);  // 报表提交时间 from 0:01:00 to 0:00:00
  EXPECT_EQ(shown(), (common::TextRow{"报表提交时间", "0:00:00"}));
  EXPECT_EQ(count("记录罚分"), 0);
  ticks(1);
  EXPECT_EQ(shown(), (common::TextRow{"退出比赛", "0:05:00"}));
  ticks(120);  // 0:03:00: two minutes booked
  EXPECT_EQ(count("记录罚分", "公司 = 'U4'"), 2);
  setFlag("财务标志", "1", "U4");  // U4 submits
  ticks(180);
  EXPECT_EQ(shown(), (common::TextRow{"退出比赛", "0:00:00"}));
  EXPECT_EQ(rows("select 公司, 年度, 超时项目, 分数, count from 记录罚分 where 公司 = 'U3'"),
            common::TextRows(5, {"U3", "2", "报表超时", "2", "1"}));
  EXPECT_EQ(count("记录罚分", "公司 = 'U4'"), 2);
  EXPECT_EQ(count("记录罚分"), 7);
  EXPECT_EQ(rows("select 公司 from 记录取消比赛资格 where 比赛资格 = '1'"), (common::TextRows{{"U3"}}));
  ticks(1);
  EXPECT_EQ(countdown->state(), DeadlineCountdown::State::Idle);
  EXPECT_EQ(published(), common::TextRows{});
}

TEST_P(DeadlineCountdownTest, PauseFreezesTheRowAndResumeGoesOnFromIt) {
  db().execute("update 系统参数 set 业务停止点 = '广告业务'");
  countdown->start();
  ticks(2);
  countdown->togglePause();
  EXPECT_EQ(countdown->state(), DeadlineCountdown::State::Paused);
  ticks(5);
  EXPECT_EQ(published(), (common::TextRows{{"广告提交时间", "2026-12-12 0:04:59", "1"}}));
  countdown->togglePause();
  ticks(1);
  EXPECT_EQ(published(), (common::TextRows{{"广告提交时间", "2026-12-12 0:04:58", "0"}}));
  countdown->togglePause();
  countdown->stop();  // stopping while paused
  EXPECT_EQ(countdown->state(), DeadlineCountdown::State::Idle);
  EXPECT_EQ(published(), common::TextRows{});
  countdown->togglePause();  // an idle countdown has nothing to pause
  EXPECT_EQ(countdown->state(), DeadlineCountdown::State::Idle);
}

TEST_P(DeadlineCountdownTest, MinutesSettings) {
  // An empty table: the defaults, shown and used.
  QStringList shownMinutes;
  for (const PenaltyIntervalRow& r : LoadPenaltyIntervals(db())) shownMinutes << r.item + ":" + r.minutes;
  EXPECT_EQ(shownMinutes, (QStringList{"广告提交时间:5", "自动提交广告:5", "报表提交时间:45", "退出比赛:5"}));
  EXPECT_EQ(EffectiveMinutes(db(), kReportSubmitItem), 45);

  // Whole minutes of at least one only; a refusal saves nothing.
  for (const char* bad : {"0", "-2", "abc", "", "1.5"}) {
    QVector<PenaltyIntervalRow> r = LoadPenaltyIntervals(db());
    r[1].minutes = QString::fromUtf8(bad);
    EXPECT_EQ(SavePenaltyIntervals(db(), r), "自动提交广告业务的时间间隔设置不正确") << bad;
    EXPECT_EQ(count("扣分时间设置"), 0) << bad;
  }
  setMinutes({"1", "2", "1500", "3"});
  EXPECT_EQ(rows("select 序号, 业务名称, 时间间隔 from 扣分时间设置 order by 序号"),
            (common::TextRows{{"1", "广告提交时间", "1"},
                              {"2", "自动提交广告", "2"},
                              {"3", "报表提交时间", "1500"},
                              {"4", "退出比赛", "3"}}));
  // A remaining time is a time of day: 1500 minutes run as one hour.
  db().execute("update 系统参数 set 业务停止点 = '财务报表'");
  countdown->start();
  ticks(1);
  EXPECT_EQ(shown(), (common::TextRow{"报表提交时间", "1:00:00"}));
  // A stored value the settings window would refuse runs the default.
  db().execute("update 扣分时间设置 set 时间间隔 = '0' where 业务名称 = '退出比赛'");
  EXPECT_EQ(EffectiveMinutes(db(), kExitItem), 5);
  db().execute("update 扣分时间设置 set 时间间隔 = '1440' where 业务名称 = '退出比赛'");
  EXPECT_EQ(EffectiveMinutes(db(), kExitItem), 5);
  EXPECT_EQ(CountdownText(36000 + 59), "10:00:59");
}

}  // namespace
