// The order selection across real programs: the instructor's driver (release control and turn
// server) and six team drivers (each company's seat), every one on its own timer and its own
// connection, hand out a year's orders on one game database. No order goes twice, no company takes
// more than its picks, and nobody meets a locked database.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <iostream>
#include <memory>
#include <vector>

#include "common/Numbers.h"
#include "scenario/ScenarioPlayer.h"
#include "selection/Planner.h"
#include "tests/scenarios/DriverProcesses.h"
#include "tests/support/GameDb.h"

namespace {

constexpr int kCompanies = 6;
constexpr int kDriverSeconds = 60;

class SelectionProcessesTest : public testsupport::BackendTest {
 protected:
  // A class of six companies at the start of year 1.
  void ResetGame() {
    scenario::CoachSeat coach(game().connect());
    try {
      scenario::ResetClass(coach, kCompanies);
    } catch (const scenario::ScenarioFailure& failure) {
      FAIL() << failure.what();
    }
  }
  // The game as the drivers name it (DriverDatabase.h).
  QString GameSpec() {
    return GetParam() == common::Backend::Sqlite ? game().settings().sqliteFile
                                                 : QStringLiteral("postgres:") + game().settings().database;
  }
};
MERIDEX_ON_BACKENDS(SelectionProcessesTest);

TEST_P(SelectionProcessesTest, SixSeatsAndTheServerHandOutAYearsOrders) {
  ResetGame();
  if (HasFatalFailure()) return;
  const QString spec = GameSpec();

  std::vector<testsupport::Driver> drivers;
  testsupport::StartClassDrivers(
      drivers, spec, kCompanies, kDriverSeconds,
      [&](const QString& company) { return game().tempPath("backup-" + company); }, "selection");
  testsupport::FinishDrivers(drivers, (kDriverSeconds + 10));
  if (HasFailure()) return;

  common::Database& db = game().db();
  // Each company within its picks in each release, and every order of the year handed out once:
  // the two lots of 本地 P1 are 12 orders, every company has two picks or three.
  for (const common::TextRow& r :
       db.query("select a.公司, a.P1, (select count(*) from 市场订单 o where o.选择公司 = a.公司 and o.年度 = '1' "
                "and o.市场 = '本地' and o.产品 = 'P1') from 广告费 a where a.年度 = '1' and a.市场 = '本地'")) {
    SCOPED_TRACE(r.value(0).toStdString());
    EXPECT_LE(common::LeadingNumber(r[2]), selection::PickCount(common::LeadingNumber(r[1]), 1));
    EXPECT_EQ(r[2], "2") << "one order of each lot";
  }
  EXPECT_EQ(db.scalar("select count(*) from 市场订单 where 年度 = '1' and coalesce(选择公司, '') = ''"), "0");
  EXPECT_EQ(db.scalar("select count(*) from 记录操作 where 当前窗体 = '订单选择'"), QString::number(2 * kCompanies));
  EXPECT_EQ(db.scalar("select 停止指令 from 市场竞单辅助"), "1");
  EXPECT_EQ(db.scalar("select 业务停止点 from 系统参数"), "财务报表");
  EXPECT_EQ(db.scalar("select count(*) from 市场竞单池"), "0");
}

// The instructor's program dies mid-release and is started again: the meeting starts again from
// the first release, the orders taken stay taken and count against the picks, and the meeting
// completes. The year's twelve orders are not the players' lots, so every company takes whatever is
// offered while it has picks (two each).
TEST_P(SelectionProcessesTest, AMeetingRestartedAfterTheInstructorsProgramDiedKeepsEachCompanyWithinItsPicks) {
  ResetGame();
  if (HasFatalFailure()) return;
  common::Database& db = game().db();
  ASSERT_EQ(db.scalar("select count(*) from 市场订单 where 年度 = '1'"), "0");
  for (int n = 1; n <= 2 * kCompanies; ++n)
    db.insertRow("市场订单", {QStringLiteral("1X%1").arg(n, 2, 10, QLatin1Char('0')), "P1", 1, 5, 5, "0", "1-4",
                              "本地", "1", "", "", "", "", "", ""});
  const QString spec = GameSpec();

  std::vector<testsupport::Driver> drivers;
  qputenv("MERIDEX_SCENARIO_ORDERS_ON_TABLE", "1");
  qputenv("MERIDEX_SCENARIO_COACH_DIES_AFTER", "3");
  testsupport::StartClassDrivers(
      drivers, spec, kCompanies, kDriverSeconds,
      [&](const QString& company) { return game().tempPath("backup-" + company); }, "selection");
  qunsetenv("MERIDEX_SCENARIO_COACH_DIES_AFTER");
  // The instructor's program dies with the first release running; started again, it serves the
  // meeting to its end.
  testsupport::Driver& first = drivers.front();
  ASSERT_EQ(first.name, "S1");
  ASSERT_TRUE(first.process->waitForFinished(kDriverSeconds * 1000));
  EXPECT_EQ(first.process->exitStatus(), QProcess::CrashExit) << first.process->readAll().toStdString();
  EXPECT_EQ(db.scalar("select count(*) from 市场订单 where 年度 = '1' and coalesce(选择公司, '') <> ''"), "3");
  EXPECT_NE(db.scalar("select count(*) from 市场竞单池"), "0");
  drivers.erase(drivers.begin());
  testsupport::StartDriver(drivers, "S1", QStringLiteral(SCENARIO_COACH_DRIVER),
                           {spec, QString::number(kCompanies), QString::number(kDriverSeconds), "selection"});
  qunsetenv("MERIDEX_SCENARIO_ORDERS_ON_TABLE");
  testsupport::FinishDrivers(drivers, (kDriverSeconds + 10));
  if (HasFailure()) return;

  for (const common::TextRow& r :
       db.query("select a.公司, a.P1, (select count(*) from 市场订单 o where o.选择公司 = a.公司 and o.年度 = '1') "
                "from 广告费 a where a.年度 = '1' and a.市场 = '本地'")) {
    SCOPED_TRACE(r.value(0).toStdString());
    EXPECT_EQ(r[2].toStdString(), std::to_string(selection::PickCount(common::LeadingNumber(r[1]), 1)));
  }
  EXPECT_EQ(db.scalar("select count(*) from 市场订单 where 年度 = '1' and coalesce(选择公司, '') = ''"), "0");
  EXPECT_EQ(db.scalar("select 停止指令 from 市场竞单辅助"), "1");
  EXPECT_EQ(db.scalar("select count(*) from 市场竞单池"), "0");
}

}  // namespace
