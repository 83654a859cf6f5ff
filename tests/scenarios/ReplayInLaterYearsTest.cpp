// Snapshots in a played game's later years, where a file keeps only the year's rows of the ledger
// tables: a company's snapshot taken after each of its steps of year 3 puts back exactly the rows
// it had then, whichever snapshot was replayed before it (back to the year's start, forward again,
// across the year end), and the other companies are never touched.
#include <gtest/gtest.h>

#include <QMap>
#include <map>

#include "engine/SnapshotFormat.h"
#include "engine/Snapshots.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/engine/StepTestSupport.h"
#include "tests/support/GameDb.h"

namespace {

using scenario::CompanyPlayer;
using Rows = QMap<QString, QStringList>;

class ReplayInLaterYearsTest : public testsupport::BackendTest {
 protected:
  // The company's rows of every snapshot table but the penalties, which a replay leaves as they are
  // (as it leaves the password and the presence stamp of 公司信息, which no step changes).
  Rows Dump(const QString& company) {
    Rows rows;
    for (const QString& table : engine::SnapshotTables())
      if (table != QStringLiteral("记录罚分")) rows[table] = steptest::DumpTable(db(), table, company);
    return rows;
  }
};

TEST_P(ReplayInLaterYearsTest, EveryStepOfTheThirdYearComesBackExactly) {
  constexpr int kYears = 3;
  const QStringList checked = {QStringLiteral("U1"), QStringLiteral("U4")};
  try {
    scenario::CoachSeat coach(game().connect());
    scenario::ResetClass(coach, 6, kYears);
    scenario::TeamClass teams = scenario::SeatTeams(
        6, [&] { return game().connect(); },
        [&](const QString& company) { return game().tempPath(QStringLiteral("backup-") + company); });
    QMap<QString, scenario::TeamSeat*> seatOf;
    for (scenario::TeamSeat* seat : teams.seatList) seatOf[seat->ctx.CurrentCompany] = seat;

    // After each step of year 3 (and the first of year 4) of a checked company: a snapshot of where
    // it stands and its rows.
    std::map<QString, std::vector<std::pair<QString, Rows>>> taken;
    scenario::PlayInRounds(
        coach, teams.seatList, teams.playerList, kYears, [&](CompanyPlayer& player, const QString&, double) {
          if (!checked.contains(player.company()) || player.year() < 3) return;
          scenario::TeamSeat& seat = *seatOf[player.company()];
          const int step = static_cast<int>(taken[player.company()].size()) + 1;
          const QString tag = QStringLiteral("核对");
          ASSERT_EQ(engine::WriteStepSnapshot(seat.engine, tag, step), QString());
          taken[player.company()].emplace_back(engine::SnapshotFileName(seat.ctx, tag, step), Dump(player.company()));
        });

    for (const QString& company : checked) {
      SCOPED_TRACE(company.toStdString());
      scenario::TeamSeat& seat = *seatOf[company];
      const auto& snapshots = taken[company];
      ASSERT_EQ(snapshots.size(), 34u);  // the 33 steps of year 3 and the first of year 4
      QMap<QString, Rows> others;
      for (const QString& other : seat.ctx.CompanyIds)
        if (!other.isEmpty() && other != company) others[other] = Dump(other);
      // Back from the last to the first, then forward again.
      std::vector<size_t> order;
      for (size_t i = snapshots.size(); i-- > 0;) order.push_back(i);
      for (size_t i = 1; i < snapshots.size(); i += 5) order.push_back(i);
      for (const size_t i : order) {
        const auto& [name, rows] = snapshots[i];
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(engine::ReplayStepSnapshot(seat.engine, name), QString());
        EXPECT_EQ(Dump(company), rows);
      }
      for (auto other = others.cbegin(); other != others.cend(); ++other)
        EXPECT_EQ(Dump(other.key()), other.value()) << other.key().toStdString();
    }
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.what();
  } catch (const common::DbError& error) {
    FAIL() << error.message().toStdString();
  }
}

MERIDEX_ON_BACKENDS(ReplayInLaterYearsTest);

}  // namespace
