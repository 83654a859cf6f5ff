// Every once-a-second path of the two programs (and a step change, which sends its reads ahead the
// same way) on a connection the server ended: while it was idle, while one of the path's statements
// ran, and for an outage that lasts a while. A second on a lost connection says the server is lost,
// never that the game is not open, and the next second after the server answers again works on a
// connection opened again. The class: a reset game in year 1's order meeting, the instructor's
// program and two team programs logged in as the login opens them.
#include <gtest/gtest.h>

#include <QDate>
#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <thread>

#include "common/Database.h"
#include "engine/Position.h"
#include "engine/StepWalk.h"
#include "instructor/control/DeadlineCountdown.h"
#include "instructor/control/PresenceSweep.h"
#include "instructor/control/SubmissionMonitor.h"
#include "scenario/ScenarioPlayer.h"
#include "selection/AuctionControl.h"
#include "selection/AuctionSeat.h"
#include "selection/ReleaseControl.h"
#include "selection/Seat.h"
#include "selection/TurnServer.h"
#include "statements/AutoStatements.h"
#include "team/shell/OfficeTimer.h"
#include "team/shell/Presence.h"
#include "tests/support/GameDb.h"
#include "tests/support/ServerOutage.h"

namespace {

using namespace std::chrono_literals;

// What one second came to.
struct Outcome {
  bool lost = false;  // LostConnection: the server is away, or was when the second ran
  QString failure;    // any other failure's text ("" when none)
  bool worked() const { return !lost && failure.isEmpty(); }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << (o.worked() ? std::string("worked") : o.lost ? std::string("LostConnection") : o.failure.toStdString());
}

Outcome RunSecond(const std::function<void()>& second) {
  try {
    second();
    return {};
  } catch (const common::LostConnection&) {
    return {true, {}};
  } catch (const common::DbError& e) {
    return {false, e.message()};
  }
}

// Another session holds every table of the game locked; once the program's server process waits for
// that lock, the server ends it, and the holder lets go.
class CutOffMidStatement {
 public:
  CutOffMidStatement(const testsupport::GameDb& game, qint64 program) {
    thread_ = std::thread([this, &game, program] {
      try {
        auto holder = game.connect();
        auto watcher = game.connect();  // opened before the lock: a new connection reads the tables
        holder->execute(QStringLiteral("begin"));
        holder->execute(QStringLiteral("lock table ") +
                        holder->scalar(QStringLiteral("select string_agg(quote_ident(tablename), ', ') from "
                                                      "pg_tables where schemaname = current_schema()")) +
                        QStringLiteral(" in access exclusive mode"));
        ready();
        // A statement that never waits lets the program's second end; one that waits is ended here.
        const auto giveUp = std::chrono::steady_clock::now() + 120s;
        while (!ended_) {
          if (watcher->scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = ? and "
                                             "wait_event_type = 'Lock'"),
                              {program}) == QLatin1String("1")) {
            testsupport::DropConnections(game.settings(), program);
            cut_ = true;
            break;
          }
          if (std::chrono::steady_clock::now() > giveUp) {
            failure_ = "the program's statement waited without being seen";
            break;
          }
          std::this_thread::sleep_for(2ms);
        }
        holder->execute(QStringLiteral("rollback"));
      } catch (const std::exception& e) {
        failure_ = e.what();
      }
      ready();  // a failure before the lock lets the test go on (and fail)
    });
    locked_.wait();
  }
  ~CutOffMidStatement() { end(); }
  CutOffMidStatement(const CutOffMidStatement&) = delete;
  CutOffMidStatement& operator=(const CutOffMidStatement&) = delete;

  // The program's second is over. Whether its connection was ended while its statement waited.
  bool end() {
    ended_ = true;
    if (thread_.joinable()) thread_.join();
    return cut_;
  }
  const std::string& failure() const { return failure_; }

 private:
  void ready() {
    if (!readied_.exchange(true)) locked_.count_down();
  }
  std::latch locked_{1};
  std::atomic<bool> readied_{false};
  std::atomic<bool> ended_{false};
  bool cut_ = false;
  std::string failure_;
  std::thread thread_;
};

// The class in year 1's order meeting: the instructor's program, its release control started, and
// the team programs of U1 and U2 (the two that advertised), logged in as the login does it. What a
// path keeps from one second to the next is kept here too.
struct OrderMeeting {
  std::unique_ptr<testsupport::GameDb> game;
  std::unique_ptr<scenario::CoachSeat> coach;
  std::vector<std::unique_ptr<scenario::TeamSeat>> teams;
  std::unique_ptr<selection::ReleaseControl> control;

  std::unique_ptr<selection::TurnServer> server;
  std::unique_ptr<selection::SelectionSeat> seat;
  std::unique_ptr<team::OfficeTimer> officeTimer;
  std::unique_ptr<instructor::DeadlineCountdown> countdown;
  selection::AuctionRoundWatch auctionWatch;
  std::unique_ptr<selection::AuctionControl> auction;
  common::TextRows companyList;
  int64_t clockMs = 0;
  // The time between two seconds of the instructor's auction: longer while the server is away, as
  // a second that waits for the server's answer comes late.
  int64_t auctionStepMs = 1000;
  int64_t auctionClockMs = 0;

  scenario::TeamSeat& team() { return *teams.front(); }  // U1, whose paths are looked at
};

// A once-a-second path: whose connection the server ends, and how the path is readied in the
// meeting; the second it returns raises DbError when it fails.
enum class Program { Team, Instructor };
struct Path {
  const char* name;
  Program program;
  std::function<std::function<void()>(OrderMeeting&)> open;
  // For a path that counts a round down: the seconds left it shows. Only seconds that reached the
  // server count, so the round goes on after the server's return with the seconds it had left.
  std::function<int(OrderMeeting&)> secondsLeft = nullptr;
};

void PrintTo(const Path& path, std::ostream* os) { *os << path.name; }

std::string Shown(const platform::ScriptedMessages& m) { return m.texts().join('|').toStdString(); }

class EverySecondComesBack : public ::testing::TestWithParam<Path> {
 protected:
  void SetUp() override {
    if (!testsupport::PostgresAvailable()) GTEST_SKIP() << "no PostgreSQL server named (MERIDEX_TEST_PG)";
    m.game = std::make_unique<testsupport::GameDb>(common::Backend::Postgres);
    m.coach = std::make_unique<scenario::CoachSeat>(m.game->connect());
    scenario::ResetClass(*m.coach, 6);  // the fewest a class has; U1 and U2 play
    // A release check every second; turns long enough that no turn ends while the test runs.
    m.game->db().execute(QStringLiteral("update 规则库_重要参数 set 选单间隔时间 = 1, 选单时间 = 600"));
    common::ProgramContext& c = m.coach->ctx;
    c.CurrentYear = QStringLiteral("1");
    c.HostingSetting = QStringLiteral("有");
    c.PenaltyMode = QStringLiteral("自动");
    for (const QString& company : {QStringLiteral("U1"), QStringLiteral("U2")}) {
      m.teams.push_back(LogIn(company));
      scenario::CompanyPlayer(*m.teams.back()).act();  // the year's advertising
    }
    scenario::CreateYearOrders(m.game->db(), 1, 6);
    m.control = std::make_unique<selection::ReleaseControl>(c);
    m.control->load();
    ASSERT_EQ(m.control->start(), selection::ReleaseControl::StartResult::Started) << Shown(m.coach->messages);
    second = GetParam().open(m);
    // The server's return is noticed by the next second, whenever it comes.
    connection().setReopenPause(0ms);
  }

  // A team program logged in as the login does it: its claim on the company, the write check of
  // every write transaction, the connection opened with both.
  std::unique_ptr<scenario::TeamSeat> LogIn(const QString& company) {
    auto seat = std::make_unique<scenario::TeamSeat>(m.game->connect(), company, m.game->tempPath(company));
    common::ProgramContext& ctx = seat->ctx;
    ctx.PresenceToken = team::NewPresenceToken();
    EXPECT_TRUE(team::ClaimPresence(m.game->db(), company, ctx.PresenceToken));
    ctx.TransactionCheck = team::TakenOverCheck(company, ctx.PresenceToken);
    ctx.ConnectionString = m.game->settings();
    ctx.PenaltyMode = QStringLiteral("自动");
    EXPECT_TRUE(common::OpenDatabase(ctx)) << Shown(seat->messages);
    return seat;
  }

  common::Database& connection() {
    return *(GetParam().program == Program::Team ? m.team().ctx : m.coach->ctx).DbConnection;
  }
  qint64 serverProcess() { return connection().scalar(QStringLiteral("select pg_backend_pid()")).toLongLong(); }

  // The second that follows a failed one works, on a connection opened again.
  void expectBack(qint64 ended) {
    const Outcome next = RunSecond(second);
    EXPECT_TRUE(next.worked()) << "the next second: " << next;
    EXPECT_TRUE(connection().isOpen());
    EXPECT_FALSE(connection().connectionLost());
    EXPECT_NE(serverProcess(), ended);
  }

  int secondsLeft() { return GetParam().secondsLeft ? GetParam().secondsLeft(m) : 0; }
  void expectSecondsLeft(int expected) {
    if (GetParam().secondsLeft) {
      EXPECT_EQ(secondsLeft(), expected) << "seconds left in the round";
    }
  }

  OrderMeeting m;
  std::function<void()> second;
};

TEST_P(EverySecondComesBack, AfterTheServerEndedTheConnectionWhileItWasIdle) {
  const int before = secondsLeft();
  const qint64 ended = serverProcess();
  testsupport::DropConnections(m.game->settings(), ended);
  const Outcome first = RunSecond(second);
  EXPECT_TRUE(first.worked() || first.lost) << "the first second: " << first;
  expectBack(ended);
  expectSecondsLeft(before - (first.worked() ? 2 : 1));
}

TEST_P(EverySecondComesBack, AfterTheServerEndedTheConnectionInTheMiddleOfAStatement) {
  const int before = secondsLeft();
  const qint64 ended = serverProcess();
  Outcome cut;
  {
    CutOffMidStatement cutOff(*m.game, ended);
    cut = RunSecond(second);
    ASSERT_TRUE(cutOff.end()) << "no statement of the second waited for the lock " << cutOff.failure();
    EXPECT_EQ(cutOff.failure(), "");
  }
  // Cut off mid-statement: the server is lost for this second, unless the second opened the
  // connection again for a later read (nothing it shows comes from the connection that broke).
  EXPECT_TRUE(cut.lost || cut.worked()) << "the second cut off: " << cut;
  expectBack(ended);
  expectSecondsLeft(before - (cut.worked() ? 2 : 1));
}

TEST_P(EverySecondComesBack, AfterTheServerWasAwayForAWhile) {
  const int before = secondsLeft();
  const qint64 ended = serverProcess();
  m.auctionStepMs = 10000;  // each second while away, and the first after, waits long for the server
  {
    testsupport::ServerOutage outage(m.game->settings(), ended);
    for (int i = 0; i < 2; ++i) {
      const Outcome away = RunSecond(second);
      EXPECT_TRUE(away.lost) << "second " << i << " while the server is away: " << away;
    }
  }
  expectBack(ended);
  expectSecondsLeft(before - 1);
}

// A step change that asks nothing; its messages (the window's way to say a failure) raise here.
void ChangeStep(scenario::TeamSeat& team) {
  team.messages.clear();
  const QString from = team.ctx.CurrentStep;
  engine::AdvanceStep(team.engine);
  const QStringList said = team.messages.texts();
  for (const QString& text : said)
    if (text == common::kServerUnreachable || text == common::kCommitUnknown) throw common::LostConnection(text);
  if (!said.isEmpty()) throw common::DbError(said.join('|'));
  if (team.ctx.CurrentStep == from) throw common::DbError(QStringLiteral("the company stayed at ") + from);
}

const Path kPaths[] = {
    {"TeamSeatInTheOrderMeeting", Program::Team,
     [](OrderMeeting& t) -> std::function<void()> {
       t.seat = std::make_unique<selection::SelectionSeat>(t.team().engine);
       return [&t] { t.seat->tick(); };
     }},
    {"TeamSeatInTheAuction", Program::Team,
     [](OrderMeeting& t) -> std::function<void()> {
       return [&t] { t.auctionWatch.tick(selection::ReadAuctionSeat(t.team().ctx.db(), t.team().ctx.CurrentCompany)); };
     }},
    {"TeamOfficeTimer", Program::Team,
     [](OrderMeeting& t) -> std::function<void()> {
       t.officeTimer = std::make_unique<team::OfficeTimer>(t.team().engine, QStringLiteral("U1"));
       return [&t] {
         if (t.officeTimer->tick(t.clockMs += 1000).takenOver) throw common::DbError("the office was taken over");
       };
     }},
    {"TeamStepChangeReadsAhead", Program::Team,
     [](OrderMeeting& t) -> std::function<void()> {
       // From here on the steps ask nothing, so each change sends its reads ahead.
       t.game->db().execute(QStringLiteral("update 公司信息 set 当前业务 = '长期贷款' where 公司 = 'U1'"));
       engine::LoadCurrentStep(t.team().engine);
       return [&t] { ChangeStep(t.team()); };
     }},
    {"InstructorPresenceSweep", Program::Instructor,
     [](OrderMeeting& t) -> std::function<void()> {
       return [&t] {
         common::Database& db = t.coach->ctx.db();
         instructor::SweepPresence(db, instructor::DatabaseNow(db));
       };
     }},
    {"InstructorDeadlineCountdown", Program::Instructor,
     [](OrderMeeting& t) -> std::function<void()> {
       t.countdown = std::make_unique<instructor::DeadlineCountdown>(t.coach->ctx, t.coach->rules.ScoreRules);
       t.countdown->start();
       t.countdown->tick(QDate(2026, 12, 13));
       return [&t] { t.countdown->tick(QDate(2026, 12, 13)); };
     }},
    {"InstructorSubmissionMonitor", Program::Instructor,
     [](OrderMeeting& t) -> std::function<void()> {
       return [&t] { instructor::ReadSubmissionMonitor(t.coach->ctx); };
     }},
    {"InstructorCompanyList", Program::Instructor,
     [](OrderMeeting& t) -> std::function<void()> {
       // The companies listed at their positions; each second computes their automatic statements.
       t.companyList = t.coach->ctx.db().query(
           QStringLiteral("select 公司, 当前时间, 当前业务 from 公司信息 where 公司 <> 'S1' order by 序号"));
       return [&t] {
         for (const common::TextRow& row : t.companyList)
           statements::ComputeAutoStatements(t.coach->ctx, t.coach->rules, row[0], row[1], row[2]);
       };
     }},
    {"InstructorTurnServer", Program::Instructor,
     [](OrderMeeting& t) -> std::function<void()> {
       t.server = std::make_unique<selection::TurnServer>(t.coach->ctx, QStringLiteral("1"),
                                                          t.control->settings().turnSeconds);
       return [&t] { t.server->tick(); };
     }},
    {"InstructorAuctionControl", Program::Instructor,
     [](OrderMeeting& t) -> std::function<void()> {
       // A round of a minute on one auction order of the year, started.
       common::Database& db = t.game->db();
       db.execute(QStringLiteral("update 规则库_重要参数 set 竞拍时间 = 60, 竞拍同拍数 = 1"));
       db.execute(QStringLiteral("delete from 竞拍订单"));
       db.insertRow(QStringLiteral("竞拍订单"), {QStringLiteral("1LP1-1"), QStringLiteral("本地"), QStringLiteral("P1"),
                                                  2, QString(""), QString(""), QString(""), QString(""), 0,
                                                  QString(""), 0, QStringLiteral("1"), QString("")});
       t.auction = std::make_unique<selection::AuctionControl>(t.coach->ctx, t.coach->rules);
       t.auction->load();
       t.auction->chooseYear(QStringLiteral("1"));
       if (!t.auction->start([&t] { return t.auctionClockMs; }).isEmpty() || !t.auction->running())
         throw common::DbError("the auction did not start");
       return [&t] {
         if (t.auction->tick(t.auctionClockMs += t.auctionStepMs) != selection::AuctionControl::Tick::Counting)
           throw common::DbError("the auction's round did not count on");
       };
     },
     [](OrderMeeting& t) {
       // The instructor's count, and the one the teams read.
       const int written = t.game->db()
                               .scalar(QStringLiteral("select 计时 from 竞拍订单 where 状态 = '竞拍中'"))
                               .toInt();
       EXPECT_EQ(written, t.auction->countdown()) << "the count the teams read";
       return t.auction->countdown();
     }},
    {"InstructorReleaseControl", Program::Instructor,
     [](OrderMeeting& t) -> std::function<void()> {
       return [&t] {
         if (t.control->tick() != selection::ReleaseControl::CheckResult::ReleaseRunning)
           throw common::DbError("the release control did not find the release running");
       };
     }},
};

INSTANTIATE_TEST_SUITE_P(Paths, EverySecondComesBack, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

}  // namespace
