// One team program of the process scenarios: logs in as one company on the game database and plays
// kYears years through the real operations, sitting in each year's order selection (a second every
// 20 ms) and waiting where the instructor's stop point holds it.
// Usage: scenario_team_driver GAME COMPANY BACKUP_FOLDER SECONDS [selection]
// GAME: a SQLite file or "postgres:NAME" (DriverDatabase.h). With "selection" it ends after the
// first year's order selection. Exits 0 when done; 1 with the reason on stderr when an operation
// or a step was refused or failed; 2 for a wait that ran past SECONDS (every wait is bounded).
#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdio>

#include "common/Database.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/scenarios/DriverDatabase.h"

namespace {

struct TimedOut {
  QString what;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5 && args.size() != 6) {
    std::fprintf(stderr, "usage: scenario_team_driver GAME COMPANY BACKUP_FOLDER SECONDS [selection]\n");
    return 2;
  }
  const bool selectionOnly = args.size() == 6 && args[5] == QStringLiteral("selection");
  const QString company = args[2];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(args[4].toInt());
  const auto fail = [&](const QString& text, int code) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(company), qPrintable(text));
    return code;
  };

  auto connection = std::make_unique<common::Database>(DriverDatabase(args[1]));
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
        // The seat in the order selection, until the year's selection is over.
        scenario::SitInSelection(seat, player.year(), [&] {
          if (std::chrono::steady_clock::now() > deadline) throw TimedOut{QStringLiteral("the order selection")};
          QThread::msleep(20);
        });
        if (selectionOnly) break;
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
  if (selectionOnly)
    std::printf("%s: took its turns in the order selection\n", qPrintable(company));
  else
    std::printf("%s: played %d years (held %d times)\n", qPrintable(company), scenario::kYears, held);
  return 0;
}
