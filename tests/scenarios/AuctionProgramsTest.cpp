// The order auction through the real programs on a server: coachdesk with its auction window
// running a round, and one team's teamdesk with its auction window open, on a virtual X display,
// driven by real clicks. The game's server goes away mid-round and comes back: no program shows a
// box, the round counts on from the seconds it had left (the time away is not taken off), the team
// bids again, and the round is settled once at its end.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>
#include <memory>

#include "common/Database.h"
#include "common/Numbers.h"
#include "scenario/ScenarioPlayer.h"
#include "selection/Auction.h"
#include "tests/scenarios/RealPrograms.h"
#include "tests/support/GameDb.h"
#include "tests/support/ServerOutage.h"

namespace {

using testsupport::VirtualDisplay;
using testsupport::WaitUntil;
using namespace testsupport::programs;

constexpr int kCompanies = 6;  // the fewest a class can have
constexpr int kRoundSeconds = 45;
// Longer than the database layer's pause between two tries to reopen a connection, and far more
// than the slack the count is given.
constexpr int kOutageMs = 15000;
// Seconds the count may lose across the time away: the second the server went in, the one it came
// back in, and one for a program reconnecting on a busy machine.
constexpr int kCountSlack = 4;

// The auction orders of year 1, all in the one round; the team bids for the first two, the third
// goes unsold.
const QStringList kOrders{QStringLiteral("1LP1-1"), QStringLiteral("1LP1-2"), QStringLiteral("1LP1-3")};
const QString kBidder = QStringLiteral("U1");
const QString kRival = QStringLiteral("U2");

// Both auction windows have one title.
const QString kAuction = QStringLiteral("^订单竞拍$");

// The controls clicked, at the centres of their places on their windows.
const QPoint kAuctionIcon = platform::TwipsRect(10005, 1830, 960, 960).center();  // coach Form1.Image1(8)
const QPoint kStartButton = platform::TwipsRect(3000, 900, 1500, 450).center();   // coach NetPai.Command1 开始竞拍
const QPoint kSeatIcon = QRect(220 + 20, 150 + 30 + 3 * 88, 132, 84).center();    // Frame4.GD竞拍投标 (index 12)
const QPoint kBidButton = platform::TwipsRect(240 + 3600, 1020 + 3240, 1440, 450).center();  // Frame1.VistaButton1
// The team's Grid1 (rows of 300 twips, the heading row first): the order number's cell of a row.
QPoint OrderCell(int row) {
  const QRect grid = platform::TwipsRect(5880, 1560, 9480, 8100);
  return {grid.left() + 1 + platform::TwipsToPixels(500) + platform::TwipsToPixels(1200) / 2,
          grid.top() + 1 + platform::TwipsToPixels(300) * row + platform::TwipsToPixels(300) / 2};
}
// The parts of the windows compared between two pictures: the team's status line (wide enough for
// its longest text) and seconds, the instructor's seconds.
const QRect kTeamStatus = platform::TwipsRect(5880, 1020, 4300, 480);
const QRect kTeamSeconds = platform::TwipsRect(13440, 1020, 1200, 420);
const QRect kCoachSeconds = platform::TwipsRect(6200, 930, 1200, 380);

bool Same(const QImage& a, const QImage& b, const QRect& part) {
  return !a.isNull() && !b.isNull() && a.copy(part) == b.copy(part);
}

// The seconds left of the running round as the instructor last wrote them; -1 when none runs.
int CountNow(common::Database& db) {
  const common::TextRows rows = db.query(QStringLiteral("select 计时 from 竞拍订单 where 状态 = ? order by 订单号"),
                                         {selection::kAuctionRunning});
  return rows.isEmpty() ? -1 : static_cast<int>(common::LeadingNumber(rows[0].value(0)));
}

// Rows as lines, readable in a failure.
QStringList Lines(const common::TextRows& rows) {
  QStringList lines;
  for (const common::TextRow& row : rows) lines << row.join(QStringLiteral(" | "));
  return lines;
}

bool HasBid(common::Database& db, const QString& company, const QString& order) {
  return db.scalar(QStringLiteral("select count(*) from 竞拍订单池 where 公司 = ? and 订单号 = ?"), {company, order}) !=
         QLatin1String("0");
}

TEST(OrderAuctionPrograms, TheRoundCountsOnAfterTheServerWasAwayAndSettlesOnce) {
  if (!testsupport::PostgresAvailable()) GTEST_SKIP() << "no PostgreSQL server named (MERIDEX_TEST_PG)";
  if (const QString missing = testsupport::VirtualDisplayMissing(); !missing.isEmpty())
    GTEST_SKIP() << "the programs need a virtual X display; not installed: " << missing.toStdString();
  VirtualDisplay x;
  ASSERT_TRUE(x.start()) << x.why().toStdString();
  const auto grabWindow = [&](const QString& window, const QString& moment) {
    x.focus(window);
    return GrabWindow(x, window, QStringLiteral("auction-") + moment);
  };

  // A class of six companies at the start of year 1 with three auction orders of year 1, all in one
  // round, and a small fee.
  Game game(common::Backend::Postgres);
  std::unique_ptr<common::Database> db = game.connect();
  {
    scenario::CoachSeat coach(game.connect());
    try {
      scenario::ResetClass(coach, kCompanies);
    } catch (const scenario::ScenarioFailure& failure) {
      FAIL() << failure.what();
    }
  }
  db->execute(QStringLiteral("update 规则库_重要参数 set 竞拍时间 = ?, 竞拍同拍数 = ?, 竞拍费用 = 1"),
              {kRoundSeconds, static_cast<int>(kOrders.size())});
  db->execute(QStringLiteral("delete from 竞拍订单"));
  for (int i = 0; i < kOrders.size(); ++i)
    db->insertRow(QStringLiteral("竞拍订单"),
                  {kOrders[i], QStringLiteral("本地"), QStringLiteral("P1"), i + 2, "", "", "", "", 0, "", 0, "1", ""});

  // The instructor logs in and opens the auction window (竞拍投标): year 1's orders wait.
  Program coach(InstallInstructor(game.settings, x), QStringLiteral("coachdesk"));
  const QString main = StartInstructor(x, coach);
  ASSERT_FALSE(main.isEmpty()) << "the instructor's main window did not show; coachdesk said: "
                               << coach.output().toStdString() << "; " << x.state().toStdString();
  x.focus(main);
  x.click(main, kAuctionIcon);
  const QString control = x.waitForWindow(coach.pid(), kAuction, 20000);
  ASSERT_FALSE(control.isEmpty()) << "the auction window did not show; " << coach.output().toStdString();

  // The team logs in and opens its auction window (扩展, then 竞拍投标).
  Program team(InstallTeam(game.settings, x), QStringLiteral("seat1"), {QStringLiteral("--seat"), QStringLiteral("1")});
  const QString office = StartTeam(x, team, kBidder);
  ASSERT_FALSE(office.isEmpty()) << "the office did not show; teamdesk said: " << team.output().toStdString();
  QString seat;
  WaitUntil(
      [&] {
        x.focus(office);
        x.click(office, kExtensionsIcon);
        QThread::msleep(500);
        x.click(office, kSeatIcon);  // once the frame shows
        return !(seat = x.waitForWindow(team.pid(), kAuction, 3000)).isEmpty();
      },
      30000);
  ASSERT_FALSE(seat.isEmpty()) << "the team's auction window did not show; " << team.output().toStdString();

  // The programs that show a box ("" for none).
  const auto boxes = [&] { return ShowingBoxes(x, {&coach, &team}); };
  // A picture of the screen for each program that shows a box: its auction window with its boxes on
  // top (the two programs' windows lie in one place).
  const auto grabBoxes = [&](const QString& moment) {
    for (const auto& [program, window] : {std::pair{&coach, control}, std::pair{&team, seat}}) {
      const QStringList shown = x.windows(program->pid(), kBox).value_or(QStringList());
      if (shown.isEmpty()) continue;
      x.focus(window);
      for (const QString& box : shown) x.focus(box);
      Grab(x, QStringLiteral("auction-%1-%2").arg(moment, program->tag));
    }
  };
  // Answers the boxes of a fault until none has shown for a few seconds, so that the rest of the test
  // still shows what came of the round.
  const auto answerBoxes = [&] {
    for (const Program* program : {&coach, &team}) AnswerMessages(x, program->pid(), 0, 3000, 20000);
  };
  // Places the team's bid for the order of a row of its grid, as it stands in its panel (the lowest
  // price, delivery 3, payment 4季度); a click that came before the window showed the round again.
  const auto bid = [&](int row) {
    return WaitUntil(
        [&] {
          x.focus(seat);
          x.click(seat, OrderCell(row));
          QThread::msleep(300);
          x.click(seat, kBidButton);
          return WaitUntil([&] { return HasBid(*db, kBidder, kOrders[row - 1]) || !boxes().isEmpty(); }, 3000);
        },
        20000);
  };

  // 开始竞拍: the round runs, and the team bids for the first order. Another company's seat bids
  // for it too, at twice the price: the worse bid.
  x.focus(control);
  x.click(control, kStartButton);
  ASSERT_TRUE(WaitUntil([&] { return CountNow(*db) > 0; }, 20000))
      << "the round did not start; " << coach.output().toStdString();
  ASSERT_TRUE(bid(1) && HasBid(*db, kBidder, kOrders[0]))
      << "the first bid was not taken; a box in " << boxes().toStdString();
  const common::TextRow firstBid =
      db->query(QStringLiteral("select 总额, 交货期, 账期 from 竞拍订单池 where 公司 = ? and 订单号 = ?"),
                {kBidder, kOrders[0]})[0];
  db->insertRow(QStringLiteral("竞拍订单池"), {kRival, kOrders[0], 2 * common::LeadingNumber(firstBid.value(0)),
                                               QStringLiteral("3"), QStringLiteral("4"), 0});
  ASSERT_TRUE(WaitUntil([&] { return CountNow(*db) <= kRoundSeconds - 3; }, 20000)) << "the round did not count";
  const QImage before = grabWindow(seat, QStringLiteral("1-team-bid-placed"));
  grabWindow(control, QStringLiteral("1-coach-before-outage"));
  ASSERT_TRUE(boxes().isEmpty()) << "a box before the server went away in " << boxes().toStdString();

  // The server goes away: no program shows a box meanwhile, and the team's status line says that
  // its program tries to reach the server again.
  const int leftWhenGone = CountNow(*db);
  ASSERT_GT(leftWhenGone, 0);
  QImage away;
  QString shownAway;
  {
    testsupport::ServerOutage outage(game.settings);
    QDeadlineTimer over(kOutageMs);
    QDeadlineTimer picture(kOutageMs / 2);
    while (!over.hasExpired()) {
      if (const QString shown = boxes(); shown.size() > shownAway.size()) shownAway = shown;  // both, once both show
      if (picture.hasExpired() && away.isNull()) {
        away = grabWindow(seat, QStringLiteral("2-team-server-away"));
        grabWindow(control, QStringLiteral("2-coach-server-away"));
      }
      QThread::msleep(300);
    }
    if (!shownAway.isEmpty()) grabBoxes(QStringLiteral("2-box-while-away"));
  }
  EXPECT_TRUE(shownAway.isEmpty()) << "a box while the server was away in " << shownAway.toStdString();
  EXPECT_FALSE(Same(before, away, kTeamStatus)) << "the team's status line did not tell that the server was away";
  if (!shownAway.isEmpty()) answerBoxes();

  // The server is back: the instructor's count goes on from about the seconds it had left.
  db = game.connect();
  int leftWhenBack = -1;
  EXPECT_TRUE(WaitUntil(
      [&] {
        leftWhenBack = CountNow(*db);
        return leftWhenBack != leftWhenGone;
      },
      30000))
      << "the count did not go on";
  EXPECT_GT(leftWhenBack, 0) << "the round ended while the server was away";
  EXPECT_GE(leftWhenBack, leftWhenGone - kCountSlack)
      << "the round lost " << leftWhenGone - leftWhenBack << " s over an outage of " << kOutageMs / 1000 << " s";
  // Both windows count down again, and the team's status line is as before the time away.
  const QImage coachBack = grabWindow(control, QStringLiteral("3-coach-after-return"));
  const QImage back = grabWindow(seat, QStringLiteral("3-team-after-return"));
  QThread::sleep(2);
  const QImage later = grabWindow(seat, QStringLiteral("3-team-two-seconds-later"));
  const QImage coachLater = grabWindow(control, QStringLiteral("3-coach-two-seconds-later"));
  EXPECT_FALSE(Same(back, later, kTeamSeconds)) << "the team's seconds did not go on";
  EXPECT_FALSE(Same(coachBack, coachLater, kCoachSeconds)) << "the instructor's seconds did not go on";
  EXPECT_TRUE(Same(before, later, kTeamStatus)) << "the team's status line did not come back";

  // The team bids for the second order while the round runs.
  EXPECT_TRUE(bid(2) && HasBid(*db, kBidder, kOrders[1])) << "the bid after the return was not taken";
  EXPECT_GT(CountNow(*db), 0) << "the bid came after the round";
  const QString shownBack = boxes();
  EXPECT_TRUE(shownBack.isEmpty()) << "a box after the return in " << shownBack.toStdString();
  if (!shownBack.isEmpty()) {
    grabBoxes(QStringLiteral("3-box-after-return"));
    answerBoxes();
  }

  // The round ends and both programs say so: the auction's only box. When the first shows, the
  // round is settled.
  EXPECT_TRUE(WaitUntil(
      [&] {
        QThread::msleep(250);
        return !boxes().isEmpty();
      },
      (kRoundSeconds + 30) * 1000))
      << "no program told the auction's end";
  EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from 竞拍订单 where 状态 <> ?"), {selection::kAuctionDone}),
            QStringLiteral("0"))
      << "a box before the round was settled in " << boxes().toStdString();
  EXPECT_TRUE(
      WaitUntil([&] { return !x.window(coach.pid(), kBox).isEmpty() && !x.window(team.pid(), kBox).isEmpty(); }, 10000))
      << "the auction's end was not told in both programs; a box in " << boxes().toStdString();
  grabWindow(seat, QStringLiteral("4-team-settled"));
  grabBoxes(QStringLiteral("4-auction-over"));
  for (const Program* program : {&coach, &team}) {
    const QString box = x.window(program->pid(), kBox);
    if (box.isEmpty()) continue;
    x.focus(box);
    x.key(QStringLiteral("Return"));
    EXPECT_TRUE(x.waitGone(program->pid(), kBox, box, 10000)) << program->tag.toStdString() << "'s box stayed";
  }
  EXPECT_TRUE(x.waitGone(team.pid(), kAuction, seat, 10000)) << "the team's auction window did not close";
  QThread::sleep(2);  // a second settlement would come within the instructor's next second
  EXPECT_TRUE(boxes().isEmpty()) << "a box after the end in " << boxes().toStdString();

  // Settled once: the two orders bid for are the team's at its bid (the better one for the first),
  // each a market order once with its fee booked once; the third went unsold.
  const common::TextRows orders =
      db->query(QStringLiteral("select 订单号, 状态, 公司, 总额, 条件1, 账期 from 竞拍订单 order by 订单号"));
  ASSERT_EQ(orders.size(), kOrders.size());
  EXPECT_EQ(
      Lines({orders[0]}),
      Lines({{kOrders[0], selection::kAuctionDone, kBidder, firstBid.value(0), firstBid.value(1), firstBid.value(2)}}));
  EXPECT_EQ(
      Lines({orders[1].mid(0, 3), orders[2].mid(0, 3)}),
      Lines({{kOrders[1], selection::kAuctionDone, kBidder}, {kOrders[2], selection::kAuctionDone, QString("")}}));
  EXPECT_EQ(Lines(db->query(QStringLiteral("select 订单号, 选择公司, 总额 from 市场订单 where 订单号 like '1LP1-%' "
                                           "order by 订单号"))),
            Lines({{kOrders[0], kBidder, orders[0].value(3)}, {kOrders[1], kBidder, orders[1].value(3)}}));
  EXPECT_EQ(Lines(db->query(QStringLiteral("select 业务代号, 公司 from 日志 where 摘要 = ? order by 业务代号"),
                            {selection::kAuctionFeeItem})),
            Lines({{kOrders[0], kBidder}, {kOrders[1], kBidder}}));
  EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from 竞拍订单池")), QStringLiteral("0"));

  coach.end();
  team.end();
  if (HasFailure()) PrintOutputs({&coach, &team});
}

}  // namespace
