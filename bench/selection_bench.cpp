// One second of the order selection in a class of 24 companies, on each backend: the instructor's
// turn server's tick, and one seat's poll while all 24 seats poll once a second. Each measured call
// is timed by itself; the counters give its median and its worst time in microseconds.
//
// The class: 24 companies after the game reset, each advertising 1 to 3 for P1 in 本地, the 48
// orders of the scenario's first year, and a release whose turn never runs out (a turn of 100000
// seconds), so every tick does the same work.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "scenario/ScenarioPlayer.h"
#include "selection/ReleaseControl.h"
#include "selection/Seat.h"
#include "selection/TurnServer.h"
#include "tests/support/GameDb.h"

namespace {

constexpr int kCompanies = 24;

struct Class {
  explicit Class(common::Backend backend) : game(backend), coach(game.connect()) {
    scenario::ResetClass(coach, kCompanies);
    common::Database& db = game.db();
    for (int n = 1; n <= kCompanies; ++n)
      db.execute(QStringLiteral("update 广告费 set P1 = ? where 公司 = ? and 市场 = '本地' and 年度 = '1'"),
                 {1 + n % 3, QStringLiteral("U%1").arg(n)});
    scenario::CreateYearOrders(db, 1, kCompanies);
    db.execute(QStringLiteral("update 规则库_重要参数 set 选单时间 = 100000"));
    coach.ctx.CurrentYear = QStringLiteral("1");
    control = std::make_unique<selection::ReleaseControl>(coach.ctx);
    control->load();
    if (control->start() != selection::ReleaseControl::StartResult::Started)
      throw scenario::ScenarioFailure(QStringLiteral("the selection did not start"));
    server = std::make_unique<selection::TurnServer>(coach.ctx, QStringLiteral("1"), control->settings().turnSeconds);
    for (int n = 1; n <= kCompanies; ++n) {
      teams.push_back(std::make_unique<scenario::TeamSeat>(game.connect(), QStringLiteral("U%1").arg(n),
                                                           game.tempPath(QStringLiteral("backup%1").arg(n))));
      seats.push_back(std::make_unique<selection::SelectionSeat>(teams.back()->engine));
    }
  }
  testsupport::GameDb game;
  scenario::CoachSeat coach;
  std::unique_ptr<selection::ReleaseControl> control;
  std::unique_ptr<selection::TurnServer> server;
  std::vector<std::unique_ptr<scenario::TeamSeat>> teams;
  std::vector<std::unique_ptr<selection::SelectionSeat>> seats;
};

Class& ClassOn(common::Backend backend) {
  static std::map<common::Backend, std::unique_ptr<Class>> classes;
  auto& c = classes[backend];
  if (!c) c = std::make_unique<Class>(backend);
  return *c;
}

template <class F>
double Microseconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, std::vector<double>& times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["worst_us"] = times.back();
}

// Runs a measurement on the class of the backend; a backend that is not there, or a class that
// cannot be set up, skips it with the reason.
template <class Measure>
void OnClass(benchmark::State& state, common::Backend backend, Measure measure) {
  if (benchsupport::NoServerFor(state, backend)) return;
  try {
    std::vector<double> times;
    measure(ClassOn(backend), times);
    Report(state, times);
  } catch (const std::exception& failure) {  // a database error or a failure of the played game
    state.SkipWithError(failure.what());
  }
}

// The turn server's second, while every seat polls between two of them.
void ServerTick(benchmark::State& state, common::Backend backend) {
  OnClass(state, backend, [&](Class& c, std::vector<double>& times) {
    for (auto _ : state) {
      const double t = Microseconds([&] { c.server->tick(); });
      state.SetIterationTime(t / 1e6);
      times.push_back(t);
      for (auto& seat : c.seats) seat->tick();
    }
  });
}

// One seat's poll; the 24 seats poll in turn and the server ticks once after each round of them.
void SeatPoll(benchmark::State& state, common::Backend backend) {
  OnClass(state, backend, [&](Class& c, std::vector<double>& times) {
    size_t k = 0;
    for (auto _ : state) {
      const double t = Microseconds([&] { c.seats[k]->tick(); });
      state.SetIterationTime(t / 1e6);
      times.push_back(t);
      if (++k == c.seats.size()) {
        k = 0;
        c.server->tick();
      }
    }
  });
}

void Register() {
  for (common::Backend backend : testsupport::Backends()) {
    const std::string suffix = backend == common::Backend::Sqlite ? "_SQLite" : "_PostgreSQL";
    benchmark::RegisterBenchmark(("BM_Selection_ServerTick" + suffix).c_str(), ServerTick, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_Selection_SeatPoll_24Seats" + suffix).c_str(), SeatPoll, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  return benchsupport::RunBenchmarks<QCoreApplication>(argc, argv);
}
