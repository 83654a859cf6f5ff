#include <gtest/gtest.h>

#include "common/Database.h"
#include "engine/OpsFactories.h"
#include "engine/Settlements.h"
#include "tests/engine/OpsBookingsFixture.h"

using common::TextRow;
using common::TextRows;

namespace {

// Adds readers for the factory, slot and rent tables, plus a helper that plays one rent step at a
// given time.
class OpsFactoriesTest : public testsupport::OpsBookingsTest {
 protected:
  // Ordered by 序号, so factories come back in the order they were created.
  TextRows Factories() {
    return db().query(
        QStringLiteral("select 公司, 厂房编号, 厂房类型, 厂房状态, 厂房方式 from 记录厂房 order by 序号"));
  }
  // Only the slots of the given factory, in the order they were written.
  TextRows Slots(int factory) {
    return db().query(
        QStringLiteral("select 公司, 生产线编号, 生产线状态, 净值, 标识, 建成时间, 厂房编号 from 生产线记录 "
                       "where 厂房编号 = ? order by 序号"),
        {QString::number(factory)});
  }
  TextRows Rents() {
    return db().query(QStringLiteral("select 公司, 厂房, 租金, 季度, 年度, 登记时间 from 记录租金 order by 序号"));
  }
  // One step of the walk through 出售厂房qX: the check lists the rents, leaving pays them.
  void LeaveFactorySaleStep(int t) {
    // (t - 1) % 4 + 1 turns a game time into its quarter, so t = 5 gives 出售厂房1X, the first quarter
    // of year 2.
    UseCompany("U1", QString::number(t), QStringLiteral("出售厂房%1X").arg((t - 1) % 4 + 1));
    BookFactoryRents(engine);
    PayFactoryRents(engine);
  }
};
MERIDEX_ON_BACKENDS(OpsFactoriesTest);

TEST_P(OpsFactoriesTest, RentingAFactoryWritesItsEmptySlotsAndMovesNoCash) {
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "租用", 0), "");
  EXPECT_EQ(Factories(), (TextRows{{"U1", "1", "小厂房", "在用", "租用"}}));
  // A small factory gets four slots, each in state 910 with net value 0, flag Y and build time 0,
  // all tied to factory 1.
  EXPECT_EQ(Slots(1), (TextRows{{"U1", "1", "910", "0", "Y", "0", "1"},
                                {"U1", "2", "910", "0", "Y", "0", "1"},
                                {"U1", "3", "910", "0", "Y", "0", "1"},
                                {"U1", "4", "910", "0", "Y", "0", "1"}}));
  // Renting costs nothing now: cash stays at the starting 50, yet the bubble still reports a spend
  // of 0W.
  EXPECT_EQ(Cash(), "50");
  EXPECT_EQ(Journal(),
            (TextRows{{"租用厂房", "1", "小厂房", "付", "租用小厂房", "", "C", "0", "在用", "租用", "租用厂房"}}));
  EXPECT_EQ(bubbleMessages.bubbles, (QStringList{"财务|花费0W租用小厂房"}));
  EXPECT_EQ(Count("记录费用"), "0");
  EXPECT_EQ(Count("记录租金"), "0");  // the rent falls due at the next rent booking
}

TEST_P(OpsFactoriesTest, BuyingNeedsTheCashAndTheLimitCountsEveryFactory) {
  SetCash(39);
  // A big factory costs 40, so 39 is refused with the emergency-funding message and exactly 40 is
  // accepted, leaving 0.
  EXPECT_EQ(AcquireFactory(engine, "大厂房", "购买", 1), "现金数量不足，必须紧急筹资！");
  SetCash(40);
  EXPECT_EQ(AcquireFactory(engine, "大厂房", "购买", 1), "");
  EXPECT_EQ(Cash(), "0");
  // A big factory has six slots.
  EXPECT_EQ(Slots(1).size(), 6);
  EXPECT_EQ(Journal(),
            (TextRows{{"购买厂房", "1", "大厂房", "付", "购买大厂房", "", "C", "40", "在用", "购买", "购买厂房"}}));
  EXPECT_TRUE(bubbleMessages.bubbles.isEmpty());  // quiet

  // With the limit at 3, the bought factory and two rented ones fill it, so the third rental is
  // refused; bought and rented factories count alike.
  ctx.FactoryLimit = "3";
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "租用", 0), "");
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "租用", 0), "");
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "租用", 0), "厂房数量不能超过[3]");
  // An empty type gets no refusal yet adds no factory, as the count of 3 below shows, while an
  // unknown mode is refused.
  EXPECT_EQ(AcquireFactory(engine, "", "租用", 0), "");
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "借用", 0), "厂房类型或方式不正确");
  EXPECT_EQ(Factories().size(), 3);
  // 14 slots = 6 of the big factory + 4 + 4 of the two small ones.
  EXPECT_EQ(Count("生产线记录"), "14");
}

TEST_P(OpsFactoriesTest, ANewFactoryTakesTheNumberAboveTheLargest) {
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "租用", 1), "");
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "租用", 1), "");
  EXPECT_EQ(FactoryDeal(engine, "小厂房", "退租", 2), "");
  // Ending the lease deletes every slot of factory 2.
  EXPECT_EQ(Slots(2).size(), 0);
  EXPECT_EQ(Journal().back(),
            (TextRow{"厂房退租", "2", "小厂房", "", "小厂房退租", "", "Y", "0", "0", "", "退租厂房"}));
  EXPECT_EQ(AcquireFactory(engine, "大厂房", "租用", 1), "");
  EXPECT_EQ(Factories(), (TextRows{{"U1", "1", "小厂房", "在用", "租用"}, {"U1", "2", "大厂房", "在用", "租用"}}));
  EXPECT_EQ(Slots(2).size(), 6);
}

TEST_P(OpsFactoriesTest, ALeaseEndsOnlyOnAnEmptyRentedFactory) {
  SetCash(100);
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "租用", 1), "");
  // Cash 100 − 40 for the big factory leaves 60, which the lease end below does not change.
  EXPECT_EQ(AcquireFactory(engine, "大厂房", "购买", 1), "");
  // A slot in state 111 rather than the empty 910 counts as a line in the factory and blocks the
  // lease end.
  db().execute("update 生产线记录 set 生产线状态 = '111' where 厂房编号 = '1' and 生产线编号 = 3");
  EXPECT_EQ(FactoryDeal(engine, "小厂房", "退租", 1), "厂房内有生产线，不能退租");
  // Factory 2 was bought, so no lease can end on it; factory 3 does not exist and gets the same
  // kind of refusal.
  EXPECT_EQ(FactoryDeal(engine, "大厂房", "退租", 2), "没有可以退租的2号大厂房");
  EXPECT_EQ(FactoryDeal(engine, "小厂房", "退租", 3), "没有可以退租的3号小厂房");
  EXPECT_EQ(FactoryDeal(engine, "小厂房", "拆除", 1), "");  // no such deal: nothing happens
  EXPECT_EQ(Factories().size(), 2);
  // 10 slots = 4 of the small factory + 6 of the big one; the failed deals removed none.
  EXPECT_EQ(Count("生产线记录"), "10");
  // Once every slot is back at 910 the rented factory is empty, so its lease ends and its 4 slots
  // go with it.
  db().execute("update 生产线记录 set 生产线状态 = '910'");
  EXPECT_EQ(FactoryDeal(engine, "小厂房", "退租", 1), "");
  EXPECT_EQ(Factories(), (TextRows{{"U1", "2", "大厂房", "在用", "购买"}}));
  EXPECT_EQ(Count("生产线记录"), "6");
  EXPECT_EQ(Cash(), "60");
}

TEST_P(OpsFactoriesTest, ALeaseTurnsIntoAPurchaseThatCashMustCover) {
  EXPECT_EQ(AcquireFactory(engine, "大厂房", "租用", 1), "");
  // A rented factory cannot be sold.
  EXPECT_EQ(FactoryDeal(engine, "大厂房", "出售", 1), "没有可以出售的1号大厂房");
  EXPECT_EQ(FactoryDeal(engine, "大厂房", "租转买", 1), "");
  // Converting the lease costs the big factory's price of 40: 50 − 40 = 10, and the mode turns
  // from 租用 to 购买.
  EXPECT_EQ(Cash(), "10");
  EXPECT_EQ(Factories(), (TextRows{{"U1", "1", "大厂房", "在用", "购买"}}));
  EXPECT_EQ(Journal().back(), (TextRow{"租转买厂房", "1", "大厂房", "付", "租转买大厂房", "", "C", "40", "在用",
                                       "租转买", "租转买厂房"}));
  EXPECT_EQ(bubbleMessages.bubbles, (QStringList{"财务|花费40W租转买大厂房"}));
  // The factory is no longer rented, so a second conversion is refused.
  EXPECT_EQ(FactoryDeal(engine, "大厂房", "租转买", 1), "没有可以租转买的1号大厂房");

  // 10 in cash does not buy a small factory for 30: it stays rented and nothing is booked.
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "租用", 1), "");
  const TextRows journal = Journal();
  EXPECT_EQ(FactoryDeal(engine, "小厂房", "租转买", 2), "现金数量不足，必须紧急筹资！");
  EXPECT_EQ(Cash(), "10");
  EXPECT_EQ(Factories().back(), (TextRow{"U1", "2", "小厂房", "在用", "租用"}));
  EXPECT_EQ(Journal(), journal);
  EXPECT_EQ(bubbleMessages.bubbles.size(), 1);
  // Cash of exactly the price buys it.
  SetCash(30);
  EXPECT_EQ(FactoryDeal(engine, "小厂房", "租转买", 2), "");
  EXPECT_EQ(Cash(), "0");
  EXPECT_EQ(Factories().back(), (TextRow{"U1", "2", "小厂房", "在用", "购买"}));
}

TEST_P(OpsFactoriesTest, ASoldFactoryStaysInUseAsARentedOne) {
  SetCash(40);
  EXPECT_EQ(AcquireFactory(engine, "大厂房", "购买", 1), "");
  // Time 3 is quarter 3 of year 1, the step in which the sale happens.
  UseCompany("U1", "3", "出售厂房3X");
  EXPECT_EQ(FactoryDeal(engine, "大厂房", "出售", 1), "");
  EXPECT_EQ(Factories(), (TextRows{{"U1", "1", "大厂房", "在用", "租用"}}));
  EXPECT_EQ(Slots(1).size(), 6);
  EXPECT_EQ(Cash(), "0");  // sold on 4账期: a receivable, no cash
  // The receivable of 40 runs 4 periods and falls due at 3 + 4 = 7.
  EXPECT_EQ(db().query("select 公司, 年度, 应收账款数量, 应收账款期数, 到期日, 来自订单 from 记录应收账款"),
            (TextRows{{"U1", "1", "40", "4", "7", ""}}));
  EXPECT_EQ(Journal().back(), (TextRow{"厂房出售", "40", "大厂房", "", "大厂房出售，获得40W应收账款", "", "Y", "40",
                                       "厂房出售01", "", "出售厂房"}));
  // The next rent booking lists it.
  BookFactoryRents(engine);
  // The sold factory now owes rent 5 for quarter 3 of year 1, registered at time 3.
  EXPECT_EQ(Rents(), (TextRows{{"U1", "1大厂房", "5", "3", "1", "3"}}));

  // A factory type sold for cash.
  rules.FactoryRules.小厂房账期 = rules::MaybeValue::Text("现金");
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "租用", 1), "");
  SetCash(30);
  EXPECT_EQ(FactoryDeal(engine, "小厂房", "租转买", 2), "");
  EXPECT_EQ(FactoryDeal(engine, "小厂房", "出售", 2), "");
  EXPECT_EQ(Cash(), "30");  // 30 − 30 + 30
  EXPECT_EQ(Journal().back(),
            (TextRow{"厂房出售", "30", "小厂房", "收", "小厂房出售，获得30现金", "", "Y", "30", "", "", "出售厂房"}));
  EXPECT_EQ(Count("记录应收账款"), "1");
}

TEST_P(OpsFactoriesTest, RentIsBookedOnceAGameYear) {
  SetCash(100);
  // Cash 100 − 40 = 60 before any rent; the bought big factory never pays rent.
  EXPECT_EQ(AcquireFactory(engine, "大厂房", "购买", 1), "");
  EXPECT_EQ(AcquireFactory(engine, "小厂房", "租用", 1), "");
  // At t = 1 the rented small factory 2 is booked for rent 3 in quarter 1 of year 1 and paid at
  // once, so cash falls to 57.
  LeaveFactorySaleStep(1);
  // The journal names the rent by this 序号, read after the payment.
  const QString key = db().scalar("select 序号 from 记录租金");
  EXPECT_EQ(Rents(), (TextRows{{"U1", "2小厂房", "3", "1", "1", "1"}}));
  EXPECT_EQ(Cash(), "57");
  EXPECT_EQ(Expenses(), (TextRows{{"1", "1", "租金", "3", "2小厂房", "1"}}));
  EXPECT_EQ(Journal().back(),
            (TextRow{"厂房租金", "3", key, "付", "支付2小厂房租金3W", "", "C", "3", "2小厂房", "", "出售厂房"}));
  // Quarters 2 to 4 of year 1 book no rent: 记录租金 ends empty and cash stays at 57.
  for (int t = 2; t <= 4; ++t) LeaveFactorySaleStep(t);
  EXPECT_EQ(Count("记录租金"), "0");
  EXPECT_EQ(Cash(), "57");

  // A factory rented later in the year pays the full rent at once; the next year both pay again.
  EXPECT_EQ(AcquireFactory(engine, "大厂房", "租用", 1), "");
  // Big factory 3, rented in quarter 4, pays its rent 5 at that same step: 57 − 5 = 52.
  LeaveFactorySaleStep(4);
  EXPECT_EQ(Cash(), "52");
  // t = 5 starts year 2, so both rented factories pay again: 52 − 3 − 5 = 44, making four expense
  // rows in all.
  LeaveFactorySaleStep(5);
  EXPECT_EQ(Rents(), (TextRows{{"U1", "2小厂房", "3", "1", "2", "5"}, {"U1", "3大厂房", "5", "1", "2", "5"}}));
  EXPECT_EQ(Cash(), "44");
  EXPECT_EQ(Expenses().size(), 4);
}

}  // namespace
