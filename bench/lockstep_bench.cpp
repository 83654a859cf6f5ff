// A class pressing "next step" together: 24 team programs, each on its own connection and thread,
// do their step's work, wait for one another and then all ask to leave the step in the same moment,
// for the first quarters of year 1 (the instructor has released the year; no orders are handed out).
// Reported: the median and worst latency of one step change, and the worst "round" (the time until
// the last of the 24 has moved). The variant with pollers adds the heartbeat of 25 programs (the 24
// teams and the instructor's), each renewing a presence stamp every second on its own connection
// while the teams step; its worst wait is reported as presence_max_ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/Database.h"
#include "scenario/ScenarioPlayer.h"
#include "team/shell/Presence.h"
#include "tests/support/GameDb.h"

namespace {

constexpr int kCompanies = 24;
constexpr int kPollers = 25;
constexpr int kRounds = 24;  // step changes per company: most of year 1's first quarters

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
  double median = 0, worst = 0;
};

Figures Summarise(std::vector<double> samples) {
  Figures f;
  if (samples.empty()) return f;
  std::sort(samples.begin(), samples.end());
  f.median = samples[samples.size() / 2];
  f.worst = samples.back();
  return f;
}

void LockStep(benchmark::State& state, common::Backend backend, bool pollers) {
  if (benchsupport::NoServerFor(state, backend)) return;
  std::vector<double> steps, rounds, presence;
  std::mutex samplesLock;
  QString failure;
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::GameDb game(backend);
    {
      scenario::CoachSeat coach(game.connect());
      scenario::ResetClass(coach, kCompanies);
      // The year is released: the companies walk on until the year's end.
      scenario::SetStopPoint(coach.ctx.db(), QStringLiteral("财务报表"));
    }
    std::vector<Clock::time_point> roundStart(kRounds);
    std::vector<std::atomic<long long>> roundEnd(kRounds);
    std::barrier ready(kCompanies, []() noexcept {});
    std::atomic<bool> stepping{true};
    state.ResumeTiming();

    std::vector<std::thread> threads;
    for (int p = 0; pollers && p < kPollers; ++p)
      threads.emplace_back([&, p] {
        auto db = game.connect();
        const QString company = p < kCompanies ? QStringLiteral("U%1").arg(p + 1) : QStringLiteral("S1");
        std::vector<double> mine;
        while (stepping) {
          const auto start = Clock::now();
          team::RenewPresence(*db, company, QStringLiteral("bench"));
          mine.push_back(MillisecondsSince(start));
          std::this_thread::sleep_until(start + std::chrono::seconds(1));
        }
        std::lock_guard lock(samplesLock);
        presence.insert(presence.end(), mine.begin(), mine.end());
      });
    std::vector<std::thread> teams;
    for (int n = 1; n <= kCompanies; ++n)
      teams.emplace_back([&, n] {
        const QString company = QStringLiteral("U%1").arg(n);
        std::vector<double> mine;
        try {
          // A team program's writes check its login's hold on the company, as teamdesk's login sets it.
          std::unique_ptr<common::Database> connection = game.connect();
          connection->setWriteCheck(team::TakenOverCheck(company, QStringLiteral("bench")));
          scenario::TeamSeat seat(std::move(connection), company, game.tempPath(QStringLiteral("backup-") + company));
          scenario::CompanyPlayer player(seat);
          for (int round = 0; round < kRounds; ++round) {
            player.act();
            ready.arrive_and_wait();
            const auto start = Clock::now();
            if (n == 1) roundStart[round] = start;
            const bool moved = player.advance() == scenario::CompanyPlayer::Advance::Moved;
            const double ms = MillisecondsSince(start);
            if (moved) mine.push_back(ms);
            const long long end = Clock::now().time_since_epoch().count();
            long long seen = roundEnd[round].load();
            while (seen < end && !roundEnd[round].compare_exchange_weak(seen, end)) {
            }
            ready.arrive_and_wait();
          }
        } catch (const std::exception& e) {  // a refused step or a database error
          std::lock_guard lock(samplesLock);
          failure = QString::fromUtf8(e.what());
          ready.arrive_and_drop();
          return;
        }
        std::lock_guard lock(samplesLock);
        steps.insert(steps.end(), mine.begin(), mine.end());
      });
    for (std::thread& t : teams) t.join();
    stepping = false;
    for (std::thread& t : threads) t.join();
    for (int round = 0; round < kRounds; ++round)
      rounds.push_back(std::chrono::duration<double, std::milli>(
                           Clock::time_point(Clock::duration(roundEnd[round].load())) - roundStart[round])
                           .count());
  }
  if (!failure.isEmpty()) {
    state.SkipWithError(failure.toStdString().c_str());
    return;
  }
  const Figures step = Summarise(steps), round = Summarise(rounds), beat = Summarise(presence);
  state.counters["step_med_ms"] = step.median;
  state.counters["step_max_ms"] = step.worst;
  state.counters["round_med_ms"] = round.median;
  state.counters["round_max_ms"] = round.worst;
  state.counters["steps"] = static_cast<double>(steps.size());
  if (pollers) {
    state.counters["presence_med_ms"] = beat.median;
    state.counters["presence_max_ms"] = beat.worst;
  }
}

void BM_LockStep_SQLite(benchmark::State& s) { LockStep(s, common::Backend::Sqlite, s.range(0) != 0); }
void BM_LockStep_PostgreSQL(benchmark::State& s) { LockStep(s, common::Backend::Postgres, s.range(0) != 0); }
BENCHMARK(BM_LockStep_SQLite)
    ->ArgName("pollers")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LockStep_PostgreSQL)
    ->ArgName("pollers")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks<QCoreApplication>(argc, argv); }
