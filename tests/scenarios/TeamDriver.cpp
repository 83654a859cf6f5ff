// One team program of the process scenario: logs in as one company on the embedded game database
// and plays kYears years through the real operations, waiting where the instructor's stop point
// holds it. Usage: scenario_team_driver GAME_FILE COMPANY BACKUP_FOLDER SECONDS
// Exits 0 when the years are played; 1 with the reason on stderr when an operation or a step was
// refused or failed; 2 for a wait that ran past SECONDS (every wait is bounded by that deadline).
#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdio>

#include "common/Database.h"
#include "scenario/ScenarioPlayer.h"

namespace {

struct TimedOut {
  QString what;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: scenario_team_driver GAME_FILE COMPANY BACKUP_FOLDER SECONDS\n");
    return 2;
  }
  const QString company = args[2];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(args[4].toInt());
  const auto fail = [&](const QString& text, int code) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(company), qPrintable(text));
    return code;
  };

  common::DbSettings settings;
  settings.backend = common::Backend::Sqlite;
  settings.sqliteFile = args[1];
  auto connection = std::make_unique<common::Database>(settings);
  QString error;
  if (!connection->open(&error)) return fail(QStringLiteral("cannot open the game database: ") + error, 1);

  int held = 0;
  try {
    scenario::TeamSeat seat(std::move(connection), company, args[3]);
    scenario::CompanyPlayer player(seat);
    const auto pause = [&](const QString& what) {
      if (std::chrono::steady_clock::now() > deadline) throw TimedOut{what};
      QThread::msleep(10);
    };
    while (!player.finished()) {
      player.act();
      if (player.step() == QStringLiteral("广告业务")) {
        // The seat in the order selection: once the instructor has released the year's orders,
        // one order of each lot, the first still free (other teams take theirs at the same time).
        while (scenario::StopPoint(seat.ctx.db()) == QStringLiteral("广告业务"))
          pause(QStringLiteral("the release of the year's orders"));
        for (const scenario::Lot& lot : scenario::YearLots(player.year(), seat.ctx.CompanyCount))
          scenario::PickFromLot(seat, lot);
      }
      while (player.advance() == scenario::CompanyPlayer::Advance::Held) {
        ++held;
        pause(QStringLiteral("the instructor at ") + player.step());
      }
    }
  } catch (const TimedOut& t) {
    return fail(QStringLiteral("timed out waiting for ") + t.what, 2);
  } catch (const scenario::ScenarioFailure& f) {
    return fail(f.text, 1);
  } catch (const common::DbError& e) {
    return fail(e.message(), 1);
  }
  std::printf("%s: played %d years (held %d times)\n", qPrintable(company), scenario::kYears, held);
  return 0;
}
