// The market orders of a class of 24 companies over 9 years, on each backend: the generator's
// whole run (draws and the replacing transaction), and the export and import of its order file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include "bench/BenchSupport.h"
#include "orders/DefaultMarket.h"
#include "orders/OrderFile.h"
#include "orders/OrderMake.h"
#include "tests/support/GameDb.h"

namespace {

// Reads the whole file as UTF-8 and returns an empty string when it cannot be opened, so a missing
// data file reaches the parsers as empty text.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A game database holding the default market for 24 companies.
std::unique_ptr<testsupport::GameDb> DefaultMarket(benchmark::State& state, common::Backend backend) {
  // When benchsupport::NoServerFor reports true, no database is built and the caller returns on
  // the nullptr without entering its loop.
  if (benchsupport::NoServerFor(state, backend)) return nullptr;
  auto game = std::make_unique<testsupport::GameDb>(backend);
  const QString folder = QStringLiteral(MERIDEX_DATA_DIR "/orders/");
  // Both tables are parsed from the orders data folder before the market is written for 24
  // companies, once per benchmark and outside the timed loop.
  orders::WriteDefaultMarket(game->db(), orders::ParseDefaultForecast(ReadText(folder + "default-forecast.tsv")),
                             orders::ParseDefaultAuctions(ReadText(folder + "default-auctions.tsv")), 24);
  return game;
}

void Generate(benchmark::State& state, common::Backend backend) {
  auto game = DefaultMarket(state, backend);
  if (!game) return;
  // The seeded source is made once, so each iteration draws on from where the previous one stopped
  // rather than repeating the same draws.
  auto source = orders::SeededSource(1);
  for (auto _ : state) benchmark::DoNotOptimize(orders::GenerateOrders(game->db(), 24, {}, *source));
  // Counted after the loop, so the figure is the rows of 市场订单 left by the last run of the
  // generator.
  state.counters["orders"] = game->db().scalar(QStringLiteral("select count(*) from 市场订单")).toDouble();
}

void ExportImport(benchmark::State& state, common::Backend backend, bool import) {
  auto game = DefaultMarket(state, backend);
  if (!game) return;
  const QString path = game->tempPath(QStringLiteral("orders.csv"));
  // One export before the loop puts an order file at the path, so the first import iteration has
  // something to read.
  orders::ExportOrderFile(game->db(), path, 24, true);
  // One database serves every iteration, so each import or export works on the state the previous
  // iteration left.
  for (auto _ : state) {
    if (import)
      orders::ImportOrderFile(game->db(), path, 9, true);
    else
      orders::ExportOrderFile(game->db(), path, 24, true);
  }
}

// These wrappers bind the backend and the export or import choice, because BENCHMARK registers
// plain functions that take only the state.
void BM_Generate24x9_SQLite(benchmark::State& s) { Generate(s, common::Backend::Sqlite); }
void BM_Generate24x9_PostgreSQL(benchmark::State& s) { Generate(s, common::Backend::Postgres); }
void BM_ExportOrderFile24_SQLite(benchmark::State& s) { ExportImport(s, common::Backend::Sqlite, false); }
void BM_ExportOrderFile24_PostgreSQL(benchmark::State& s) { ExportImport(s, common::Backend::Postgres, false); }
void BM_ImportOrderFile24_SQLite(benchmark::State& s) { ExportImport(s, common::Backend::Sqlite, true); }
void BM_ImportOrderFile24_PostgreSQL(benchmark::State& s) { ExportImport(s, common::Backend::Postgres, true); }
BENCHMARK(BM_Generate24x9_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate24x9_PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportOrderFile24_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportOrderFile24_PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOrderFile24_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOrderFile24_PostgreSQL)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks<QCoreApplication>(argc, argv); }
