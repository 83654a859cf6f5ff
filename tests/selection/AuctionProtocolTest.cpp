// The order auction between the instructor's program and three team programs on one game
// database, driven by ticks of a clock the test sets: rounds, awards, fees, the seats following the
// rounds, the restart with its take-back and refund, and the bids the award does not trust.
#include <gtest/gtest.h>

#include "common/Database.h"
#include "selection/AuctionControl.h"
#include "selection/AuctionSeat.h"
#include "tests/selection/AuctionFixture.h"
#include "tests/support/CutCommit.h"
#include "tests/support/LockWaits.h"

using namespace selection;
using auctiontest::AuctionTest;

namespace {

class AuctionProtocolTest : public AuctionTest {
 protected:
  void SetUp() override {
    AuctionTest::SetUp();
    if (IsSkipped()) return;
    for (const char* n : {"1LP1-1", "1LP1-2", "1LP1-3", "1LP2-1", "1LP2-2"})
      addAuctionOrder(QString::fromUtf8(n), QString::fromUtf8(n).mid(2, 2), QString::fromUtf8(n) == "1LP1-3" ? 3 : 4,
                      QStringLiteral("1"));
    addAuctionOrder(QStringLiteral("2LP1-1"), QStringLiteral("P1"), 4, QStringLiteral("2"));
  }
  // The instructor's window opened on year 1 and the auction started at time 0.
  void startAuction(AuctionControl& control) {
    control.load();
    ASSERT_TRUE(control.chooseYear(QStringLiteral("1")));
    ASSERT_EQ(control.start(auctiontest::AtZero), QString());
    ASSERT_TRUE(control.running());
  }
  // What team n's seat reads in a second.
  AuctionSeatView seatView(int n) { return ReadAuctionSeat(teams[n]->ctx.db(), teams[n]->ctx.CurrentCompany); }
  common::TextRows marketOrders() {
    return db().query(
        QStringLiteral("select 订单号, 产品, 数量, 单价, 总额, 账期, 条件1, 市场, 年度, 选择公司, "
                       "开始时间, 条件2, 条件3 from 市场订单 order by 订单号"));
  }
  common::TextRows fees() {
    return db().query(
        QStringLiteral("select 公司, 年度, 季度, 业务类型, 数量, 业务代号, 收付类型, 摘要, TB, TC, TF "
                       "from 日志 where 摘要 = '竞拍费用' order by 业务代号"));
  }
};
MERIDEX_ON_BACKENDS(AuctionProtocolTest);

TEST_P(AuctionProtocolTest, AWholeAuctionRunsInRoundsAndTheSeatsFollowIt) {
  db().execute(QStringLiteral("update 公司信息 set 当前时间 = '5' where 公司 = 'U2'"));  // U2 stands in year 2
  AuctionControl control(coach->ctx, coach->book);
  control.load();
  ASSERT_TRUE(control.chooseYear(QStringLiteral("1")));
  EXPECT_EQ(coach->ctx.AuctionFee, QStringLiteral("1"));

  // A seat opened before 开始竞拍 waits; the first round is a new round for it.
  AuctionRoundWatch watch;
  watch.shown(seatView(0));
  EXPECT_EQ(watch.tick(seatView(0)).kind, AuctionRoundWatch::Kind::Same);
  ASSERT_EQ(control.start(auctiontest::AtZero), QString());
  EXPECT_EQ(states(), (QStringList{"1LP1-1:竞拍中", "1LP1-2:竞拍中", "1LP1-3:等待", "1LP2-1:等待", "1LP2-2:等待"}));
  EXPECT_EQ(db().scalar(QStringLiteral("select 状态 from 竞拍订单 where 订单号 = '2LP1-1'")), QString());
  AuctionRoundWatch::Tick seen = watch.tick(seatView(0));
  EXPECT_EQ(seen.kind, AuctionRoundWatch::Kind::NewRound);
  EXPECT_EQ(seen.countdown, QStringLiteral("30"));

  // The countdown, a little late or early, counts one a second.
  EXPECT_EQ(control.tick(1040), AuctionControl::Tick::Counting);
  EXPECT_EQ(control.countdown(), 29);
  seen = watch.tick(seatView(0));
  EXPECT_EQ(seen.kind, AuctionRoundWatch::Kind::Same);
  EXPECT_EQ(seen.countdown, QStringLiteral("29"));
  EXPECT_EQ(control.tick(1990), AuctionControl::Tick::Counting);
  EXPECT_EQ(control.countdown(), 28);

  // U2 offers more money at a better score than U1; U3's better row of two decides.
  bid(0, "1LP1-1", 8, "3", "4", "100");
  bid(1, "1LP1-1", 10, "1", "4", "102");
  bid(2, "1LP1-2", 12, "3", "4", "96");
  bid(2, "1LP1-2", 9, "3", "4", "99");
  EXPECT_EQ(control.tick(30000), AuctionControl::Tick::NewRound);
  EXPECT_EQ(states(), (QStringList{"1LP1-1:完毕", "1LP1-2:完毕", "1LP1-3:竞拍中", "1LP2-1:竞拍中", "1LP2-2:等待"}));
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 竞拍订单池")), QStringLiteral("0"));
  EXPECT_EQ(db().query(QStringLiteral("select 公司, 总额, 条件1, 账期 from 竞拍订单 where 订单号 = '1LP1-1'")),
            (common::TextRows{{"U2", "10", "1", "4"}}));

  // The seat missed the round's first second: the changed set of running orders still tells it.
  control.tick(31000);
  control.tick(32000);
  seen = watch.tick(seatView(0));
  EXPECT_EQ(seen.kind, AuctionRoundWatch::Kind::NewRound);
  EXPECT_EQ(seen.countdown, QStringLiteral("28"));

  bid(0, "1LP1-3", 10, "", "0", "83");
  EXPECT_EQ(control.tick(60000), AuctionControl::Tick::NewRound);  // 1LP2-1 goes unsold
  EXPECT_EQ(control.tick(90000), AuctionControl::Tick::Finished);
  EXPECT_FALSE(control.running());
  EXPECT_EQ(states(), (QStringList{"1LP1-1:完毕", "1LP1-2:完毕", "1LP1-3:完毕", "1LP2-1:完毕", "1LP2-2:完毕"}));
  EXPECT_EQ(db().query(QStringLiteral("select 公司, 总额, 条件1, 账期 from 竞拍订单 where 订单号 = '1LP2-1'")),
            (common::TextRows{{"", "", "", ""}}));
  EXPECT_EQ(watch.tick(seatView(0)).kind, AuctionRoundWatch::Kind::Over);

  EXPECT_EQ(marketOrders(),
            (common::TextRows{{"1LP1-1", "P1", "4", "2.5", "10", "4", "1", "本地", "1", "U2", "", "", ""},
                              {"1LP1-2", "P1", "4", "2.3", "9", "4", "3", "本地", "1", "U3", "", "", ""},
                              {"1LP1-3", "P1", "3", "3.3", "10", "0", "", "本地", "1", "U1", "", "", ""}}));
  // Each winner pays once, booked three ways at its own quarter (U2's in year 2).
  EXPECT_EQ(fees(),
            (common::TextRows{{"U2", "2", "1", "支付广告费", "1", "1LP1-1", "付", "竞拍费用", "C", "1", "广告业务"},
                              {"U3", "1", "4", "支付广告费", "1", "1LP1-2", "付", "竞拍费用", "C", "1", "广告业务"},
                              {"U1", "1", "4", "支付广告费", "1", "1LP1-3", "付", "竞拍费用", "C", "1", "广告业务"}}));
  EXPECT_EQ(db().query(QStringLiteral("select 公司, 年度, 季度, 费用类型, 费用数量, 支出项目, 登记时间 from 记录费用 "
                                      "where 公司 = 'U2'")),
            (common::TextRows{{"U2", "2", "1", "广告费", "1", "竞拍费用", "5"}}));
  for (const char* company : {"U1", "U2", "U3"}) EXPECT_EQ(cash(QString::fromUtf8(company)), QStringLiteral("19"));
  EXPECT_EQ(coach->ctx.CurrentCompany, QString());
  EXPECT_EQ(coach->ctx.CurrentTime, QString());
}

// A round's settlement whose commit is cut off on its way, the server then away a while: whether the
// server had done it or not, the round is settled once. One it had done started the next round, which
// the instructor's count takes up from its start; one it had not is done by the first second after
// the server's return. The seconds the server was away are not taken from the round.
TEST_P(AuctionProtocolTest, ARoundWhoseSettlementWasCutOffInItsCommitIsSettledOnce) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  coach->ctx.db().setReopenPause(std::chrono::milliseconds(0));
  for (const bool done : {true, false}) {
    SCOPED_TRACE(done ? "the server had done it" : "the server had not done it");
    AuctionControl control(coach->ctx, coach->book);
    startAuction(control);
    int64_t now = 0;
    while (now < 29000) ASSERT_EQ(control.tick(now += 1000), AuctionControl::Tick::Counting);
    EXPECT_EQ(control.countdown(), 1);
    bid(1, "1LP1-1", 10, "1", "4", "102");
    {
      testsupport::CutCommit cut(game(), coach->ctx.db(), QStringLiteral("竞拍订单"), QStringLiteral("状态"));
      try {
        control.tick(now += 1000);
        ADD_FAILURE() << "a settlement whose commit was cut off went through";
      } catch (const common::LostConnection& e) {
        EXPECT_EQ(e.message(), common::kCommitUnknown);
      }
      EXPECT_EQ(control.countdown(), 1);
      cut.cutOff();
      // The server undid it; had its answer been lost after it was done, the round would stand
      // settled and the next one started (as written here, the award aside).
      if (done) {
        db().execute(QStringLiteral("update 竞拍订单 set 状态 = '完毕' where 订单号 in ('1LP1-1', '1LP1-2')"));
        db().execute(
            QStringLiteral("update 竞拍订单 set 状态 = '竞拍中', 计时 = '30' where 订单号 in ('1LP1-3', '1LP2-1')"));
        db().execute(QStringLiteral("delete from 竞拍订单池"));
      }
    }
    // The server answers again twenty seconds later.
    EXPECT_EQ(control.tick(now += 20000), AuctionControl::Tick::NewRound);
    EXPECT_EQ(control.countdown(), 30);
    EXPECT_EQ(states(), (QStringList{"1LP1-1:完毕", "1LP1-2:完毕", "1LP1-3:竞拍中", "1LP2-1:竞拍中", "1LP2-2:等待"}));
    EXPECT_EQ(marketOrders().size(), done ? 0 : 1);
    EXPECT_EQ(fees().size(), done ? 0 : 1);
    EXPECT_EQ(control.tick(now += 1000), AuctionControl::Tick::Counting);
    EXPECT_EQ(control.countdown(), 29);
    EXPECT_EQ(db().scalar(QStringLiteral("select 计时 from 竞拍订单 where 订单号 = '1LP1-3'")), QStringLiteral("29"));
  }
}

TEST_P(AuctionProtocolTest, RoundsFollowTheSettingsAndTheNumberOrder) {
  struct Case {
    int perRound;
    QVector<int> rounds;  // running orders of each round
  };
  for (const Case& c : {Case{2, {2, 2, 1}}, Case{3, {3, 2}}, Case{60, {5}}}) {
    setSettings(1, c.perRound, 0);
    AuctionControl control(coach->ctx, coach->book);
    startAuction(control);
    QVector<int> rounds;
    int64_t now = 0;
    do rounds << states().filter(QStringLiteral("竞拍中")).size();
    while (control.tick(now += 1000) == AuctionControl::Tick::NewRound);
    EXPECT_EQ(rounds, c.rounds) << c.perRound;
    EXPECT_FALSE(control.running());
  }
}

TEST_P(AuctionProtocolTest, TheSeatWaitsThroughAHandOverAndLeavesWhenNothingRunsOrWaits) {
  AuctionRoundWatch watch;
  const auto set = [&](const char* states) { db().execute(QString::fromUtf8(states)); };
  set("update 竞拍订单 set 状态 = '完毕' where 年度 = '1'");
  set("update 竞拍订单 set 状态 = '等待' where 订单号 in ('1LP2-1', '1LP2-2')");
  EXPECT_EQ(watch.tick(seatView(1)).kind, AuctionRoundWatch::Kind::Same);  // between two rounds
  set("update 竞拍订单 set 状态 = '完毕' where 年度 = '1'");
  EXPECT_EQ(watch.tick(seatView(1)).kind, AuctionRoundWatch::Kind::Over);
}

TEST_P(AuctionProtocolTest, ARestartTakesTheOrdersBackAndRefundsExactlyTheirFees) {
  db().execute(QStringLiteral("update 公司信息 set 当前时间 = '5' where 公司 = 'U2'"));
  {
    AuctionControl first(coach->ctx, coach->book);
    startAuction(first);
    bid(0, "1LP1-1", 8, "3", "4", "100");
    bid(1, "1LP1-2", 8, "3", "4", "100");
    first.tick(30000);
  }
  // A journal row of the same words that no award wrote stays untouched.
  db().insertRow(QStringLiteral("日志"),
                 {"U3", "1", "2", "支付广告费", 1, "其他", "付", "竞拍费用", "", "C", 1, "", "", ""});
  ASSERT_EQ(cash(QStringLiteral("U1")), QStringLiteral("19"));
  ASSERT_EQ(cash(QStringLiteral("U2")), QStringLiteral("19"));

  // The window opened again: the year waits again, the won orders still stand.
  AuctionControl again(coach->ctx, coach->book);
  again.load();
  again.chooseYear(QStringLiteral("1"));
  EXPECT_EQ(states().filter(QStringLiteral("等待")).size(), 5);
  ASSERT_EQ(marketOrders().size(), 2);

  coach->messages.answers = {false};
  EXPECT_EQ(again.start(auctiontest::AtZero), QString());
  EXPECT_FALSE(again.running());
  EXPECT_EQ(coach->messages.texts(), QStringList{kTakeBackQuestion});
  EXPECT_EQ(marketOrders().size(), 2);
  EXPECT_EQ(fees().size(), 3);

  coach->messages.answers = {true};
  EXPECT_EQ(again.start(auctiontest::AtZero), QString());
  EXPECT_TRUE(again.running());
  EXPECT_EQ(marketOrders(), common::TextRows());
  EXPECT_EQ(cash(QStringLiteral("U1")), QStringLiteral("20"));
  EXPECT_EQ(cash(QStringLiteral("U2")), QStringLiteral("20"));  // its fee was booked in year 2
  EXPECT_EQ(db().query(QStringLiteral("select 公司, 业务代号 from 日志 where 摘要 = '竞拍费用'")),
            (common::TextRows{{"U3", "其他"}}));
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 记录费用 where 支出项目 = '竞拍费用'")),
            QStringLiteral("0"));
  EXPECT_EQ(states().filter(QStringLiteral("竞拍中")).size(), 2);
}

TEST_P(AuctionProtocolTest, WithoutAFeeARestartAsksNothingAndTakesTheOrdersBack) {
  setSettings(30, 2, 0);
  {
    AuctionControl first(coach->ctx, coach->book);
    startAuction(first);
    bid(0, "1LP1-1", 8, "3", "4", "100");
    first.tick(30000);
  }
  EXPECT_EQ(cash(QStringLiteral("U1")), QStringLiteral("20"));
  AuctionControl again(coach->ctx, coach->book);
  startAuction(again);
  EXPECT_EQ(coach->messages.texts(), QStringList());
  EXPECT_EQ(marketOrders(), common::TextRows());
}

// The instructor takes a while to answer the take-back question: the first round starts once the
// answer is in and has all its seconds.
TEST_P(AuctionProtocolTest, TheFirstRoundAfterTheTakeBackQuestionHasAllItsSeconds) {
  {
    AuctionControl first(coach->ctx, coach->book);
    startAuction(first);
    bid(0, "1LP1-1", 8, "3", "4", "100");
    first.tick(30000);
  }
  int64_t now = 100000;
  AuctionControl again(coach->ctx, coach->book);
  again.load();
  again.chooseYear(QStringLiteral("1"));
  coach->messages.answers = {true};
  coach->messages.whileAsked = [&now] { now += 25000; };
  ASSERT_EQ(again.start([&now] { return now; }), QString());
  EXPECT_EQ(coach->messages.texts(), QStringList{kTakeBackQuestion});
  EXPECT_EQ(again.tick(now += 1000), AuctionControl::Tick::Counting);
  EXPECT_EQ(again.countdown(), 29);
}

// The instructor's window could not read the settings when it opened (the server was away): the
// start reads them, and the auction runs on them rather than on none.
TEST_P(AuctionProtocolTest, AStartReadsTheSettingsTheOpeningCouldNotRead) {
  AuctionControl control(coach->ctx, coach->book);
  ASSERT_TRUE(control.chooseYear(QStringLiteral("1")));
  ASSERT_EQ(control.start(auctiontest::AtZero), QString());
  EXPECT_TRUE(control.running());
  EXPECT_EQ(control.countdown(), 30);
  EXPECT_EQ(states(), (QStringList{"1LP1-1:竞拍中", "1LP1-2:竞拍中", "1LP1-3:等待", "1LP2-1:等待", "1LP2-2:等待"}));
  bid(0, "1LP1-1", 8, "3", "4", "100");
  EXPECT_EQ(control.tick(30000), AuctionControl::Tick::NewRound);
  EXPECT_EQ(cash(QStringLiteral("U1")), QStringLiteral("19"));  // the fee of 1
}

// The instructor's window is closed mid-round (or its program ends) and the auction started again:
// the same orders run again, but for every seat it is a new round, whatever it saw of the restart,
// and the bid it showed, which the restart took back, is shown no more.
TEST_P(AuctionProtocolTest, ARestartedAuctionIsANewRoundForEverySeat) {
  const struct {
    const char* name;
    bool seesTheReset;      // the seat reads while the reopened window has the year waiting
    bool bids;              // the seat bid in the first run
    int64_t secondsBefore;  // of the first run, when the window closed
    int64_t secondsAfter;   // of the new run, when the seat reads it
  } cases[] = {
      {"the seat saw the year waiting again", true, false, 1000, 5000},
      {"the seat saw more seconds left than before", false, false, 13000, 5000},
      {"the seat saw fewer seconds, but its bid is gone", false, true, 3000, 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AuctionRoundWatch watch;
    {
      AuctionControl first(coach->ctx, coach->book);
      startAuction(first);
      watch.shown(seatView(0));
      if (c.bids) {
        ASSERT_EQ(PlaceAuctionBid(teams[0]->ctx, teams[0]->book, {seatView(0).orders[0], "8", "3", "4季度"}), "");
        watch.offered(QStringLiteral("1LP1-1"));
      }
      first.tick(c.secondsBefore);
      EXPECT_EQ(watch.tick(seatView(0)).kind, AuctionRoundWatch::Kind::Same);
    }
    AuctionControl again(coach->ctx, coach->book);
    again.load();
    again.chooseYear(QStringLiteral("1"));
    if (c.seesTheReset) EXPECT_EQ(watch.tick(seatView(0)).kind, AuctionRoundWatch::Kind::Same);
    ASSERT_EQ(again.start(auctiontest::AtZero), QString());
    if (c.secondsAfter > 0) again.tick(c.secondsAfter);
    const AuctionSeatView view = seatView(0);
    EXPECT_EQ(watch.tick(view).kind, AuctionRoundWatch::Kind::NewRound);
    EXPECT_TRUE(view.offers.isEmpty());
    EXPECT_EQ(watch.tick(seatView(0)).kind, AuctionRoundWatch::Kind::Same);
  }
}

// A seat shows as its offer the best of its own bids in the pool, with the payment as its list
// names it, and no bid of another company or on an order that no longer runs.
TEST_P(AuctionProtocolTest, ASeatShowsItsBestStandingBidAsItsOffer) {
  AuctionControl control(coach->ctx, coach->book);
  startAuction(control);
  bid(0, "1LP1-1", 9, "3", "4", "99");
  bid(0, "1LP1-1", 8, "1", "2", "102");
  bid(1, "1LP1-2", 8, "3", "4", "100");
  bid(0, "1LP1-3", 8, "3", "4", "100");  // a waiting order
  const AuctionSeatView view = seatView(0);
  EXPECT_EQ(view.offers.keys(), QStringList{"1LP1-1"});
  const AuctionOffer offer = view.offers.value(QStringLiteral("1LP1-1"));
  EXPECT_EQ((QStringList{offer.price, offer.delivery, offer.payment}), (QStringList{"8", "1", "2季度"}));
}

TEST_P(AuctionProtocolTest, ARestartIsRefusedOnceAWonOrderIsDelivered) {
  {
    AuctionControl first(coach->ctx, coach->book);
    startAuction(first);
    bid(0, "1LP1-1", 8, "3", "4", "100");
    first.tick(30000);
  }
  db().execute(QStringLiteral("update 市场订单 set 开始时间 = '4' where 订单号 = '1LP1-1'"));
  AuctionControl again(coach->ctx, coach->book);
  again.load();
  again.chooseYear(QStringLiteral("1"));
  EXPECT_EQ(again.start(auctiontest::AtZero), DeliveredOrderRefusal(QStringLiteral("1LP1-1")));
  EXPECT_FALSE(again.running());
  EXPECT_EQ(coach->messages.texts(), QStringList());
  EXPECT_EQ(marketOrders().size(), 1);
  EXPECT_EQ(cash(QStringLiteral("U1")), QStringLiteral("19"));
}

// The winner delivers its won order while the restart is on its way (its transaction still open
// when the restart comes): the restart waits for it, finds the order delivered and takes nothing back.
TEST_P(AuctionProtocolTest, ARestartWeighsADeliveryGoingInAsItStarts) {
  setSettings(30, 2, 0);
  {
    AuctionControl first(coach->ctx, coach->book);
    startAuction(first);
    bid(0, "1LP1-1", 8, "3", "4", "100");
    first.tick(30000);
  }
  AuctionControl again(coach->ctx, coach->book);
  again.load();
  again.chooseYear(QStringLiteral("1"));
  testsupport::HeldTransaction delivery(game(), [](common::ProgramContext& team) {
    team.db().execute(QStringLiteral("update 市场订单 set 开始时间 = '4' where 订单号 = '1LP1-1'"));
  });
  delivery.waitForWork();
  EXPECT_EQ(again.start(auctiontest::AtZero), DeliveredOrderRefusal(QStringLiteral("1LP1-1")));
  EXPECT_EQ(delivery.release(), "");
  EXPECT_FALSE(again.running());
  EXPECT_EQ(marketOrders().size(), 1);
  EXPECT_EQ(states().filter(QStringLiteral("竞拍中")).size(), 0);
}

TEST_P(AuctionProtocolTest, TheStartIsRefusedWithoutOrdersOrForAnotherYear) {
  AuctionControl control(coach->ctx, coach->book);
  control.load();
  control.chooseYear(QStringLiteral("3"));
  EXPECT_EQ(control.start(auctiontest::AtZero), kNoAuctionOrders);
  control.chooseYear(QStringLiteral("2"));
  EXPECT_EQ(control.start(auctiontest::AtZero), kAuctionYearMismatch);
  EXPECT_FALSE(control.running());
  // Choosing a year takes the other years out of the auction.
  EXPECT_EQ(states(), (QStringList{"1LP1-1:", "1LP1-2:", "1LP1-3:", "1LP2-1:", "1LP2-2:"}));
}

TEST_P(AuctionProtocolTest, TheAwardReckonsEveryScoreItselfAndPassesOverBidsNoSeatCouldMake) {
  db().execute(QStringLiteral("update 竞拍订单 set 条件3 = '1' where 订单号 = '1LP1-2'"));  // ISO14000
  AuctionControl control(coach->ctx, coach->book);
  startAuction(control);
  bid(0, "1LP1-1", 24, "", "0", "999");  // a forged score: the price reckons 100 - 4 - 24 = 72
  bid(1, "1LP1-1", 12, "4", "2", "0");   // an understated one: 100 + 2 + 2 - 12 = 92
  teams[2]->ctx.db().insertRow(QStringLiteral("竞拍订单池"), {"U9", "1LP1-2", 8, "1", "4", 200});
  bid(2, "1LP1-2", 8, "9", "4", "200");  // no such delivery
  bid(2, "1LP1-2", 8, "1", "7", "200");  // no such payment term
  bid(2, "1LP1-2", 8, "1", "4", "104");  // U3 has no ISO14000
  control.tick(30000);
  EXPECT_EQ(db().query(QStringLiteral("select 订单号, 公司, 总额 from 竞拍订单 where 状态 = '完毕' order by 订单号")),
            (common::TextRows{{"1LP1-1", "U2", "12"}, {"1LP1-2", "", ""}}));
}

// Equal scores go to the lower price, then to the lower company number, whatever order the bids
// came in (quantity 4 at a direct cost of 2: the score is 100 + 2 × (5 − D) + T − price).
TEST_P(AuctionProtocolTest, EqualScoresGoToTheLowerPriceThenTheLowerCompanyNumber) {
  AuctionControl control(coach->ctx, coach->book);
  startAuction(control);
  bid(1, "1LP1-1", 8, "3", "3", "99");  // 100 + 4 + 3 − 8
  bid(2, "1LP1-1", 9, "3", "4", "99");  // 100 + 4 + 4 − 9
  bid(0, "1LP1-1", 9, "3", "4", "99");
  bid(2, "1LP1-2", 9, "3", "4", "99");
  bid(1, "1LP1-2", 9, "3", "4", "99");
  bid(0, "1LP1-2", 10, "3", "4", "98");
  control.tick(30000);
  EXPECT_EQ(db().query(QStringLiteral("select 订单号, 公司, 总额, 账期 from 竞拍订单 where 状态 = '完毕' "
                                      "order by 订单号")),
            (common::TextRows{{"1LP1-1", "U2", "8", "3"}, {"1LP1-2", "U2", "9", "4"}}));
}

TEST(AuctionRules, IsoLabelsScoresAndPriceLists) {
  const struct {
    const char *iso9000, *iso14000, *label;
  } labels[] = {{"1", "", "9K"},      {"1", "0", "9K"}, {"", "1", "14K"}, {"0", "1", "14K"},
                {"1", "1", "9K+14K"}, {"", "", ""},     {"0", "0", ""}};
  for (const auto& l : labels)
    EXPECT_EQ(IsoLabel(QString::fromUtf8(l.iso9000), QString::fromUtf8(l.iso14000)), QString::fromUtf8(l.label))
        << l.iso9000 << "/" << l.iso14000;

  // Quantity 4 at a direct cost of 2: the lowest price is 8.
  const struct {
    double price;
    const char* delivery;
    int term;
    int score;
  } scores[] = {{8, "1", 0, 100},   {8, "3", 4, 100}, {9, "3", 4, 99},   {8, "", 4, 92},
                {16, "1-2", 2, 86}, {8, "4", 0, 94},  {8, "1-3", 0, 90}, {15, "2", 1, 92}};
  for (const auto& s : scores)
    EXPECT_EQ(BidScore(s.price, 4, 2, QString::fromUtf8(s.delivery), s.term), s.score)
        << s.price << " " << s.delivery << " " << s.term;
  EXPECT_EQ(BidScore(8, 4, 0, QStringLiteral("3"), 4), std::nullopt);
  EXPECT_EQ(BidScore(8, 0, 2, QStringLiteral("3"), 4), std::nullopt);
  EXPECT_EQ(BidScore(8, 4, 2, QStringLiteral("5"), 4), std::nullopt);

  EXPECT_EQ(AuctionPriceList(3, 2, 1.5), (QStringList{"6", "7", "8", "9"}));
  EXPECT_EQ(AuctionPriceList(3, 2, 1), QStringList{"6"});
  EXPECT_EQ(AuctionPriceList(3, 2, 0), QStringList());
  EXPECT_EQ(PaymentQuarters(QStringLiteral("现金")), 0);
  EXPECT_EQ(PaymentQuarters(QStringLiteral("3季度")), 3);
}

}  // namespace
