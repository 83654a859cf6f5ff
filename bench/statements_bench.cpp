// The automatic statements of one company: computed on every team action (the operation record's
// balance check), on every board refresh and for every company of the instructor's list. Measured on
// the teaching-mode opening position with a year of ledger rows, on each backend; "statements" is
// what one call sends to the database.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/BenchSupport.h"
#include "common/ProgramContext.h"
#include "common/StatementCount.h"
#include "rules/RuleBook.h"
#include "statements/AutoStatements.h"
#include "tests/statements/OpeningPosition.h"
#include "tests/support/GameDb.h"

namespace {

void run(benchmark::State& state, common::Backend backend) {
  if (benchsupport::NoServerFor(state, backend)) return;
  testsupport::GameDb game(backend);
  common::ProgramContext ctx;
  ctx.DbConnection = game.connect();
  rules::RuleBook book;
  rules::LoadCoachRules(ctx.db(), book);
  // Six companies, each with a year's worth of expense and journal rows, so the queries have to pick.
  for (int i = 1; i <= 6; ++i) {
    const QString u = QStringLiteral("U%1").arg(i);
    statementstest::SeedOpeningCompany(ctx.db(), u);
    for (int q = 1; q <= 4; ++q)
      for (const char* type : {"管理费用", "广告费", "维护费", "长贷利息", "产品研发", "市场研发"})
        ctx.db().insertRow(QStringLiteral("记录费用"), {u, 1, q, QString::fromUtf8(type), 1, "", q, ""});
  }
  const qint64 before = common::StatementsSentByThisThread();
  for (auto _ : state) {
    const statements::AutoStatements s = statements::ComputeAutoStatements(ctx, book, "U3", "4", "支付应付税");
    benchmark::DoNotOptimize(s.currentEquity());
  }
  state.counters["statements"] =
      static_cast<double>(common::StatementsSentByThisThread() - before) / static_cast<double>(state.iterations());
}

void BM_AutoStatements_SQLite(benchmark::State& s) { run(s, common::Backend::Sqlite); }
void BM_AutoStatements_PostgreSQL(benchmark::State& s) { run(s, common::Backend::Postgres); }
BENCHMARK(BM_AutoStatements_SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoStatements_PostgreSQL)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks<QCoreApplication>(argc, argv); }
