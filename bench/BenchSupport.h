#pragma once
// What the benchmark programs share: the skip of a PostgreSQL benchmark where no server is named, and
// their main, which keeps the Qt application object alive while the benchmarks run. (A benchmark that
// plays a game reports a database error or the game's failure, both std::exception with a UTF-8
// text, as its skip.)
#include <benchmark/benchmark.h>

#include <exception>

#include "common/DbSettings.h"
#include "tests/support/GameDb.h"

namespace benchsupport {

// Whether the benchmark cannot run here: a PostgreSQL one without a server (it is then skipped).
inline bool NoServerFor(benchmark::State& state, common::Backend backend) {
  if (backend != common::Backend::Postgres || testsupport::PostgresAvailable()) return false;
  state.SkipWithError("no PostgreSQL server named (MERIDEX_TEST_PG)");
  return true;
}

// A benchmark program's main, with App the Qt application (QApplication where windows are built).
template <class App>
int RunBenchmarks(int argc, char** argv) {
  App app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchsupport
