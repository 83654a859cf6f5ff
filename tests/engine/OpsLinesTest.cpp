/*
 * Exercises AdvanceProductionLines, which takes factory,line,state parts joined by ':' and moves
 * each slot along the line rule graph, booking cash, stock, expenses and journal rows for every
 * move. The LinesTest fixture gives U1 a bought big factory and sets the step with At(time), which
 * also supplies the build time stored on a finished line. Some tests follow one slot over several
 * steps: the value built up by instalments, batch starts that use materials and pay a fee,
 * finished batches that put a product into stock, and changeovers. Others show that a refused part
 * returns its message and stops the walk with earlier parts kept, while a database error undoes
 * the whole call.
 */
#include <gtest/gtest.h>

#include "engine/OpsLines.h"
#include "engine/Settlements.h"
#include "tests/engine/OpsLinesFixture.h"

using common::TextRow;
using common::TextRows;

namespace {

class OpsLinesTest : public testsupport::LinesTest {};
MERIDEX_ON_BACKENDS(OpsLinesTest);

TEST_P(OpsLinesTest, ConstructionPaysOneInstalmentAPeriodAndCompletesLeavingTheLastPeriod) {
  // 910 is the empty slot state that the journal calls 变卖生产线.
  Slot(1, "910");
  ASSERT_EQ(Advance("1,1,318"), "");
  // The first 全自动 build period pays one instalment of 4: 50 − 4 = 46, and the slot holds value 4,
  // flag N and no build time yet.
  EXPECT_EQ(Cash(), "46");
  EXPECT_EQ(SlotOf(1), (TextRow{"318", "4", "N", "0"}));
  EXPECT_EQ(Journal(),
            (TextRows{{"生产线推进", "0", "1", "", "1号厂房1号线从状态910(变卖生产线)变化到状态318(全自动建设第1期)",
                       "1", "910", "318", "0", "0", "生产管理"},
                      {"生产线建设", "4", "1", "付", "1号厂房1号全自动线建设完毕，投入4W", "全自动", "0期-910", "4",
                       "全自动", "0", "生产管理"}}));
  EXPECT_TRUE(Expenses().isEmpty());  // money spent on an asset, no expense

  At("2");
  ASSERT_EQ(Advance("1,1,328"), "");
  // The second period brings the value to 2 × 4 = 8.
  EXPECT_EQ(SlotOf(1), (TextRow{"328", "8", "N", "0"}));
  // The value is periods paid times the instalment, whatever was stored.
  db().execute("update 生产线记录 set 净值 = 99");
  At("3");
  ASSERT_EQ(Advance("1,1,338"), "");
  EXPECT_EQ(SlotOf(1)[1], "12");
  At("4");
  ASSERT_EQ(Advance("1,1,348"), "");
  EXPECT_EQ(SlotOf(1)[1], "16");
  // Four instalments of 4 are paid, 50 − 16 = 34, yet no 生产线完工 row appears while the slot waits at
  // 348.
  EXPECT_EQ(Cash(), "34");
  EXPECT_FALSE(JournalTypes().contains("生产线完工"));
  // A finished line of a type with changeover may wait a quarter before it is set up: nothing paid.
  At("5");
  ASSERT_EQ(Advance("1,1,348"), "");
  EXPECT_EQ(SlotOf(1), (TextRow{"348", "16", "N", "0"}));
  EXPECT_EQ(Cash(), "34");

  At("6");
  ASSERT_EQ(Advance("1,1,913"), "");
  // Moving to 913 finishes the line: flag Y, build time 6, and the 完工 row books 0W because every
  // instalment was paid before.
  EXPECT_EQ(SlotOf(1), (TextRow{"913", "16", "Y", "6"}));
  EXPECT_EQ(Cash(), "34");
  EXPECT_EQ(Journal().last(), (TextRow{"生产线完工", "0", "1", "付", "1号厂房1号全自动线建设完毕，投入0W", "全自动",
                                       "48期-348", "16", "全自动", "0", "生产管理"}));
  // One 建设 row for each of the four paid periods.
  EXPECT_EQ(JournalTypes().count("生产线建设"), 4);
}

TEST_P(OpsLinesTest, ALineOfOneBuildPeriodIsBoughtAndFinishedInOneStep) {
  Slot(1, "910");
  At("3");
  // Two parts on one line in one call: 118 buys the one-period 手工 line for 5 (50 − 5 = 45), and
  // 911 finishes it at once with build time 3.
  ASSERT_EQ(Advance("1,1,118:1,1,911"), "");
  EXPECT_EQ(Cash(), "45");
  EXPECT_EQ(SlotOf(1), (TextRow{"911", "5", "Y", "3"}));
  EXPECT_EQ(JournalTypes(), (QStringList{"生产线推进", "生产线建设", "生产线推进", "生产线完工"}));
  EXPECT_EQ(Journal()[3][6], "18期-118");
}

// The journal books the fee the cash pays, whatever the rule book's fee is.
TEST_P(OpsLinesTest, ABatchStartBooksTheProcessingFeeItPays) {
  // Sets 财务支出 to 2 on the first rule row leading from 911 to 111; the cash then drops 50 − 2 = 48
  // and the 直接人工 row shows 2.
  db().execute(
      "update 生产线规则 set 财务支出 = '2' where 序号 = "
      "(select 序号 from 搜索后继生产线 where 前接 = '911' and 后继 = '111' order by 序号 limit 1)");
  Slot(1, "911", 5, 1);
  SetStocks({5, 5, 0, 0, 0}, {0, 0, 0, 0, 0});
  At("4");
  ASSERT_EQ(Advance("1,1,111"), "");
  EXPECT_EQ(Cash(), "48");
  EXPECT_EQ(Journal().last(), (TextRow{"直接人工", "2", "1", "付", "1号厂房1号线投入2W直接人工", "1", "C", "2", "手工",
                                       "P1", "生产管理"}));
}

TEST_P(OpsLinesTest, BatchesConsumeTheRecipePayTheFeeAndPutTheProductIntoStock) {
  Slot(1, "911", 5, 1);
  SetStocks({5, 5, 0, 0, 0}, {0, 0, 0, 0, 0});
  At("4");
  // Batch start: P1 takes one R1 and the processing fee 1.
  ASSERT_EQ(Advance("1,1,111"), "");
  // One R1 leaves stock (5 → 4) and the fee 1 is paid (50 → 49); the busy slot turns to 111 with
  // flag N.
  EXPECT_EQ(Cash(), "49");
  EXPECT_EQ(Stocks(), (TextRow{"4", "5", "0", "0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(SlotOf(1), (TextRow{"111", "5", "N", "1"}));
  TextRows journal = Journal();
  ASSERT_EQ(journal.size(), 4);
  EXPECT_EQ(journal[0][0], "生产线推进");
  EXPECT_EQ(journal[1], (TextRow{"原材料消耗", "1", "R1", "", "1号厂房1号线生产用1个原材料R1", "1", "R1", "1", "", "",
                                 "生产管理"}));
  EXPECT_EQ(journal[2], (TextRow{"下批生产", "1", "P1手工", "", "1号厂房1号线开始下一批生产", "1", "1", "0", "0", "0",
                                 "生产管理"}));
  EXPECT_EQ(journal[3], (TextRow{"直接人工", "1", "1", "付", "1号厂房1号线投入1W直接人工", "1", "C", "1", "手工", "P1",
                                 "生产管理"}));
  // Neither the material nor the fee is booked as an expense.
  EXPECT_TRUE(Expenses().isEmpty());

  // Batch periods move on for nothing.
  db().execute("delete from 日志");
  ASSERT_EQ(Advance("1,1,112:1,1,113"), "");
  EXPECT_EQ(JournalTypes(), (QStringList{"生产线推进", "生产线推进"}));
  EXPECT_EQ(Cash(), "49");

  // Finished, and the next batch (P2: one R1, one R2) starts at once.
  db().execute("delete from 日志");
  // 121 ends the P1 batch (P1 stock 1) and starts P2 at once, using R1 and R2 (4 → 3, 5 → 4) and
  // paying 1 more, so cash is 48.
  ASSERT_EQ(Advance("1,1,121"), "");
  EXPECT_EQ(Cash(), "48");
  EXPECT_EQ(Stocks(), (TextRow{"3", "4", "0", "0", "0", "1", "0", "0", "0", "0"}));
  journal = Journal();
  EXPECT_EQ(JournalTypes(),
            (QStringList{"生产线推进", "产成品入库", "原材料消耗", "原材料消耗", "下批生产", "直接人工"}));
  EXPECT_EQ(journal[1], (TextRow{"产成品入库", "1", "P1", "", "1号厂房1号线产品P1入库1个", "1", "手工", "2", "1", "1",
                                 "生产管理"}));
  EXPECT_EQ(journal[3][2], "R2");
  EXPECT_EQ(journal[4][2], "P2手工");
  EXPECT_EQ(journal[5][9], "P2");

  // Finished, and the line stops: it may be moved again in the same step.
  ASSERT_EQ(Advance("1,1,122:1,1,123"), "");
  db().execute("delete from 日志");
  ASSERT_EQ(Advance("1,1,911"), "");
  EXPECT_EQ(SlotOf(1), (TextRow{"911", "5", "Y", "1"}));
  // Index 6 is P2库存.
  EXPECT_EQ(Stocks()[6], "1");
  EXPECT_EQ(Cash(), "48");
  EXPECT_EQ(JournalTypes(), (QStringList{"生产线推进", "产成品入库"}));
  EXPECT_EQ(Journal()[1][7], "3");  // the direct cost of P2
}

TEST_P(OpsLinesTest, AChangeoverPaysTheTypesFeeAsAnExpense) {
  // Slot at 912 with value 8, built at time 3.
  Slot(1, "912", 8, 3);
  At("5");
  // The changeover to 229 at time 5 pays 半自动's fee 1 (cash 49) and books it as a 转产费 expense,
  // whose 当前业务 names quarter 1.
  ASSERT_EQ(Advance("1,1,229"), "");
  EXPECT_EQ(Cash(), "49");
  EXPECT_EQ(SlotOf(1), (TextRow{"229", "8", "N", "3"}));
  EXPECT_EQ(Expenses(), (TextRows{{"转产费", "1", "半自动", "生产管理1X"}}));
  EXPECT_EQ(Journal().last(), (TextRow{"生产线变更", "1", "1", "付", "1号厂房1号半自动线转产", "1", "1期-912", "1", "8",
                                       "3", "生产管理"}));
  db().execute("delete from 日志");
  At("6");
  // Ending the changeover at 922 sets flag Y again and costs nothing.
  ASSERT_EQ(Advance("1,1,922"), "");
  EXPECT_EQ(SlotOf(1), (TextRow{"922", "8", "Y", "3"}));
  EXPECT_EQ(JournalTypes(), (QStringList{"生产线推进"}));
  EXPECT_EQ(Cash(), "49");
}

TEST_P(OpsLinesTest, WithoutChangeoverPeriodsTheMoveCostsButBooksNoChangeover) {
  // Sets 半自动's changeover period to 0, and the rules are loaded again so the engine sees it.
  db().execute("update 规则库_生产线 set 转产周期 = 0 where 类型 = '半自动'");
  rules.LineTypeRules.规则初始化(db());
  Slot(1, "912", 8, 3);
  // The move still pays 1 (cash 49), but no expense and no 生产线变更 row are written.
  ASSERT_EQ(Advance("1,1,229"), "");
  EXPECT_EQ(Cash(), "49");
  EXPECT_TRUE(Expenses().isEmpty());
  EXPECT_EQ(JournalTypes(), (QStringList{"生产线推进"}));
}

TEST_P(OpsLinesTest, ARefusedPartStopsTheWalkAfterTheEarlierPartsWereBooked) {
  Slot(1, "911", 5, 1);
  Slot(2, "911", 5, 1);
  Slot(3, "911", 5, 1);
  // Only one R1 in stock: enough for the first batch, not for the second.
  SetStocks({1, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
  // The second part is refused and the third is never tried (slot 3 stays 911), while the first
  // part's move, R1 use and fee of 1 stay booked.
  EXPECT_EQ(Advance("1,1,111:1,2,111:1,3,910"), "R1原材料不足,停工待料,无法生产！");
  EXPECT_EQ(SlotOf(1)[0], "111");
  EXPECT_EQ(SlotOf(2)[0], "911");
  EXPECT_EQ(SlotOf(3)[0], "911");
  EXPECT_EQ(Cash(), "49");
  EXPECT_EQ(Stocks()[0], "0");
  EXPECT_EQ(JournalTypes().count("生产线推进"), 1);
}

TEST_P(OpsLinesTest, WhatTheOperationAppliesAndWhatItRefuses) {
  // Slot 1 has flag N, which the operation ignores.
  Slot(1, "911", 5, 1, "N");
  struct Case {
    const char* argument;
    const char* answer;
    const char* state;
  };
  for (const Case& c : {
           // Blank arguments change nothing; a part with no state reports an empty target state in
           // its refusal.
           Case{"", "", "911"},
           Case{"  ", "", "911"},
           Case{"1,7,111", "1号厂房7号生产线不存在！", "911"},
           Case{"2,1,111", "2号厂房1号生产线不存在！", "911"},
           Case{"1,1,348", "生产线不能从状态911变化到状态348！", "911"},
           Case{"1,1", "生产线不能从状态911变化到状态！", "911"},
           // The operation itself does not look at 标识: the dialog keeps such lines out.
           Case{"1,1,910", "", "910"},
       }) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(Advance(c.argument), c.answer);
    EXPECT_EQ(SlotOf(1)[0], c.state);
  }
}

TEST_P(OpsLinesTest, ADatabaseFailureUndoesEveryPartOfTheOperation) {
  // A move to a state code the journal cannot hold as a number fails when its row is written.
  db().insertRow("生产线规则",
                 {999, "911", "9X1", "Y", "手工", "0", "", "0", "0", "0", "0", "0", "无", "0", "0", "0", "0", "0", ""});
  Slot(1, "910");
  Slot(2, "911", 5, 1);
  // The first part would buy a line; the second fails as its row is written, and the thrown
  // DbError rolls the first back too: slot 1 stays 910, cash 50, journal empty.
  EXPECT_THROW(Advance("1,1,118:1,2,9X1"), common::DbError);
  EXPECT_EQ(SlotOf(1), (TextRow{"910", "0", "Y", "0"}));
  EXPECT_EQ(Cash(), "50");
  EXPECT_TRUE(Journal().isEmpty());
}

TEST_P(OpsLinesTest, MarkLinesUpdatedClosesTheLineManagementOfTheStep) {
  AddCompany("U2", 50);
  // Called twice, yet U1 still has a single 完工 row; U2, never marked, shows 未完.
  engine::MarkLinesUpdated(engine);
  engine::MarkLinesUpdated(engine);
  EXPECT_EQ(db().query("select 公司, 生产完工情况 from 生产线完工情况 order by 公司"),
            (TextRows{{"U1", "完工"}, {"U2", "未完"}}));
}

}  // namespace
