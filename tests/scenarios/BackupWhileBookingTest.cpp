// Backups taken while a team books: each one is the game as of one moment, so in every game restored
// from them the company's cash agrees with its journal and its books with its statements.
#include <gtest/gtest.h>

#include <QDir>
#include <atomic>
#include <latch>
#include <thread>

#include "common/Backup.h"
#include "common/Version.h"
#include "scenario/ScenarioPlayer.h"
#include "team/shell/IconFees.h"
#include "tests/support/GameDb.h"

namespace {

constexpr int kBackups = 6;

class BackupWhileBookingTest : public testsupport::BackendTest {};
MERIDEX_ON_BACKENDS(BackupWhileBookingTest);

TEST_P(BackupWhileBookingTest, EveryBackupTakenWhileATeamBooksRestoresWithBooksThatAgree) {
  scenario::CoachSeat coach(game().connect());
  ASSERT_NO_THROW(scenario::ResetClass(coach, 6));
  db().execute("update 规则库_重要参数 set 情报中心收费 = 1");  // each use of the intelligence centre books a fee
  const double openingCash = scenario::Cash(db(), "U1");

  // U1's program pays the fee again and again (expense, cash and journal in one transaction).
  std::atomic<bool> stop{false};
  std::atomic<int> booked{0};
  std::latch started(1);
  std::string teamFailure;
  std::thread team([&] {
    bool signalled = false;
    try {
      scenario::TeamSeat seat(game().connect(), "U1", game().tempPath("team"));
      while (!stop) {
        if (team::BookIntelligenceFee(seat.engine) != 1) throw std::runtime_error("no fee booked");
        if (++booked == 1) started.count_down(), signalled = true;
      }
    } catch (const std::exception& error) {
      teamFailure = error.what();
    }
    if (!signalled) started.count_down();
  });
  started.wait();
  QStringList backups;
  for (int i = 0; i < kBackups && teamFailure.empty(); ++i) {
    const QString file = game().tempPath(QStringLiteral("backup-%1.db").arg(i));
    QString error;
    EXPECT_TRUE(common::BackupGameDatabase(db(), file, &error)) << error.toStdString();
    backups << file;
  }
  stop = true;
  team.join();
  ASSERT_EQ(teamFailure, "");

  for (const QString& file : backups) {
    SCOPED_TRACE(file.toStdString());
    testsupport::GameDb restored(GetParam());
    restored.db().close();
    QString error;
    ASSERT_TRUE(common::RestoreGameDatabase(restored.settings(), file, common::kProgramVersion, &error))
        << error.toStdString();
    scenario::CoachSeat reader(restored.connect());
    EXPECT_EQ(scenario::CheckBooks(reader.ctx, coach.rules, "U1", openingCash), QStringList());
  }
}

}  // namespace
