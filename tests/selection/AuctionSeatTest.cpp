// A team's bid in the order auction: the checks in their order, and the bid row as the award reads it.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "common/Database.h"
#include "selection/AuctionControl.h"
#include "selection/AuctionSeat.h"
#include "tests/selection/AuctionFixture.h"
#include "tests/support/LockWaits.h"

using namespace selection;
using auctiontest::AuctionTest;

namespace {

class AuctionSeatTest : public AuctionTest {
 protected:
  void SetUp() override {
    AuctionTest::SetUp();
    if (IsSkipped()) return;
    addAuctionOrder(QStringLiteral("1LP1-1"), QStringLiteral("P1"), 4, QStringLiteral("1"));
    addAuctionOrder(QStringLiteral("1LP2-1"), QStringLiteral("P2"), 2, QStringLiteral("1"), "1", "");
    addAuctionOrder(QStringLiteral("1LP2-2"), QStringLiteral("P2"), 2, QStringLiteral("1"), "", "1");
    addAuctionOrder(QStringLiteral("1LP2-3"), QStringLiteral("P2"), 2, QStringLiteral("1"), "1", "1");
    db().execute(QStringLiteral("update 竞拍订单 set 状态 = '竞拍中'"));
  }
  AuctionOrder order(const QString& number) {
    for (const AuctionOrder& o : LoadAuctionOrders(db(), QString()))
      if (o.number == number) return o;
    return {};
  }
  QString place(int team, const QString& number, const QString& price, const QString& delivery,
                const QString& payment) {
    return PlaceAuctionBid(teams[team]->ctx, teams[team]->book, {order(number), price, delivery, payment});
  }
  // U3's bid from a program of its own, run on a thread of its own (a connection belongs to the thread
  // that opens it).
  QString bidOfU3(const AuctionOrder& chosen) {
    try {
      std::unique_ptr<auctiontest::Program> team = connect();
      team->ctx.CurrentCompany = QStringLiteral("U3");
      rules::LoadTeamRules(team->ctx.db(), team->book);
      return PlaceAuctionBid(team->ctx, team->book, {chosen, "16", "1-2", "2季度"});
    } catch (const common::DbError& e) {
      return e.message();
    }
  }
  std::unique_ptr<AuctionControl> startAuction() {
    auto control = std::make_unique<AuctionControl>(coach->ctx, coach->book);
    control->load();
    control->chooseYear(QStringLiteral("1"));
    EXPECT_EQ(control->start(auctiontest::AtZero), "");
    return control;
  }
  common::TextRows bids() {
    return db().query(QStringLiteral("select 公司, 订单号, 总额, 交货期, 账期, 总分 from 竞拍订单池 order by 公司"));
  }
};
MERIDEX_ON_BACKENDS(AuctionSeatTest);

TEST_P(AuctionSeatTest, ABidIsCheckedInOrderAndWrittenWithItsScore) {
  db().execute(QStringLiteral("update 记录现金 set 现金 = 0 where 公司 = 'U2'"));
  db().execute(QStringLiteral("update 记录现金 set 现金 = 1 where 公司 = 'U3'"));  // exactly the fee
  const struct {
    int team;
    const char *order, *price, *delivery, *payment, *answer;
  } cases[] = {
      {0, "", "8", "3", "4季度", ""},  // nothing chosen: nothing happens
      {0, "1LP1-1", "", "3", "4季度", "竞拍数据填写不完整"},
      {0, "1LP1-1", "8", "3", "", "竞拍数据填写不完整"},
      {1, "1LP1-1", "8", "3", "4季度", "现金数量不足，不能竞拍订单！"},
      {1, "1LP2-2", "", "3", "4季度", "竞拍数据填写不完整"},  // completeness before cash
      {0, "1LP2-2", "6", "3", "4季度", "你尚未取得ISO14000认证，不能选择此单"},
      {0, "1LP2-3", "6", "3", "4季度", "本单需要ISO9000和14000的双认证，你公司尚未取得！"},
      {2, "1LP1-1", "16", "1-2", "2季度", ""},
      {0, "1LP2-1", "7", "", "现金", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(place(c.team, QString::fromUtf8(c.order), QString::fromUtf8(c.price), QString::fromUtf8(c.delivery),
                    QString::fromUtf8(c.payment)),
              QString::fromUtf8(c.answer))
        << c.team << " " << c.order << " " << c.price;
  // 1LP2-1 (P2, quantity 2, lowest price 6): 100 − 4 + 0 − ⌊56 / 6⌋ = 87.
  EXPECT_EQ(bids(), (common::TextRows{{"U1", "1LP2-1", "7", "", "0", "87"}, {"U3", "1LP1-1", "16", "1-2", "2", "86"}}));

  db().execute(QStringLiteral("delete from 竞拍订单池"));
  db().execute(QStringLiteral("update 记录研发 set ISO9000 = '', ISO14000 = '1' where 公司 = 'U1'"));
  EXPECT_EQ(place(0, QStringLiteral("1LP2-1"), "6", "3", "4季度"),
            QStringLiteral("你尚未取得ISO9000认证，不能选择此单"));
  EXPECT_EQ(bids(), common::TextRows());
}

TEST_P(AuctionSeatTest, WithoutALowestPriceABidIsRefusedRatherThanScored) {
  db().execute(QStringLiteral("update 规则库_产品研发 set 直接成本 = 0 where 产品名称 = 'P1'"));
  db().execute(QStringLiteral("update 竞拍订单 set 数量 = 0 where 订单号 = '1LP2-1'"));
  loadRules();
  db().execute(QStringLiteral("update 记录研发 set ISO9000 = '1' where 公司 = 'U1'"));
  EXPECT_EQ(place(0, QStringLiteral("1LP1-1"), "0", "3", "4季度"), kBidNoScore);
  EXPECT_EQ(place(0, QStringLiteral("1LP2-1"), "0", "3", "4季度"), kBidNoScore);
  EXPECT_EQ(bids(), common::TextRows());
}

}  // namespace

namespace {

// The round of 1LP1-1 is settled, in a transaction still open, when U3's bid on it arrives: the bid
// waits for the settlement or finds the order settled, and is refused without a row.
TEST_P(AuctionSeatTest, ABidArrivingAfterItsRoundIsSettledIsRefusedAndStoresNothing) {
  const std::unique_ptr<AuctionControl> control = startAuction();
  const AuctionOrder shown = order(QStringLiteral("1LP1-1"));
  ASSERT_EQ(shown.state, kAuctionRunning);
  std::latch settled(1);
  QString answer;
  std::thread late([&] {
    settled.wait();
    answer = bidOfU3(shown);
  });
  {
    common::Transaction settlement(coach->ctx.db());
    EXPECT_EQ(control->tick(30000), AuctionControl::Tick::NewRound);
    settled.count_down();
    settlement.commit();
  }
  late.join();
  EXPECT_EQ(answer, kBidRoundOver);
  EXPECT_EQ(bids(), common::TextRows());
  EXPECT_EQ(order(QStringLiteral("1LP1-1")).state, kAuctionDone);
  EXPECT_EQ(order(QStringLiteral("1LP1-1")).company, "");
}

// The round ends while U3's bid is placed and its transaction still open: the settlement waits for
// it and weighs it.
TEST_P(AuctionSeatTest, ABidPlacedAsTheRoundEndsIsWeighedInItsSettlement) {
  const std::unique_ptr<AuctionControl> control = startAuction();
  const AuctionOrder shown = order(QStringLiteral("1LP1-1"));
  QString answer = QStringLiteral("not placed");
  testsupport::HeldTransaction bidding(game(), [&](common::ProgramContext& team) {
    rules::RuleBook book;
    rules::LoadTeamRules(team.db(), book);
    team.CurrentCompany = QStringLiteral("U3");
    answer = PlaceAuctionBid(team, book, {shown, "16", "1-2", "2季度"});
  });
  bidding.waitForWork();
  EXPECT_EQ(control->tick(30000), AuctionControl::Tick::NewRound);
  EXPECT_EQ(bidding.release(), "");
  EXPECT_EQ(answer, "");
  EXPECT_EQ(order(QStringLiteral("1LP1-1")).company, "U3");
  EXPECT_EQ(bids(), common::TextRows());
}

}  // namespace
