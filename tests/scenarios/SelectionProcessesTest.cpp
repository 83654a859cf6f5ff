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

class SelectionProcessesTest : public testsupport::BackendTest {};
MERIDEX_ON_BACKENDS(SelectionProcessesTest);

TEST_P(SelectionProcessesTest, SixSeatsAndTheServerHandOutAYearsOrders) {
  scenario::CoachSeat coach(game().connect());
  try {
    scenario::ResetClass(coach, kCompanies);
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.what();
  }
  const QString spec = GetParam() == common::Backend::Sqlite ? game().settings().sqliteFile
                                                             : QStringLiteral("postgres:") + game().settings().database;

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

}  // namespace
