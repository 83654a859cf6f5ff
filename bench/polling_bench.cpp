// The reads the programs make once a second while they wait (the message panel, a team's board and
// step, the stop point, a team's order-selection window, the instructor's submission monitor), on
// the game database of a class of 24 companies after two played years, with the schema's indexes
// and without them, on each backend.
//
// The class is played once per run through the real operations (the scenario player), on SQLite;
// the whole game is then kept as a backup file and restored into one game database per backend and
// variant. Added to what the two years book: the chat of the class in 记录消息, the orders of an order
// file of nine years (8 of each market and product a year, most of them never taken), and the
// selection pool of a running release of year 3. "Without indexes" drops every index and key of the schema after the
// restore: the game database as it was before the schema named them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/Backup.h"
#include "common/MessagePanel.h"
#include "common/Routines.h"
#include "common/Schema.h"
#include "common/Version.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/support/GameDb.h"

namespace {

constexpr int kCompanies = 24;
constexpr int kMessages = 5000;   // the chat of a class over its two years
constexpr int kOrderYears = 9;    // the order file's years
constexpr int kOrdersPerLot = 8;  // orders of one market and product a year
constexpr int kSelectionYear = 3;

QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  return folder;
}

// Adds the chat, the order file's orders and a running release's pool, in one transaction.
void AddWaitingRows(common::Database& db) {
  common::Transaction add(db);
  const std::pair<const char*, const char*> markets[] = {
      {"本地", "L"}, {"区域", "R"}, {"国内", "D"}, {"亚洲", "I"}, {"国际", "C"}};
  for (int year = 1; year <= kOrderYears; ++year)
    for (const auto& [market, letter] : markets)
      for (int product = 1; product <= 4; ++product)
        for (int n = 1; n <= kOrdersPerLot; ++n)
          db.insertRow(
              QStringLiteral("市场订单"),
              {QStringLiteral("%1%2P%3%4%5")
                   .arg(year)
                   .arg(QString::fromUtf8(letter))
                   .arg(product)
                   .arg(n, 2, 10, QLatin1Char('0'))
                   .arg(kCompanies),
               QStringLiteral("P%1").arg(product), n % 4 + 1, 5 + product, (n % 4 + 1) * (5 + product),
               QString::number(n % 5), "", QString::fromUtf8(market), QString::number(year), "", "", "", "", "", ""});
  for (int n = 0; n < kMessages; ++n) {
    const QString sender = n % 5 == 0 ? QStringLiteral("S1") : QStringLiteral("U%1").arg(n % kCompanies + 1);
    const QString sentAt = QStringLiteral("2026-03-%1 %2:%3:%4")
                               .arg(1 + n / 400, 2, 10, QLatin1Char('0'))
                               .arg(8 + n / 60 % 10, 2, 10, QLatin1Char('0'))
                               .arg(n % 60, 2, 10, QLatin1Char('0'))
                               .arg(n * 7 % 60, 2, 10, QLatin1Char('0'));
    db.insertRow(QStringLiteral("记录消息"), {sender, QStringLiteral("第%1条消息").arg(n), "1", "U", sentAt, "0"});
  }
  for (int rank = 1; rank <= kCompanies; ++rank)
    db.insertRow(
        QStringLiteral("市场竞单池"),
        {rank, QStringLiteral("U%1").arg(rank), "10", "20", "0", "", 1, rank == 1 ? 120 : 60,
         rank == 1 ? "选中" : "等待", QString::number(kSelectionYear), "P1", "本地", rank == 1 ? 120 : 60, "", "", ""});
  add.commit();
}

// The played class as a backup file, made once per run.
QString PlayedClassFile() {
  static const QString file = [] {
    const QString path = Folder().filePath(QStringLiteral("class.db"));
    testsupport::GameDb game(common::Backend::Sqlite);
    scenario::CoachSeat coach(game.connect());
    scenario::ResetClass(coach, kCompanies);
    std::vector<std::unique_ptr<scenario::TeamSeat>> seats;
    std::vector<std::unique_ptr<scenario::CompanyPlayer>> players;
    QVector<scenario::TeamSeat*> seatList;
    QVector<scenario::CompanyPlayer*> playerList;
    for (int n = 1; n <= kCompanies; ++n) {
      const QString company = QStringLiteral("U%1").arg(n);
      seats.push_back(std::make_unique<scenario::TeamSeat>(game.connect(), company,
                                                           Folder().filePath(QStringLiteral("backup-") + company)));
      players.push_back(std::make_unique<scenario::CompanyPlayer>(*seats.back()));
      seatList << seats.back().get();
      playerList << players.back().get();
    }
    scenario::PlayInRounds(coach, seatList, playerList, scenario::kYears, [](auto&, const QString&, double) {});
    players.clear();
    seats.clear();
    AddWaitingRows(game.db());
    QString error;
    if (!common::BackupGameDatabase(game.db(), path, &error))
      throw common::DbError(QStringLiteral("backup of the played class: ") + error);
    std::printf("played class (%d companies, %d years):", kCompanies, scenario::kYears);
    for (const char* table : {"日志", "记录费用", "记录操作", "记录应收账款", "市场订单", "记录消息", "公司信息"})
      std::printf(
          " %s %s", table,
          qPrintable(game.db().scalar(QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(table)))));
    std::printf("\n");
    return path;
  }();
  return file;
}

// One game database per backend and variant, restored from the played class and kept for the run.
common::ProgramContext& Game(common::Backend backend, bool indexed) {
  struct Prepared {
    std::unique_ptr<testsupport::GameDb> game;
    common::ProgramContext ctx;
  };
  static std::map<std::pair<common::Backend, bool>, std::unique_ptr<Prepared>> games;
  std::unique_ptr<Prepared>& slot = games[{backend, indexed}];
  if (!slot) {
    auto prepared = std::make_unique<Prepared>();
    prepared->game = std::make_unique<testsupport::GameDb>(backend);
    prepared->game->db().close();  // a restore waits for every program to leave the game
    QString error;
    if (!common::RestoreGameDatabase(prepared->game->settings(), PlayedClassFile(), common::kProgramVersion, &error))
      throw common::DbError(QStringLiteral("restore of the played class: ") + error);
    prepared->ctx.DbConnection = prepared->game->connect();
    common::Database& db = prepared->ctx.db();
    if (!indexed)
      for (const common::Table& t : common::Schema::game().tables())
        for (const common::Index& i : t.indexes) db.execute(db.dialect().dropIndex(i));
    // The server's statistics, as its background analysis keeps them; SQLite keeps none by itself.
    if (backend == common::Backend::Postgres) db.execute(QStringLiteral("analyze"));
    slot = std::move(prepared);
  }
  return slot->ctx;
}

// ---------------------------------------------------------------- the reads of one second

// The message panel of every program: the newest message.
void NewestMessage(common::ProgramContext& ctx) {
  common::MessagePoll poll;
  benchmark::DoNotOptimize(poll.poll(ctx.db()));
}

// A team's board and step: where the company stands.
void CompanyStepAndTime(common::ProgramContext& ctx) {
  benchmark::DoNotOptimize(common::GetCompanyBusiness(ctx, QStringLiteral("U17")));
  benchmark::DoNotOptimize(common::GetCompanyTime(ctx, QStringLiteral("U17")));
}

// A waiting team: the instructor's stop point and whether the year's selection is over.
void StopInstruction(common::ProgramContext& ctx) {
  benchmark::DoNotOptimize(ctx.db().query(QStringLiteral("select * from 系统参数")));
  benchmark::DoNotOptimize(common::IsSelectionStopped(ctx));
}

// A team's order-selection window: the pool of the running release, the free orders of its market
// and product, and the test that an order is still free before the pick.
void SelectionPool(common::ProgramContext& ctx) {
  common::Database& db = ctx.db();
  benchmark::DoNotOptimize(db.query(QStringLiteral("select * from 市场竞单池 order by id")));
  benchmark::DoNotOptimize(
      db.query(QStringLiteral(
                   "select * from 市场订单 where 年度 = ? and 市场 = ? and 产品 = ? and 选择公司 = '' order by 订单号"),
               {QString::number(kSelectionYear), QStringLiteral("本地"), QStringLiteral("P1")}));
  benchmark::DoNotOptimize(db.query(QStringLiteral("select 订单号 from 市场订单 where 订单号 = ? and 选择公司 <> ''"),
                                    {QStringLiteral("3LP10524")}));
}

// The instructor's submission monitor: every company's flags, step and penalties of the year, and
// for each company that submitted its statements whether it paid for a forced balance.
void SubmissionMonitor(common::ProgramContext& ctx) {
  common::Database& db = ctx.db();
  const QString year = QString::number(scenario::kYears);
  const common::TextRows rows = db.query(
      QStringLiteral("select a.公司名称, a.广告标志, a.财务标志, b.当前时间, b.当前业务,"
                     " (select sum(分数) from 记录罚分 where 公司 = a.公司名称 and 年度 = ? and 超时项目 = '广告超时'),"
                     " (select sum(分数) from 记录罚分 where 公司 = a.公司名称 and 年度 = ?"
                     " and 超时项目 in ('报表超时','报表错误')), b.状态"
                     " from 公司业务标志信息 a left outer join 公司信息 b on a.公司名称 = b.公司"
                     " order by %1")
          .arg(db.dialect().companyNumber(QStringLiteral("a.公司名称"))),
      {year, year});
  for (const common::TextRow& row : rows)
    if (row.value(2) == QLatin1String("1"))
      benchmark::DoNotOptimize(
          db.query(QStringLiteral("select * from 记录费用 where 公司 = ? and 年度 = ? and 支出项目 = '强行平账收费'"),
                   {row.value(0), year}));
}

using Read = void (*)(common::ProgramContext&);

void Poll(benchmark::State& state, Read read, common::Backend backend, bool indexed) {
  if (benchsupport::NoServerFor(state, backend)) return;
  try {
    common::ProgramContext& ctx = Game(backend, indexed);
    for (auto _ : state) read(ctx);
  } catch (const std::exception& failure) {  // a database error or a failure of the played game
    state.SkipWithError(failure.what());
  }
}

void Register() {
  const std::pair<const char*, Read> reads[] = {{"NewestMessage", NewestMessage},
                                                {"CompanyStepAndTime", CompanyStepAndTime},
                                                {"StopInstruction", StopInstruction},
                                                {"SelectionPool", SelectionPool},
                                                {"SubmissionMonitor", SubmissionMonitor}};
  for (const auto& [name, read] : reads)
    for (common::Backend backend : testsupport::Backends())
      for (bool indexed : {false, true}) {
        const std::string title = std::string("BM_Poll_") + name +
                                  (backend == common::Backend::Sqlite ? "_SQLite" : "_PostgreSQL") +
                                  (indexed ? "/indexed" : "/unindexed");
        benchmark::RegisterBenchmark(title.c_str(), Poll, read, backend, indexed)->Unit(benchmark::kMicrosecond);
      }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  return benchsupport::RunBenchmarks<QCoreApplication>(argc, argv);
}
