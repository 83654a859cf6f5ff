// A whole nine-year game, headless, for 6, 12 and 24 companies: the instructor's reset, the teams'
// operations of every step, the order selections and the step walk, in one program as the scenario
// tests play it: one company after the other in one thread (NineYears: the game's time is the sum
// of every action's), or, for 12 and 24, each company in a thread of its own acting at the same
// time as the others, as a class plays (NineYearsAtOnce). Reported per run: the whole game (the
// benchmark's time), each year's time with the first and the ninth and their ratio, the latency of
// a step change (all years; the first year's and the ninth's medians apart) and of a business
// operation (median and worst), and the time of one call of the automatic-statements calculator
// (the step walk asks it at every step change; the instructor's company list asks it for every
// company once a round). After the runs a table lists every operation by kind and each year's time
// with its order selection's (AdvanceStep there also counts the requests the instructor's stop
// point held). The reset is not timed. Statements sent to the database are counted per step change
// (median and most) and per calculator call of a team.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/StatementCount.h"
#include "engine/SnapshotFormat.h"
#include "engine/Snapshots.h"
#include "scenario/CompanyThreads.h"
#include "scenario/ScenarioPlayer.h"
#include "statements/AutoStatements.h"
#include "tests/scenarios/ClassWindows.h"
#include "tests/support/GameDb.h"

namespace {

struct Figures {
  double median = 0, worst = 0;
  size_t count = 0;
};

Figures Summarise(std::vector<double> samples) {
  Figures f;
  f.count = samples.size();
  if (samples.empty()) return f;
  std::sort(samples.begin(), samples.end());
  const size_t n = samples.size();
  f.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  f.worst = samples.back();
  return f;
}

class Samples : public scenario::LatencyLog {
 public:
  // Each record follows one action of one seat, in the thread that plays the company: the statements
  // that thread sent since the action began are that action's (a step change's, for AdvanceStep);
  // the instructor's order selection between two actions counts for neither.
  void begin(const QString&) override { counted() = common::StatementsSentByThisThread(); }
  void record(const QString& kind, double milliseconds) override {
    const qint64 now = common::StatementsSentByThisThread();
    const qint64 sent = now - counted();
    counted() = now;
    std::lock_guard<std::mutex> hold(lock);
    byKind[kind].push_back(milliseconds);
    if (kind == QStringLiteral("AdvanceStep")) stepStatements.push_back(static_cast<double>(sent));
  }
  // A call of a team's calculator from its step walk.
  void recordCalculator(double milliseconds, qint64 statements) {
    std::lock_guard<std::mutex> hold(lock);
    calcStatements.push_back(static_cast<double>(statements));
    byKind[QStringLiteral("AutoStatements")].push_back(milliseconds);
  }
  std::vector<double> operations() const {
    std::vector<double> all;
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
      if (it.key() != QStringLiteral("AutoStatements") && it.key() != QStringLiteral("AdvanceStep") &&
          it.key() != QStringLiteral("OrderSelection"))
        all.insert(all.end(), it.value().begin(), it.value().end());
    return all;
  }
  QMap<QString, std::vector<double>> byKind;
  std::vector<double> steps;
  QHash<QString, std::vector<double>> stepsByName;
  QMap<int, std::vector<double>> stepsByYear;
  std::vector<double> years;                      // each year's time in ms, from its first round to its year end
  QMap<QString, qint64> snapshotRows;             // U1's rows of each snapshot table after the game
  double snapshotStartMs = 0, snapshotEndMs = 0;  // one step snapshot of U1 before and after the game
  std::vector<double> stepStatements, calcStatements;
  std::mutex lock;  // the companies' threads record at once

 private:
  static qint64& counted() {
    thread_local qint64 sent = 0;
    return sent;
  }
};

// The per-kind tables, printed once every benchmark has run.
QMap<QString, std::shared_ptr<Samples>>& Tables() {
  static QMap<QString, std::shared_ptr<Samples>> tables;
  return tables;
}

// The median time of writing U1's step snapshot where it stands (the file its next step change
// writes anyway).
double SnapshotMs(scenario::TeamSeat& seat) {
  std::vector<double> samples;
  for (int k = 0; k < 5; ++k) {
    const auto start = std::chrono::steady_clock::now();
    engine::WriteStepSnapshot(seat.engine, QString());
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return Summarise(samples).median;
}

// atOnce: every company plays in a thread of its own, as each team has its program, and the
// companies' actions of a round (and their looks of a meeting second) run at the same time; else
// they run one after the other in this thread, so that the game's time is the sum of theirs.
void PlayGame(benchmark::State& state, common::Backend backend, bool atOnce) {
  if (benchsupport::NoServerFor(state, backend)) return;
  const int companies = static_cast<int>(state.range(0));
  const auto kept = std::make_shared<Samples>();
  Samples& samples = *kept;
  try {
    for (auto _ : state) {
      state.PauseTiming();
      testsupport::GameDb game(backend);
      scenario::CoachSeat coach(game.connect());
      scenario::ResetClass(coach, companies, scenario::kMostYears);
      std::unique_ptr<scenario::CompanyThreads> threads;
      if (atOnce) threads = std::make_unique<scenario::CompanyThreads>(companies);
      auto teams = std::make_unique<scenario::TeamClass>(scenario::SeatTeams(
          companies, [&] { return game.connect(); },
          [&](const QString& company) { return game.tempPath(QStringLiteral("backup-") + company); }, threads.get(),
          &samples));
      const QVector<scenario::CompanyPlayer*>& playerList = teams->playerList;
      // Every call the step walk makes to the team's calculator is timed.
      for (scenario::TeamSeat* seat : teams->seatList)
        seat->ctx.AutoStatementTotals = [inner = seat->ctx.AutoStatementTotals, &samples](common::ProgramContext& c) {
          const auto start = std::chrono::steady_clock::now();
          const qint64 sent = common::StatementsSentByThisThread();
          common::ClosingTotals totals = inner(c);
          samples.recordCalculator(
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
              common::StatementsSentByThisThread() - sent);
          return totals;
        };
      const auto snapshotOfU1 = [&] {
        double ms = 0;
        if (threads)
          threads->in(0, [&] { ms = SnapshotMs(*teams->seatList.front()); });
        else
          ms = SnapshotMs(*teams->seatList.front());
        return ms;
      };
      samples.snapshotStartMs = snapshotOfU1();
      state.ResumeTiming();

      auto yearStart = std::chrono::steady_clock::now();
      scenario::PlayInRounds(
          coach, teams->seatList, playerList, scenario::kMostYears,
          [&](scenario::CompanyPlayer& player, const QString& step, double ms) {
            samples.steps.push_back(ms);
            samples.stepsByName[step].push_back(ms);
            // The company has left the step: a year end moved it into the next year.
            samples.stepsByYear[step == QStringLiteral("财务报表") ? player.year() - 1 : player.year()].push_back(ms);
            // The instructor's company list, refreshed once a round.
            if (player.company() == playerList.back()->company())
              for (scenario::CompanyPlayer* p : playerList) {
                const auto start = std::chrono::steady_clock::now();
                statements::ComputeAutoStatements(coach.ctx, coach.rules, p->company(), QString::number(p->time()),
                                                  p->step());
                samples.record(
                    QStringLiteral("AutoStatements"),
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
              }
            if (step == QStringLiteral("财务报表") && player.company() == playerList.back()->company()) {
              const auto now = std::chrono::steady_clock::now();
              samples.years.push_back(std::chrono::duration<double, std::milli>(now - yearStart).count());
              yearStart = now;
            }
          },
          threads.get(), &samples);
      state.PauseTiming();
      samples.snapshotEndMs = snapshotOfU1();
      // What a step snapshot of U1 reads and writes by the end of the game.
      for (const QString& table : engine::SnapshotTables())
        samples.snapshotRows[table] = static_cast<qint64>(
            coach.ctx.db().scalar(QStringLiteral("select count(*) from %1 where 公司 = 'U1'").arg(table)).toLongLong());
      teams.reset();
      state.ResumeTiming();
    }
  } catch (const std::exception& failure) {  // a database error or a failure of the played game
    state.SkipWithError(failure.what());
    return;
  }

  const Figures step = Summarise(samples.steps);
  const Figures op = Summarise(samples.operations());
  const Figures calc = Summarise(samples.byKind.value(QStringLiteral("AutoStatements")));
  state.counters["step_med_ms"] = step.median;
  state.counters["step_max_ms"] = step.worst;
  state.counters["op_med_ms"] = op.median;
  state.counters["op_max_ms"] = op.worst;
  state.counters["calc_med_ms"] = calc.median;
  state.counters["calc_max_ms"] = calc.worst;
  state.counters["step_med_stmts"] = Summarise(samples.stepStatements).median;
  state.counters["step_max_stmts"] = Summarise(samples.stepStatements).worst;
  state.counters["calc_stmts"] = Summarise(samples.calcStatements).median;
  const double first = samples.years.empty() ? 0 : samples.years.front();
  const double ninth = samples.years.size() < 9 ? 0 : samples.years[8];
  state.counters["year1_ms"] = first;
  state.counters["year9_ms"] = ninth;
  state.counters["year9_to_1"] = first > 0 ? ninth / first : 0;
  // The same without the years' order selections, whose turns follow the plan's lots (year 9 has
  // about three times the first's).
  const std::vector<double>& meetings = samples.byKind.value(QStringLiteral("OrderSelection"));
  if (meetings.size() >= 9 && first > meetings[0])
    state.counters["year9_to_1_no_meeting"] = (ninth - meetings[8]) / (first - meetings[0]);
  state.counters["step_med_y1_ms"] = Summarise(samples.stepsByYear.value(1)).median;
  state.counters["step_med_y9_ms"] = Summarise(samples.stepsByYear.value(9)).median;
  state.counters["steps"] = static_cast<double>(step.count);
  state.counters["ops"] = static_cast<double>(op.count);
  Tables()[QStringLiteral("%1, %2 companies%3")
               .arg(backend == common::Backend::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"))
               .arg(companies, 2)
               .arg(atOnce ? QStringLiteral(" at once") : QString())] = kept;
}

void BM_NineYears_SQLite(benchmark::State& s) { PlayGame(s, common::Backend::Sqlite, false); }
void BM_NineYears_PostgreSQL(benchmark::State& s) { PlayGame(s, common::Backend::Postgres, false); }
BENCHMARK(BM_NineYears_SQLite)->Arg(6)->Arg(12)->Arg(24)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NineYears_PostgreSQL)->Arg(6)->Arg(12)->Arg(24)->Iterations(1)->Unit(benchmark::kMillisecond);
void BM_NineYearsAtOnce_SQLite(benchmark::State& s) { PlayGame(s, common::Backend::Sqlite, true); }
void BM_NineYearsAtOnce_PostgreSQL(benchmark::State& s) { PlayGame(s, common::Backend::Postgres, true); }
BENCHMARK(BM_NineYearsAtOnce_SQLite)->Arg(12)->Arg(24)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NineYearsAtOnce_PostgreSQL)->Arg(12)->Arg(24)->Iterations(1)->Unit(benchmark::kMillisecond);

// The class through the windows, as its scenario test plays it (two years from a reset with the
// shipped order file, every team in its office and dialogs, the meeting in the seat windows, the
// statements typed in), replayed for the class sizes without pictures and without the books checks
// between the steps. Timed: each team's action of a step in its window, each step change through
// its office's secretary, each second of its office (the poll: presence and what the office reads),
// and each whole year. The logins are not timed.
class WindowSamples : public scenario::LatencyLog {
 public:
  void record(const QString& kind, double milliseconds) override {
    if (kind == QStringLiteral("step change"))
      steps.push_back(milliseconds);
    else if (kind == QStringLiteral("poll"))
      polls.push_back(milliseconds);
    else
      actions.push_back(milliseconds);
  }
  std::vector<double> steps, actions, polls, years;
};

void PlayClassThroughWindows(benchmark::State& state, common::Backend backend) {
  if (benchsupport::NoServerFor(state, backend)) return;
  const int companies = static_cast<int>(state.range(0));
  WindowSamples samples;
  try {
    for (auto _ : state) {
      state.PauseTiming();
      testsupport::GameDb game(backend);
      classwindows::ClassWindows::takePictures = false;
      classwindows::ClassWindows play(game, companies);
      play.checkBooksEveryStep = false;
      play.ResetWithShippedOrders();
      play.LogInInstructor();
      play.LogInTeams();
      play.latency = &samples;
      state.ResumeTiming();
      for (int year = 1; year <= scenario::kYears; ++year) {
        QElapsedTimer clock;
        clock.start();
        play.AdvertiseAndMeet(year);
        play.LeaveAdvertising(year);
        play.PlayToStatements(year);
        play.SubmitStatements({});
        play.EndYear(year);
        samples.years.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
      }
      state.PauseTiming();
      const QStringList problems = play.BookProblems(QStringLiteral("at the end"));
      if (!problems.isEmpty()) throw scenario::ScenarioFailure(problems.join(QLatin1Char('\n')));
      state.ResumeTiming();
    }
  } catch (const std::exception& failure) {  // a database error or a failure of the played game
    state.SkipWithError(failure.what());
    return;
  }
  const Figures step = Summarise(samples.steps), action = Summarise(samples.actions), poll = Summarise(samples.polls);
  state.counters["step_med_ms"] = step.median;
  state.counters["step_max_ms"] = step.worst;
  state.counters["action_med_ms"] = action.median;
  state.counters["action_max_ms"] = action.worst;
  state.counters["poll_med_ms"] = poll.median;
  state.counters["poll_max_ms"] = poll.worst;
  for (size_t y = 0; y < samples.years.size(); ++y)
    state.counters[QStringLiteral("year%1_ms").arg(y + 1).toStdString()] = samples.years[y];
}

void BM_ClassThroughWindows_SQLite(benchmark::State& s) { PlayClassThroughWindows(s, common::Backend::Sqlite); }
void BM_ClassThroughWindows_PostgreSQL(benchmark::State& s) { PlayClassThroughWindows(s, common::Backend::Postgres); }
BENCHMARK(BM_ClassThroughWindows_SQLite)->Arg(6)->Arg(12)->Arg(24)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassThroughWindows_PostgreSQL)->Arg(6)->Arg(12)->Arg(24)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintTables() {
  for (auto t = Tables().cbegin(); t != Tables().cend(); ++t) {
    std::printf("\n%s: latency in ms (count, median, worst)\n", qPrintable(t.key()));
    const Figures step = Summarise(t.value()->steps);
    std::printf("  %-24s %6zu %9.2f %9.2f\n", "step change (all)", step.count, step.median, step.worst);
    // The step with the slowest median.
    QString slowest;
    Figures slowestFigures;
    for (auto s = t.value()->stepsByName.cbegin(); s != t.value()->stepsByName.cend(); ++s) {
      const Figures f = Summarise(s.value());
      if (f.median > slowestFigures.median) {
        slowest = s.key();
        slowestFigures = f;
      }
    }
    std::printf("  %-24s %6zu %9.2f %9.2f  (%s)\n", "slowest step", slowestFigures.count, slowestFigures.median,
                slowestFigures.worst, qPrintable(slowest));
    const std::vector<double> meetings = t.value()->byKind.value(QStringLiteral("OrderSelection"));
    for (size_t y = 0; y < t.value()->years.size(); ++y) {
      const Figures f = Summarise(t.value()->stepsByYear.value(static_cast<int>(y) + 1));
      std::printf("  year %zu %18.0f ms  step change median %6.2f worst %7.2f  order selection %6.0f ms\n", y + 1,
                  t.value()->years[y], f.median, f.worst, y < meetings.size() ? meetings[y] : 0.0);
    }
    double whole = 0;
    for (double ms : t.value()->years) whole += ms;
    std::printf("  whole game %14.1f s (reset not counted)\n", whole / 1000);
    qint64 rows = 0;
    QStringList largest;
    for (auto r = t.value()->snapshotRows.cbegin(); r != t.value()->snapshotRows.cend(); ++r) {
      rows += r.value();
      if (r.value() >= 100) largest << QStringLiteral("%1 %2").arg(r.key()).arg(r.value());
    }
    std::printf(
        "  U1's step snapshot at the end: %lld rows (%s); written in %.2f ms at the start, %.2f ms at the end\n",
        static_cast<long long>(rows), qPrintable(largest.join(QStringLiteral(", "))), t.value()->snapshotStartMs,
        t.value()->snapshotEndMs);
    for (auto k = t.value()->byKind.cbegin(); k != t.value()->byKind.cend(); ++k) {
      const Figures f = Summarise(k.value());
      std::printf("  %-24s %6zu %9.2f %9.2f\n", qPrintable(k.key()), f.count, f.median, f.worst);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The class through the windows builds its windows offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTables();
  return 0;
}
