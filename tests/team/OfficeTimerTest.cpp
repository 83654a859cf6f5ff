// The office timer: settings every sixth tick, the pause lock, the deadline countdown driven by ticks
// from a published deadline, the empty advertising and the end of the game.
#include "team/shell/OfficeTimer.h"
#include "tests/team/TeamFixture.h"

namespace {

using team::OfficeTimer;

class Timer : public teamtest::TeamTest {
 protected:
  void SetUp() override {
    TeamTest::SetUp();
    if (IsSkipped()) return;
    db().execute("update 规则库_重要参数 set 扣分模式 = '自动'");
    ctx.PenaltyMode = "自动";
    SetStopPoint("广告业务");
  }
  void Publish(const QString& item, const QString& remaining, const QString& paused = "0") {
    db().execute("delete from 扣分执行时间");
    db().insertRow("扣分执行时间", {item, "2026-12-13 " + remaining, paused});
  }
  void SetStopPoint(const QString& step) { db().execute("update 系统参数 set 业务停止点 = ?", {step}); }
  // Ticks one second apart from `from` (ms); returns the last tick.
  OfficeTimer::Tick TickSeconds(OfficeTimer& timer, int64_t& now, int seconds) {
    OfficeTimer::Tick last;
    for (int i = 0; i < seconds; ++i) last = timer.tick(now += 1000);
    return last;
  }
  QString AdFlag(const QString& code = "U1") {
    return db().scalar("select 广告标志 from 公司业务标志信息 where 公司名称 = ?", {code});
  }
};

TEST_P(Timer, TheSettingsAreReadEverySixthTickAndTheStampEveryTick) {
  db().execute("update 规则库_重要参数 set 扣分模式 = '手动'");  // read at the sixth tick only
  OfficeTimer timer(engine, "U1");
  int64_t now = 0;
  std::vector<bool> reloaded;
  for (int i = 0; i < 12; ++i) {
    db().execute("update 公司信息 set 状态 = '' where 公司 = 'U1'");
    const OfficeTimer::Tick t = timer.tick(now += 1000);
    reloaded.push_back(t.settingsReloaded);
    EXPECT_NE(Field("状态"), "") << "tick " << i;
    EXPECT_EQ(t.countdownShown, i < 5) << "tick " << i;  // manual penalties from the sixth tick on
    EXPECT_FALSE(t.locked);
  }
  EXPECT_EQ(reloaded,
            (std::vector<bool>{false, false, false, false, false, true, false, false, false, false, false, true}));
  EXPECT_EQ(ctx.PenaltyMode, "手动");
}

TEST_P(Timer, TheCountdownFollowsThePublishedDeadlineAndResynchronisesAtTenSeconds) {
  Publish("广告提交时间", "0:01:07");
  OfficeTimer timer(engine, "U1");
  int64_t now = 0;
  timer.tick(now);
  EXPECT_EQ(timer.countdown().item(), "广告提交时间");
  EXPECT_EQ(timer.countdown().remaining(), "0:01:07");
  Publish("广告提交时间", "0:05:00");  // the instructor's clock is elsewhere: taken at 0:01:00, not before
  TickSeconds(timer, now, 6);
  EXPECT_EQ(timer.countdown().remaining(), "0:01:01");
  TickSeconds(timer, now, 1);
  EXPECT_EQ(timer.countdown().remaining(), "0:05:00");
  // A late timer does not stretch the time: 2.4 s later the time is 2 s less.
  now += 2400;
  timer.tick(now);
  EXPECT_EQ(timer.countdown().remaining(), "0:04:58");
}

TEST_P(Timer, ThePauseLocksTheOfficeAndFreezesTheCountdownUntilReleased) {
  Publish("报表提交时间", "0:00:30");
  OfficeTimer timer(engine, "U1");
  int64_t now = 0;
  timer.tick(now);
  TickSeconds(timer, now, 3);
  EXPECT_EQ(timer.countdown().remaining(), "0:00:27");
  db().execute("update 扣分执行时间 set 暂停标志 = '1', 开始时间 = '2026-12-13 0:00:20'");
  OfficeTimer::Tick t = TickSeconds(timer, now, 5);
  EXPECT_TRUE(t.locked);
  EXPECT_TRUE(t.countdownShown);
  EXPECT_EQ(timer.countdown().remaining(), "0:00:27");  // frozen
  EXPECT_FALSE(timer.countdown().running());
  db().execute("update 扣分执行时间 set 暂停标志 = '0'");
  t = TickSeconds(timer, now, 1);
  EXPECT_FALSE(t.locked);
  EXPECT_EQ(timer.countdown().remaining(), "0:00:20");  // restarted from the database's value
  EXPECT_NE(Field("状态"), "");
}

TEST_P(Timer, ASubmittedCompanyWaitsWithoutTime) {
  Publish("广告提交时间", "0:02:00");
  OfficeTimer timer(engine, "U1");
  int64_t now = 0;
  timer.tick(now);
  db().execute("update 公司业务标志信息 set 广告标志 = '1' where 公司名称 = 'U1'");
  TickSeconds(timer, now, 1);
  EXPECT_EQ(timer.countdown().item(), "网上竞单");
  EXPECT_EQ(timer.countdown().remaining(), "");
  SetStopPoint("财务报表");
  db().execute("update 公司业务标志信息 set 财务标志 = '1' where 公司名称 = 'U1'");
  TickSeconds(timer, now, 1);
  EXPECT_EQ(timer.countdown().item(), "等待指令");
  EXPECT_EQ(timer.countdown().remaining(), "");
}

TEST_P(Timer, AutomaticAdvertisingPlacesNothingOnceAndNeverOverSubmittedAdvertising) {
  Publish("自动提交广告", "0:00:02");
  OfficeTimer timer(engine, "U1");
  // The context shows U2 meanwhile: the empty advertising is U1's, the context stays U2's.
  UseCompany("U2", "1", "广告业务");
  int64_t now = 0;
  timer.tick(now);
  Publish("自动提交广告", "0:00:00");  // the instructor's countdown has run out when the team re-reads it
  TickSeconds(timer, now, 1);
  EXPECT_EQ(AdFlag(), "0");
  TickSeconds(timer, now, 1);
  EXPECT_EQ(timer.countdown().remaining(), "0:00:00");
  EXPECT_EQ(AdFlag(), "1");
  EXPECT_EQ(AdFlag("U2"), "0");
  EXPECT_EQ(ctx.CurrentCompany, "U2");
  const QString place = db().scalar("select 广告投递时间 from 公司业务标志信息 where 公司名称 = 'U1'");
  // Further ticks at 0:00:00 place nothing more; nor does the deadline running out again.
  TickSeconds(timer, now, 3);
  Publish("自动提交广告", "0:00:01");
  TickSeconds(timer, now, 3);
  EXPECT_EQ(db().scalar("select 广告投递时间 from 公司业务标志信息 where 公司名称 = 'U1'"), place);
}

TEST_P(Timer, SubmittedAdvertisingIsNeverOverwritten) {
  // U1 has placed its advertising, but the stop point is another, so its countdown runs on.
  SetStopPoint("财务报表");
  db().execute("update 公司业务标志信息 set 广告标志 = '1', 广告投递时间 = 7 where 公司名称 = 'U1'");
  Publish("自动提交广告", "0:00:01");
  OfficeTimer timer(engine, "U1");
  int64_t now = 0;
  timer.tick(now);
  TickSeconds(timer, now, 2);
  EXPECT_EQ(timer.countdown().item(), "自动提交广告");
  EXPECT_EQ(db().scalar("select 广告投递时间 from 公司业务标志信息 where 公司名称 = 'U1'"), "7");
  EXPECT_EQ(db().scalar("select count(*) from 记录费用 where 公司 = 'U1'"), "0");
}

TEST_P(Timer, TheGameEndsWhenLeaveTheGameRunsOut) {
  Publish("退出比赛", "0:00:03");
  OfficeTimer timer(engine, "U1");
  int64_t now = 0;
  EXPECT_FALSE(timer.tick(now).exitProgram);
  EXPECT_FALSE(TickSeconds(timer, now, 2).exitProgram);
  EXPECT_TRUE(TickSeconds(timer, now, 1).exitProgram);
}

TEST_P(Timer, ManualPenaltiesShowNoCountdownButKeepTheStamp) {
  db().execute("update 规则库_重要参数 set 扣分模式 = '手动'");
  ctx.PenaltyMode = "手动";
  Publish("广告提交时间", "0:00:30", "1");
  OfficeTimer timer(engine, "U1");
  const OfficeTimer::Tick t = timer.tick(0);
  EXPECT_FALSE(t.countdownShown);
  EXPECT_FALSE(t.locked);
  EXPECT_EQ(timer.countdown().item(), "");
  EXPECT_NE(Field("状态"), "");
}

TEST(CountdownHelp, TheHelpBoxTexts) {
  EXPECT_EQ(team::CountdownHelp("报表提交时间"), "    报表提交时间\n\n     时间截止后，再提交报表，将被扣分 。");
  EXPECT_EQ(team::CountdownHelp("等待指令"), "    等待指令\n\n     等待教师端，推进下一年的指令 。");
  EXPECT_EQ(team::CountdownHelp("别的"), "");
  EXPECT_EQ(team::FormatRemaining(3 * 3600 + 7), "3:00:07");
}

MERIDEX_ON_BACKENDS(Timer);

}  // namespace
