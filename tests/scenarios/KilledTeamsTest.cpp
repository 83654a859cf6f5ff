// Team programs killed (SIGKILL) while they play: whatever the moment, each company stands before or
// after each of its step changes and operations. Its cash agrees with its journal and its books with
// its statements, the last step change it recorded is the one that brought it where it stands, and
// every step snapshot the rollback list offers reads whole.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QHash>
#include <QThread>
#include <vector>

#include "common/Numbers.h"
#include "engine/Rollback.h"
#include "engine/SnapshotFormat.h"
#include "engine/Snapshots.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/scenarios/DriverProcesses.h"
#include "tests/support/GameDb.h"

namespace {

constexpr int kCompanies = 6;
constexpr int kDriverSeconds = 60;

// Each moment plays on a game of its own (the fixture makes none).
class KilledTeamsTest : public ::testing::TestWithParam<common::Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == common::Backend::Postgres && !testsupport::PostgresAvailable())
      GTEST_SKIP() << "no PostgreSQL server named (MERIDEX_TEST_PG)";
  }
};
MERIDEX_ON_BACKENDS(KilledTeamsTest);

int StepChangesOf(common::Database& db, const QString& company) {
  return static_cast<int>(common::LeadingNumber(
      db.scalar(QStringLiteral("select count(*) from 记录操作 where 公司 = ? and 当前窗体 = '推进业务'"), {company})));
}

// The programs are killed once U1 has left so many steps of year 1 (its order selection behind it, the
// teams step and operate without pause): early, midway and late in the year, each on a new game.
TEST_P(KilledTeamsTest, TeamsKilledWhilePlayingStandBeforeOrAfterEveryStep) {
  for (const int steps : {3, 14, 27}) {
    SCOPED_TRACE("killed after " + std::to_string(steps) + " steps");
    testsupport::GameDb game(GetParam());
    scenario::CoachSeat coach(game.connect());
    ASSERT_NO_THROW(scenario::ResetClass(coach, kCompanies));
    common::Database& db = game.db();
    QHash<QString, double> openingCash;
    for (int n = 1; n <= kCompanies; ++n)
      openingCash[QStringLiteral("U%1").arg(n)] = scenario::Cash(db, QStringLiteral("U%1").arg(n));
    const QString spec = GetParam() == common::Backend::Sqlite ? game.settings().sqliteFile
                                                               : QStringLiteral("postgres:") + game.settings().database;

    const auto backupOf = [&](const QString& company) { return game.tempPath("backup-" + company); };
    std::vector<testsupport::Driver> drivers;
    testsupport::StartClassDrivers(drivers, spec, kCompanies, kDriverSeconds, backupOf);
    QDeadlineTimer deadline(kDriverSeconds * 1000);
    while (StepChangesOf(db, QStringLiteral("U1")) < steps && !deadline.hasExpired()) QThread::msleep(2);
    for (testsupport::Driver& d : drivers) d.process->kill();
    for (testsupport::Driver& d : drivers) d.process->waitForFinished(5000);
    ASSERT_FALSE(deadline.hasExpired()) << "U1 did not leave " << steps << " steps";

    for (int n = 1; n <= kCompanies; ++n) {
      const QString company = QStringLiteral("U%1").arg(n);
      SCOPED_TRACE(company.toStdString());
      EXPECT_EQ(scenario::CheckBooks(coach.ctx, coach.rules, company, openingCash[company]), QStringList());
      const QString step = db.scalar(QStringLiteral("select 当前业务 from 公司信息 where 公司 = ?"), {company});
      const QString lastMove =
          db.scalar(QStringLiteral("select 摘要 from 记录操作 where 公司 = ? and 当前窗体 = '推进业务' "
                                   "order by 序号 desc limit 1"),
                    {company});
      scenario::TeamSeat seat(game.connect(), company, backupOf(company));
      const QStringList offered = engine::ListYearSnapshots(seat.ctx);
      if (lastMove.isEmpty()) {
        // Still in its order selection: it has left no step yet.
        EXPECT_EQ(step, QStringLiteral("广告业务"));
      } else {
        EXPECT_TRUE(lastMove.endsWith(QStringLiteral(" 到 ") + step))
            << lastMove.toStdString() << " but the company stands at " << step.toStdString();
        EXPECT_FALSE(offered.isEmpty()) << "no snapshot of the steps it left";
      }
      for (const QString& name : offered) {
        engine::SnapshotContent content;
        EXPECT_EQ(engine::ReadStepSnapshot(seat.engine, name, &content), QString()) << name.toStdString();
      }
    }
  }
}

}  // namespace
