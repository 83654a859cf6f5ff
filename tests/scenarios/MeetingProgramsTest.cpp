// The order meeting through the real programs on a server: coachdesk with its release control and
// turn server running, and the teamdesk of the company on turn with its seat window open, on a
// virtual X display, driven by real keys and clicks. The game's server restarts a few times, then goes
// away for longer than a reopen pause and comes back: no program shows a box, every one comes back by
// itself, the turn goes on where it stood and the company on turn still takes an order. While the
// server is away again the meeting's windows close as ever: the seat at once, the turn server after
// its question.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <memory>

#include "common/Database.h"
#include "common/Numbers.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/scenarios/RealPrograms.h"
#include "tests/support/GameDb.h"
#include "tests/support/ServerOutage.h"

namespace {

using testsupport::VirtualDisplay;
using testsupport::WaitUntil;
using namespace testsupport::programs;

constexpr int kCompanies = 6;  // the fewest a class can have
// Longer than the database layer's pause between two tries to reopen a connection.
constexpr int kOutageMs = 10000;
// Quick restarts of the server before it goes away for a while.
constexpr int kRestarts = 3;

// The meeting's windows by their titles.
const QString kReleaseControl = QStringLiteral("^放单控制中心$");
const QString kTurnServer = QStringLiteral("^网络竞单服务端$");
const QString kSeat = QStringLiteral("^网络竞单学生端$");

// The controls clicked, at the centres of their places on their windows.
const QPoint kMeetingIcon = platform::TwipsRect(8700, 1830, 960, 960).center();   // coach Form1.Image1(2)
const QPoint kStartButton = platform::TwipsRect(4500, 6950, 1800, 500).center();  // NetCC.Command1 开始放单
const QPoint kSeatIcon = QRect(220 + 20 + 2 * 142, 150 + 30, 132, 84).center();   // Frame4.GD网上竞单
const QPoint kFirstCard = platform::TwipsRect(6300 + 60, 500 + 300, 2370, 1890).center();  // Frame1.myorder(0)
const QPoint kPickButton = platform::TwipsRect(2650, 4500, 1500, 450).center();            // seat Command2 选取此单

// The pool row on turn: its company and the seconds left.
struct Turn {
  QString company;
  int secondsLeft = -1;
};
Turn TurnNow(common::Database& db) {
  const common::TextRows rows =
      db.query(QStringLiteral("select 公司, 剩余选单时间 from 市场竞单池 where 当前状态 = '选中'"));
  if (rows.isEmpty()) return {};
  return {rows[0].value(0), static_cast<int>(common::LeadingNumber(rows[0].value(1)))};
}

// The team's presence stamp: the database's time of its last renewal, a space and its login's token.
const QString kStamp = QStringLiteral("select 状态 from 公司信息 where 公司 = ?");

// Returns right after the team's office renewed its presence stamp (the first thing of its second)
// with the stamp it wrote, or after 5 s with the stamp as it stands.
QString RightAfterRenewal(common::Database& db, const QString& company) {
  const QString before = db.scalar(kStamp, {company});
  QDeadlineTimer deadline(5000);
  QString now;
  while ((now = db.scalar(kStamp, {company})) == before && !deadline.hasExpired()) QThread::usleep(200);
  return now;
}

TEST(OrderMeetingPrograms, EveryProgramComesBackAfterTheServerWasAwayAndTheMeetingsWindowsCloseWhileItIs) {
  if (!testsupport::PostgresAvailable()) GTEST_SKIP() << "no PostgreSQL server named (MERIDEX_TEST_PG)";
  if (const QString missing = testsupport::VirtualDisplayMissing(); !missing.isEmpty())
    GTEST_SKIP() << "the programs need a virtual X display; not installed: " << missing.toStdString();
  VirtualDisplay x;
  ASSERT_TRUE(x.start()) << x.why().toStdString();
  const auto grab = [&](const QString& moment) { Grab(x, QStringLiteral("meeting-") + moment); };

  // A class of six companies at the start of year 1 on the order file shipped for six, and every
  // company's advertising in: the release control can start the meeting.
  Game game(common::Backend::Postgres);
  std::unique_ptr<common::Database> db = game.connect();
  {
    scenario::CoachSeat coach(game.connect());
    try {
      coach.ctx.ProgramFolder = QStringLiteral(MERIDEX_DATA_DIR);  // its orders/
      scenario::ResetClassWithShippedOrders(coach, kCompanies);
      for (int n = 1; n <= kCompanies; ++n) {
        scenario::TeamSeat team(game.connect(), QStringLiteral("U%1").arg(n),
                                game.dir.filePath(QStringLiteral("backup")));
        scenario::CompanyPlayer(team).act();
      }
    } catch (const scenario::ScenarioFailure& failure) {
      FAIL() << failure.what();
    }
  }
  const int turnSeconds =
      static_cast<int>(common::LeadingNumber(db->scalar(QStringLiteral("select 选单时间 from 规则库_重要参数"))));
  ASSERT_GT(turnSeconds, 0);
  ASSERT_EQ(db->scalar(QStringLiteral("select 选单模式 from 规则库_重要参数")), QStringLiteral("网络竞单"));

  // The instructor logs in and opens the release control (市场竞单, confirmed): the first release's
  // ranking is written to the pool, and its first company is the one the team program logs in as.
  Program coach(InstallInstructor(game.settings, x), QStringLiteral("coachdesk"));
  const QString main = StartInstructor(x, coach);
  ASSERT_FALSE(main.isEmpty()) << "the instructor's main window did not show; coachdesk said: "
                               << coach.output().toStdString() << "; " << x.state().toStdString();
  x.focus(main);
  x.click(main, kMeetingIcon);
  const QString question = x.waitForWindow(coach.pid(), kMessage, 20000);
  ASSERT_FALSE(question.isEmpty()) << "市场竞单 asked nothing; " << coach.output().toStdString();
  x.focus(question);
  x.key(QStringLiteral("Return"));
  const QString releaseControl = x.waitForWindow(coach.pid(), kReleaseControl, 20000);
  ASSERT_FALSE(releaseControl.isEmpty()) << "the release control did not show; " << coach.output().toStdString();
  ASSERT_TRUE(WaitUntil([&] { return !TurnNow(*db).company.isEmpty(); }, 20000)) << "no company on turn in the pool";
  const QString company = TurnNow(*db).company;

  // The team of the company on turn logs in and opens its seat (扩展, then 网上竞单).
  Program team(InstallTeam(game.settings, x), QStringLiteral("seat1"), {QStringLiteral("--seat"), QStringLiteral("1")});
  const QString office = StartTeam(x, team, company);
  ASSERT_FALSE(office.isEmpty()) << company.toStdString()
                                 << "'s office did not show; teamdesk said: " << team.output().toStdString();
  // The seat's second starts about half a second after the office's: a restart right after the
  // office's second is then met first by the seat's.
  QString seat;
  WaitUntil(
      [&] {
        x.focus(office);
        x.click(office, kExtensionsIcon);
        RightAfterRenewal(*db, company);
        QThread::msleep(450);
        x.click(office, kSeatIcon);  // once the frame shows
        return !(seat = x.waitForWindow(team.pid(), kSeat, 2000)).isEmpty();
      },
      30000);
  ASSERT_FALSE(seat.isEmpty()) << "the seat window did not show; " << team.output().toStdString();

  // 开始放单: the turn server shows and counts the first company's turn (twice the turn length) down.
  x.focus(releaseControl);
  x.click(releaseControl, kStartButton);
  const QString turnServer = x.waitForWindow(coach.pid(), kTurnServer, 20000);
  ASSERT_FALSE(turnServer.isEmpty()) << "the turn server did not show; " << coach.output().toStdString();
  // A few seconds of the turn: the seat has seen the turn and its orders.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Turn turn = TurnNow(*db);
        return turn.company == company && turn.secondsLeft <= 2 * turnSeconds - 3;
      },
      30000))
      << "the turn did not run";
  x.focus(seat);
  grab(QStringLiteral("1-turn-runs"));

  const QString token = db->scalar(kStamp, {company}).mid(20);
  ASSERT_FALSE(token.isEmpty()) << "the team's login left no stamp";
  // The programs that show a box ("" for none).
  const auto boxes = [&] { return ShowingBoxes(x, {&coach, &team}); };
  // Whether the team's office noted in its log, after its first `logged` characters, that it could
  // not reach the server.
  const auto officeNoted = [&](qsizetype logged) {
    return team.log("stderr").mid(logged).contains(QStringLiteral("could not reach the game database"));
  };
  // Every program is back after the server was (`gone`: the team's stamp when it went): the
  // team's office renews its login's stamp in a later second, the turn server counts the same turn
  // on, and no box shows. The test's own connection ended with the others.
  const auto everyProgramBack = [&](const QString& gone) -> ::testing::AssertionResult {
    db = game.connect();
    const bool officeBack = WaitUntil(
        [&] {
          const QString now = db->scalar(kStamp, {company});
          return now.mid(20) == token && now.left(19) > gone.left(19);
        },
        30000);
    const Turn turnBack = TurnNow(*db);
    const bool turnGoesOn = turnBack.company == company && turnBack.secondsLeft > 0 &&
                            WaitUntil(
                                [&] {
                                  const Turn turn = TurnNow(*db);
                                  return turn.company == company && turn.secondsLeft < turnBack.secondsLeft;
                                },
                                30000);
    const QString shown = boxes();
    if (officeBack && turnGoesOn && shown.isEmpty()) return ::testing::AssertionSuccess();
    grab(QStringLiteral("not-back"));
    return ::testing::AssertionFailure() << (officeBack ? "" : "the team's office did not come back; ")
                                         << (turnGoesOn ? "" : "the turn server did not count the turn on; ")
                                         << (shown.isEmpty() ? "" : "a box in ") << shown.toStdString();
  };

  // The server restarts a few times while the turn runs, each time right after the office's second:
  // the seat's second meets the ended connection first (its reads sent ahead). Each time every
  // program comes back by itself.
  for (int restart = 1; restart <= kRestarts; ++restart) {
    const QString gone = RightAfterRenewal(*db, company);
    testsupport::DropConnections(game.settings);
    ASSERT_TRUE(everyProgramBack(gone)) << "after restart " << restart;
  }

  // The server goes away for longer than a reopen pause: no program shows a box meanwhile, and the
  // team's office notes that it cannot reach the server. The turn server's closing question still
  // comes as ever (answered No: the meeting goes on).
  QString away;
  {
    const qsizetype logged = team.log("stderr").size();
    away = RightAfterRenewal(*db, company);
    testsupport::ServerOutage outage(game.settings);
    QDeadlineTimer least(kOutageMs);
    QString shown;
    WaitUntil([&] { return !(shown = boxes()).isEmpty() || (least.hasExpired() && officeNoted(logged)); }, 60000);
    grab(QStringLiteral("2-server-away"));
    EXPECT_TRUE(shown.isEmpty()) << "a box while the server is away in " << shown.toStdString();
    EXPECT_TRUE(officeNoted(logged)) << "the team's office did not notice the server away";
    if (shown.isEmpty()) {
      x.focus(turnServer);
      x.key(QStringLiteral("Escape"));
      const QString asked = x.waitForWindow(coach.pid(), kMessage, 20000);
      EXPECT_FALSE(asked.isEmpty()) << "closing the turn server asked nothing";
      if (!asked.isEmpty()) {
        grab(QStringLiteral("3-closing-question-while-away"));
        x.focus(asked);
        x.key(QStringLiteral("n"));  // only a question has a No
        EXPECT_TRUE(x.waitGone(coach.pid(), kMessage, asked, 10000)) << "the box was not the closing question";
      }
      EXPECT_FALSE(x.window(coach.pid(), kTurnServer).isEmpty()) << "the turn server closed though answered No";
    }
  }

  // The server answers again: every program comes back by itself, and the turn goes on where it
  // stood.
  EXPECT_TRUE(everyProgramBack(away)) << "after the server was away";
  x.focus(seat);
  GrabWindow(x, seat, QStringLiteral("meeting-4-seat-after-return"));

  // The company on turn takes the first order shown: the order is its own, the turn passes on.
  const QString taken = QStringLiteral("select 订单号 from 市场订单 where 年度 = '1' and 选择公司 = ? order by 订单号");
  x.focus(seat);
  x.click(seat, kFirstCard);
  x.click(seat, kPickButton);
  EXPECT_TRUE(WaitUntil([&] { return !db->query(taken, {company}).isEmpty() || !boxes().isEmpty(); }, 20000));
  EXPECT_EQ(db->query(taken, {company}).size(), 1) << "the company on turn could not pick";
  if (const QString shown = boxes(); !shown.isEmpty()) {
    grab(QStringLiteral("5-box-at-the-pick"));
    ADD_FAILURE() << "a box at the pick in " << shown.toStdString();
    AnswerMessages(x, team.pid(), 1, 0, 10000);  // what follows still closes the windows
  }
  EXPECT_TRUE(WaitUntil([&] { return TurnNow(*db).company != company; }, 30000)) << "the turn did not pass on";
  x.focus(seat);
  GrabWindow(x, seat, QStringLiteral("meeting-5-seat-after-the-pick"));

  // The server goes away again, and the meeting's windows close: the seat at once, the turn server
  // after its question (the release control then says the meeting stopped), the release control at
  // once.
  {
    const qsizetype logged = team.log("stderr").size();
    RightAfterRenewal(*db, company);
    testsupport::ServerOutage outage(game.settings);
    EXPECT_TRUE(WaitUntil([&] { return officeNoted(logged); }, 30000))
        << "the team's office did not notice the server away again";
    EXPECT_TRUE(boxes().isEmpty()) << "a box while the server is away again in " << boxes().toStdString();

    x.focus(seat);
    x.key(QStringLiteral("Escape"));
    EXPECT_TRUE(x.waitGone(team.pid(), kSeat, seat, 10000)) << "the seat window did not close";
    x.focus(turnServer);
    x.key(QStringLiteral("Escape"));
    const QString asked = x.waitForWindow(coach.pid(), kMessage, 20000);
    EXPECT_FALSE(asked.isEmpty()) << "closing the turn server asked nothing";
    if (!asked.isEmpty()) {
      x.focus(asked);
      x.key(QStringLiteral("y"));
      EXPECT_TRUE(x.waitGone(coach.pid(), kMessage, asked, 10000)) << "the box was not the closing question";
    }
    EXPECT_TRUE(x.waitGone(coach.pid(), kTurnServer, turnServer, 10000)) << "the turn server did not close";
    const QString stopped = x.waitForWindow(coach.pid(), kMessage, 20000);
    EXPECT_FALSE(stopped.isEmpty()) << "the release control did not say that the meeting stopped";
    if (!stopped.isEmpty()) {
      grab(QStringLiteral("7-meeting-stopped-while-away"));
      x.focus(stopped);
      x.key(QStringLiteral("Return"));
      x.waitGone(coach.pid(), kMessage, stopped, 10000);
    }
    x.focus(releaseControl);
    x.key(QStringLiteral("Escape"));
    EXPECT_TRUE(x.waitGone(coach.pid(), kReleaseControl, releaseControl, 10000)) << "the release control did not close";
    EXPECT_TRUE(boxes().isEmpty()) << "a box in " << boxes().toStdString();
    // The two main windows (the office with its closing question, the instructor's without one) close
    // while the server is away in their own tests; their close message is not always taken on this
    // display without a window manager, so the programs are ended here.
  }
  coach.end();
  team.end();
  if (HasFailure()) PrintOutputs({&coach, &team});
}

}  // namespace
