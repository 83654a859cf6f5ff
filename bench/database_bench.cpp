// Baseline of the database layer on each backend: one insert and select round trip, and one
// transaction of 20 statements (a business operation books about that many).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/BenchSupport.h"
#include "tests/support/GameDb.h"

namespace {

void run(benchmark::State& state, common::Backend backend, bool transaction) {
  if (benchsupport::NoServerFor(state, backend)) return;
  testsupport::GameDb game(backend);
  common::Database& db = game.db();
  db.insertRow(QStringLiteral("记录现金"), {QStringLiteral("U0"), 0});
  int n = 0;
  for (auto _ : state) {
    if (transaction) {
      common::Transaction t(db);
      for (int i = 0; i < 10; ++i) {
        db.insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), ++n});
        db.execute(QStringLiteral("update 记录现金 set 现金 = 现金 + ? where 公司 = 'U0'"), {1});
      }
      t.commit();
    } else {
      db.insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), ++n});
      benchmark::DoNotOptimize(
          db.scalar(QStringLiteral("select 现金 from 记录现金 where 公司 = 'U1' and 现金 = ?"), {n}));
    }
    // Keep the table small, so every iteration measures the same work.
    state.PauseTiming();
    db.execute(QStringLiteral("delete from 记录现金 where 公司 = 'U1'"));
    state.ResumeTiming();
  }
}

void BM_RoundTrip_SQLite(benchmark::State& s) { run(s, common::Backend::Sqlite, false); }
void BM_RoundTrip_PostgreSQL(benchmark::State& s) { run(s, common::Backend::Postgres, false); }
void BM_Transaction20_SQLite(benchmark::State& s) { run(s, common::Backend::Sqlite, true); }
void BM_Transaction20_PostgreSQL(benchmark::State& s) { run(s, common::Backend::Postgres, true); }
BENCHMARK(BM_RoundTrip_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundTrip_PostgreSQL)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Transaction20_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Transaction20_PostgreSQL)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks<QCoreApplication>(argc, argv); }
