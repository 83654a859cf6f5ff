// A team's step change, in the first year of a game and in the second: six companies play two years
// headless (the scenario player's plan, one program, a connection of its own per company, opened as
// a program opens it at login). Reported per year: the median and worst latency of a step change;
// over both years: the statements one step change sends (median, fewest, most) and, on the server,
// the round trips it waits for (median). A program that paid for its statements on first use would
// show it as a slower first year.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/StatementCount.h"
#include "scenario/ScenarioPlayer.h"
#include "team/shell/Presence.h"
#include "tests/support/GameDb.h"

namespace {

constexpr int kCompanies = 6;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The statements of each step change: those sent since the step change before it (the companies
// leave a step one after the other, in this one thread). The first company of a round is left out:
// before it come the players' operations and the instructor's answers at a stop point.
class StepStatements : public scenario::LatencyLog {
 public:
  void record(const QString& kind, double) override {
    if (kind != QStringLiteral("AdvanceStep")) return;
    last = static_cast<double>(common::StatementsSentByThisThread() - counted);
    lastTrips = static_cast<double>(common::ServerRoundTripsByThisThread() - countedTrips);
  }
  void startCounting() {
    counted = common::StatementsSentByThisThread();
    countedTrips = common::ServerRoundTripsByThisThread();
  }
  double last = 0, lastTrips = 0;
  qint64 counted = 0, countedTrips = 0;
};

void StepChange(benchmark::State& state, common::Backend backend) {
  if (benchsupport::NoServerFor(state, backend)) return;
  std::vector<double> firstYear, secondYear, statements, trips;
  try {
    for (auto _ : state) {
      testsupport::GameDb game(backend);
      scenario::CoachSeat coach(game.connect());
      scenario::ResetClass(coach, kCompanies);
      StepStatements log;
      scenario::TeamClass teams = scenario::SeatTeams(
          kCompanies, [&game] { return game.connect(); },
          [&game](const QString& company) { return game.tempPath(QStringLiteral("backup-") + company); });
      // The players report to the log; the seats are those SeatTeams made.
      std::vector<std::unique_ptr<scenario::CompanyPlayer>> players;
      QVector<scenario::CompanyPlayer*> playerList;
      for (scenario::TeamSeat* seat : teams.seatList) {
        // A team program's writes check its login's hold on the company, as teamdesk's login sets it.
        seat->ctx.db().setWriteCheck(team::TakenOverCheck(seat->ctx.CurrentCompany, QStringLiteral("bench")));
        players.push_back(std::make_unique<scenario::CompanyPlayer>(*seat, &log));
        playerList << players.back().get();
      }
      scenario::PlayInRounds(coach, teams.seatList, playerList, 2,
                             [&](scenario::CompanyPlayer& player, const QString& stepLeft, double ms) {
                               // Leaving 财务报表 moves the company into the next year.
                               const int year = player.year() - (stepLeft == QStringLiteral("财务报表") ? 1 : 0);
                               (year <= 1 ? firstYear : secondYear).push_back(ms);
                               if (player.company() != QStringLiteral("U1")) {
                                 statements.push_back(log.last);
                                 trips.push_back(log.lastTrips);
                               }
                               log.startCounting();
                             });
    }
  } catch (const std::exception& failure) {  // a database error or a failure of the played game
    state.SkipWithError(failure.what());
    return;
  }
  state.counters["y1_med_ms"] = Median(firstYear);
  state.counters["y1_max_ms"] = Worst(firstYear);
  state.counters["y2_med_ms"] = Median(secondYear);
  state.counters["y2_max_ms"] = Worst(secondYear);
  state.counters["stmts_med"] = Median(statements);
  state.counters["stmts_min"] = statements.empty() ? 0 : *std::min_element(statements.begin(), statements.end());
  state.counters["stmts_max"] = Worst(statements);
  state.counters["trips_med"] = Median(trips);
}

void BM_StepChange_SQLite(benchmark::State& s) { StepChange(s, common::Backend::Sqlite); }
void BM_StepChange_PostgreSQL(benchmark::State& s) { StepChange(s, common::Backend::Postgres); }
BENCHMARK(BM_StepChange_SQLite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StepChange_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks<QCoreApplication>(argc, argv); }
