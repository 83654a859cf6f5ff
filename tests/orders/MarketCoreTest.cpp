// The order number, the market table and the market leader.
#include <gtest/gtest.h>

#include "orders/MarketLeader.h"
#include "orders/Markets.h"
#include "orders/OrderNumber.h"
#include "tests/orders/OrdersFixture.h"

using namespace orders;

namespace {

TEST(OrderNumberTest, RoundTripAndRefusals) {
  const OrderNumber n{3, QLatin1Char('D'), QStringLiteral("P2"), 4, 8};
  EXPECT_EQ(n.toText(), "3DP20408");
  EXPECT_EQ(OrderNumber::parse("3DP20408"), n);
  EXPECT_EQ(OrderNumber::parse("9CP51224")->toText(), "9CP51224");
  for (const char* bad :
       {"2LP1-3", "0LP10106", "1XP10106", "1LP60106", "1LP10006", "1LP1010", "1LP101066", "1LQ10106", "1LP1010a", ""})
    EXPECT_FALSE(OrderNumber::parse(QString::fromUtf8(bad))) << bad;
}

TEST(MarketsTest, RankLetterName) {
  ASSERT_NE(MarketByName("国内"), nullptr);
  EXPECT_EQ(MarketByName("国内")->letter, QLatin1Char('D'));
  EXPECT_EQ(MarketByName("国内")->rank, 3);
  EXPECT_EQ(MarketByLetter("C")->name, "国际");
  EXPECT_EQ(MarketByLetter("X"), nullptr);
  EXPECT_EQ(MarketByLetter("LR"), nullptr);
  EXPECT_EQ(MarketByName("L"), nullptr);
}

class MarketLeaderTest : public testsupport::OrdersTest {};
MERIDEX_ON_BACKENDS(MarketLeaderTest);

TEST_P(MarketLeaderTest, Cases) {
  order("1LP10106", "P1", 3, 10, 30, "1", "", "本地", "1", "U2");
  order("1LP10206", "P1", 3, 8.3, 25, "1", "", "本地", "1", "U2", "3", "1");
  order("1LP20106", "P2", 5, 10, 50, "1", "", "本地", "1", "U5");
  order("1LP20206", "P2", 9, 10, 90, "1", "", "本地", "1", "");  // free: counts for nobody
  order("1RP10106", "P1", 9, 10, 90, "1", "", "区域", "1", "U1");
  // Year 1 not played yet: no leader, although orders were taken.
  EXPECT_EQ(MarketLeaderOf(db(), "本地", "1"), "");
  balanceSheet("U1", "1");
  EXPECT_EQ(MarketLeaderOf(db(), "本地", "1"), "U2");  // 55 beats 50
  EXPECT_EQ(MarketLeaderOf(db(), "国内", "1"), "");    // nobody took an order there
  EXPECT_EQ(MarketLeaderOf(db(), "区域", "1"), "U1");

  // A default of another company, or of the leader in another market or year, changes nothing.
  defaulted("U5", "本地", "1", "1LP20306");
  defaulted("U2", "区域", "1", "1RP10206");
  defaulted("U2", "本地", "2", "2LP10106");
  EXPECT_EQ(MarketLeaderOf(db(), "本地", "1"), "U2");
  defaulted("U2", "本地", "1", "1LP10306");
  EXPECT_EQ(MarketLeaderOf(db(), "本地", "1"), QStringLiteral("U2违约\r取消资格"));

  // Equal highest totals: no leader.
  order("1LP20306", "P2", 1, 5, 5, "1", "", "本地", "1", "U5");
  EXPECT_EQ(MarketLeaderOf(db(), "本地", "1"), "");

  // Year 0: the opening sheets exist, no order has year 0.
  balanceSheet("U1", "0");
  EXPECT_EQ(MarketLeaderOf(db(), "本地", "0"), "");
}

}  // namespace
