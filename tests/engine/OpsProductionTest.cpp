/*
 * Tests production-line moves made through Advance with "factory,line,target code": refused moves
 * for materials, semi-products or cash, the consumption and journal of a new batch, the
 * late-in-year flag on a finished batch, and selling a bought or a leased line. Each test sets
 * rows with the fixture's Slot, SetStocks, At and direct SQL, then checks the slot, stocks, cash,
 * expenses and journal. Several loops clear only 生产线记录 and 日志 between cases, so stock and cash
 * carry over from case to case.
 */
#include <gtest/gtest.h>

#include "common/Numbers.h"
#include "tests/engine/OpsLinesFixture.h"

using common::TextRow;
using common::TextRows;

namespace {

class OpsProductionTest : public testsupport::LinesTest {};
MERIDEX_ON_BACKENDS(OpsProductionTest);

// Each case records stocks and cash before the move; an empty answer means the move went through,
// and any other answer must leave the slot, stocks, cash and journal exactly as they were.
TEST_P(OpsProductionTest, AMoveIsRefusedForMaterialsPartsOrCashBeforeItWritesAnything) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    QVariantList raw, products;
    double cash;
    const char* answer;
  };
  const QString none;
  for (const Case& c : {
           // P3: two R2 and one R3; exactly enough passes.
           Case{"exact stock", "911", "131", {0, 2, 1, 0, 0}, {0, 0, 0, 0, 0}, 1, ""},
           // R2 and R3 both short: the first material is named.
           Case{"R2 before R3", "911", "131", {0, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, 50, "R2原材料不足,停工待料,无法生产！"},
           // P5: one R3, two R5 and one P1 as a semi-product.
           Case{"semi-product", "911", "151", {0, 0, 1, 0, 2}, {0, 0, 0, 0, 0}, 50, "P1半成品不足,停工待料,无法生产！"},
           Case{"raw before semi",
                "911",
                "151",
                {0, 0, 0, 0, 2},
                {0, 0, 0, 0, 0},
                50,
                "R3原材料不足,停工待料,无法生产！"},
           Case{"cash below the fee", "911", "111", {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0.5, "现金不足,无法生产！"},
           Case{"cash equal to the fee", "911", "111", {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1, ""},
           // A move that costs nothing still needs cash that is not negative.
           Case{"negative cash", "111", "112", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, -1, "现金不足,无法生产！"},
       }) {
    SCOPED_TRACE(c.name);
    // Clearing the journal matters because a refused move is checked by an empty journal
    // afterwards.
    db().execute("delete from 生产线记录");
    db().execute("delete from 日志");
    Slot(1, c.from, 5, 1);
    SetStocks(c.raw, c.products);
    db().execute("update 记录现金 set 现金 = ? where 公司 = 'U1'", {c.cash});
    const TextRow stocks = Stocks();
    const QString cash = Cash();
    EXPECT_EQ(Advance(QStringLiteral("1,1,") + c.to), c.answer);
    // Success is checked only by the slot's new code; stocks and cash after a successful move are
    // not compared here.
    if (QString(c.answer).isEmpty()) {
      EXPECT_EQ(SlotOf(1)[0], c.to);
    } else {
      EXPECT_EQ(SlotOf(1)[0], c.from);
      EXPECT_EQ(Stocks(), stocks);
      EXPECT_EQ(Cash(), cash);
      EXPECT_TRUE(Journal().isEmpty());
    }
  }
}

// The products row gives three P1 as finished goods, and P5 needs one P1. After the move, all raw
// stock is used and P1 drops from 3 to 2, as the sixth value of the ten-value stock row shows.
TEST_P(OpsProductionTest, ASemiProductIsTakenFromTheFinishedGoods) {
  Slot(1, "911", 5, 1);
  SetStocks({0, 0, 1, 0, 2}, {3, 0, 0, 0, 0});
  ASSERT_EQ(Advance("1,1,151"), "");
  EXPECT_EQ(Stocks(), (TextRow{"0", "0", "0", "0", "0", "2", "0", "0", "0", "0"}));
  const TextRows journal = Journal();
  EXPECT_EQ(JournalTypes(),
            (QStringList{"生产线推进", "原材料消耗", "原材料消耗", "原材料消耗", "下批生产", "直接人工"}));
  EXPECT_EQ(journal[2], (TextRow{"原材料消耗", "2", "R5", "", "1号厂房1号线生产用2个原材料R5", "1", "R5", "2", "", "",
                                 "生产管理"}));
  EXPECT_EQ(journal[3][4], "1号厂房1号线生产用1个原材料P1");
  EXPECT_EQ(journal[4], (TextRow{"下批生产", "1", "P5手工", "", "1号厂房1号线开始下一批生产", "1", "0", "0", "1", "0",
                                 "生产管理"}));
}

TEST_P(OpsProductionTest, AFinishedBatchIsMarkedLateInTheYearByLineTypeAndQuarter) {
  struct Case {
    const char* from;
    const char* to;
    const char* time;
    const char* flag;
  };
  // Each pair of cases shows, for one line type, the last time that gives flag 0 and the first
  // that gives 1: 113 at 3 and 4, 212 at 2 and 3, 311 at 1 and 6. 421 is checked only at 8.
  for (const Case& c : {Case{"113", "911", "3", "0"}, Case{"113", "911", "4", "1"}, Case{"212", "912", "2", "0"},
                        Case{"212", "912", "3", "1"}, Case{"311", "913", "1", "0"}, Case{"311", "913", "6", "1"},
                        Case{"421", "914", "8", "1"}}) {
    SCOPED_TRACE(std::string(c.from) + " at " + c.time);
    db().execute("delete from 生产线记录");
    db().execute("delete from 日志");
    Slot(1, c.from, 5, 1);
    At(c.time);
    ASSERT_EQ(Advance(QStringLiteral("1,1,") + c.to), "");
    ASSERT_EQ(Journal().size(), 2);
    EXPECT_EQ(Journal()[1][0], "产成品入库");
    EXPECT_EQ(Journal()[1][9], c.flag);
  }
  // One unit of the finished product, whatever the line type.
  EXPECT_EQ(Stocks(), (TextRow{"0", "0", "0", "0", "0", "6", "1", "0", "0", "0"}));
}

TEST_P(OpsProductionTest, ASoldLineBringsItsValueUpToTheResidualValueAndLosesTheRest) {
  struct Case {
    double netValue;
    const char* cash;
    const char* loss;
    const char* received;
  };
  // 全自动: 原值 16, 残值 4.
  for (const Case& c : {Case{6, "54", "2", "4"}, Case{3, "53", "0", "3"}, Case{4, "54", "0", "4"}}) {
    SCOPED_TRACE(c.netValue);
    db().execute("delete from 生产线记录");
    db().execute("delete from 日志");
    db().execute("delete from 记录费用");
    db().execute("update 记录现金 set 现金 = 50");
    Slot(1, "913", c.netValue, 1, "N");
    At("7");
    ASSERT_EQ(Advance("1,1,910"), "");
    EXPECT_EQ(Cash(), c.cash);
    // A sold slot keeps Y and takes the sale time 7 as its last value.
    EXPECT_EQ(SlotOf(1), (TextRow{"910", "0", "Y", "7"}));
    EXPECT_EQ(Expenses(), (TextRows{{"其他费用", c.loss, "", "生产管理3X"}}));
    EXPECT_EQ(Journal(),
              (TextRows{{"变卖生产线", "0", "1", "", "清理1号厂房1号生产线固定资产", "清理", "A", "16",
                         common::FormatNumber(c.netValue), "全自动", "生产管理"},
                        {"变卖生产线", c.loss, "1", "收", QStringLiteral("出售1号厂房1号生产线产生费用") + c.loss + "W",
                         "回收", "C", c.received, c.loss, "全自动", "生产管理"}}));
  }
}

TEST_P(OpsProductionTest, SellingABoughtLineNeedsNoCash) {
  // Negative cash does not block the sale; the sale adds 1 here, from -3 to -2.
  db().execute("update 记录现金 set 现金 = -3");
  Slot(1, "911", 5, 1);
  ASSERT_EQ(Advance("1,1,910"), "");
  EXPECT_EQ(Cash(), "-2");
  EXPECT_EQ(SlotOf(1)[0], "910");
}

TEST_P(OpsProductionTest, ALeasedLineGoesBackAgainstItsRent) {
  // 柔性 leased (原值 0) at a rent of 5.
  db().execute("update 规则库_生产线 set 原值 = 0, 维修费 = 5 where 类型 = '柔性'");
  // The rules are read again after the table update so that the engine sees the rent of 5 and the
  // zero 原值.
  rules.LineTypeRules.规则初始化(db());
  Slot(1, "914", 0, 2);
  db().execute("update 记录现金 set 现金 = 4");
  // With cash 4 below the rent of 5, the return is refused with the emergency-funding message, and
  // the slot, cash and expenses stay unchanged.
  EXPECT_EQ(Advance("1,1,910"),
            QStringLiteral("现金数量不足，无法进行企业经营，必须紧急筹资！\n\r收取租赁线的租金【5】"));
  EXPECT_EQ(SlotOf(1), (TextRow{"914", "0", "Y", "2"}));
  EXPECT_EQ(Cash(), "4");
  EXPECT_TRUE(Expenses().isEmpty());

  db().execute("update 记录现金 set 现金 = 5");
  At("3");
  // With cash exactly equal to the rent, the return goes through. All 5 are taken as 其他费用, and no
  // journal row is written.
  ASSERT_EQ(Advance("1,1,910"), "");
  EXPECT_EQ(Cash(), "0");
  EXPECT_EQ(SlotOf(1), (TextRow{"910", "0", "Y", "3"}));
  EXPECT_EQ(Expenses(), (TextRows{{"其他费用", "5", "", "生产管理3X"}}));
  EXPECT_TRUE(Journal().isEmpty());
}

}  // namespace
