// Reading a whole company board (every area of a layout, the figures from the automatic statements
// included) on the opening position of a class of six, on SQLite and PostgreSQL. An open board is
// redrawn whenever it becomes active again, and a classroom of 24 may hold one open each, so each read
// is timed: reported are the median and the worst read in milliseconds. The reset is not timed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "board/BoardReading.h"
#include "board/TaskStrip.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/support/GameDb.h"

namespace {

constexpr board::BoardLayout kLayouts[] = {board::BoardLayout::Kx, board::BoardLayout::Xq, board::BoardLayout::Zv};

void ReadBoard(benchmark::State& state, common::Backend backend) {
  if (benchsupport::NoServerFor(state, backend)) return;
  const board::BoardLayout layout = kLayouts[state.range(0)];
  std::vector<double> reads;
  try {
    testsupport::GameDb game(backend);
    scenario::CoachSeat coach(game.connect());
    scenario::ResetClass(coach, 6);
    const board::BoardContext board = board::CompanyBoardContext(coach.ctx.db(), QStringLiteral("U1"));
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(board::ReadTaskStrip(coach.ctx.db(), board));
      benchmark::DoNotOptimize(board::ReadNewBoard(coach.ctx, coach.rules, board, layout));
      reads.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  } catch (const std::exception& failure) {  // a database error or a failure of the played game
    state.SkipWithError(failure.what());
    return;
  }
  std::sort(reads.begin(), reads.end());
  const size_t n = reads.size();
  state.counters["read_med_ms"] = n % 2 ? reads[n / 2] : (reads[n / 2 - 1] + reads[n / 2]) / 2;
  state.counters["read_max_ms"] = reads.back();
}

void BM_BoardRead_SQLite(benchmark::State& s) { ReadBoard(s, common::Backend::Sqlite); }
void BM_BoardRead_PostgreSQL(benchmark::State& s) { ReadBoard(s, common::Backend::Postgres); }
// Arguments: 0 Kx, 1 Xq, 2 Zv.
BENCHMARK(BM_BoardRead_SQLite)->DenseRange(0, 2)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardRead_PostgreSQL)->DenseRange(0, 2)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks<QCoreApplication>(argc, argv); }
