/*
 * Tests the production line views 可视生产线, 生产线类型 and 搜索后继生产线 against a small rule set. SetUp clears
 * the three line rule tables, then inserts one line type, three line states and three transitions,
 * followed by two factories and three line slots for U1. Each test therefore reads the views over
 * known rows only, on each backend.
 */
#include <gtest/gtest.h>

#include "tests/support/GameDb.h"

using namespace common;
using testsupport::BackendTest;

namespace {

// One line type "手工" with two states and the transitions empty -> building -> producing -> sold,
// one company with a big factory (slot 1 producing, slot 2 empty) and a small one (slot 1 building).
class LineViewsTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    Database& d = db();
    // The standard game's line rules are removed first, so only the rows below feed the views.
    d.execute(QStringLiteral("delete from 规则库_生产线"));
    d.execute(QStringLiteral("delete from 生产线样本"));
    d.execute(QStringLiteral("delete from 生产线规则"));
    d.insertRow(QStringLiteral("规则库_生产线"),
                {1, QStringLiteral("手工"), 1, 5, 0, 3, 0, 1, 255, "", "", 0, QStringLiteral("1")});
    const QVariantList states[] = {
        {"910", "空置", "无", "无", "0", "空置.bmp", "无", "变卖生产线"},
        {"118", "手工", "无", "无", "1", "x.bmp", "无", "在建"},
        {"111", "手工", "P1", "无", "1", "x.bmp", "P1", "生产P1第1期"},
    };
    for (const QVariantList& s : states) d.insertRow(QStringLiteral("生产线样本"), s);
    const QVariantList transitions[] = {
        {1, "910", "118", "Y", "手工", "5", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {2, "118", "111", "N", "手工", "0", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {3, "111", "910", "Y", "手工", "0", "", "", "", "", "", "", "", "", "", "", "", "", ""},
    };
    for (const QVariantList& t : transitions) d.insertRow(QStringLiteral("生产线规则"), t);
    d.insertRow(QStringLiteral("记录厂房"), {"U1", 1, "大厂房", "在用", "购买"});
    d.insertRow(QStringLiteral("记录厂房"), {"U1", 2, "小厂房", "在用", "租用"});
    // Slot 1 of factory 1 is producing (state 111) with 净值 4 and 建成时间 -1. Slot 2 of factory 1 is
    // empty (910), and slot 1 of factory 2 is under construction (118).
    d.insertRow(QStringLiteral("生产线记录"), {"U1", 1, "111", 4, "Y", -1, "1"});
    d.insertRow(QStringLiteral("生产线记录"), {"U1", 2, "910", 0, "Y", 0, "1"});
    d.insertRow(QStringLiteral("生产线记录"), {"U1", 1, "118", 5, "Y", 0, "2"});
  }
};
MERIDEX_ON_BACKENDS(LineViewsTest);

TEST_P(LineViewsTest, VisibleLinesKeepEverySlotWithItsStateData) {
  const TextRows rows = db().query(QStringLiteral(
      "select 厂房编号, 生产线编号, 生产线状态, 厂房类型, 类型, 在产品, 在线产品, 位置, 生产周期, 资产编号 "
      "from 可视生产线 where 公司 = 'U1' order by 序号"));
  // The empty slot 910 is still listed, with position 0 and blank 生产周期 and 资产编号. The two slots
  // that hold a line show 生产周期 3 and 资产编号 1.
  const TextRows expected = {
      {"1", "1", "111", "大厂房", "手工", "P1", "P1", "1", "3", "1"},
      {"1", "2", "910", "大厂房", "空置", "无", "无", "0", "", ""},
      {"2", "1", "118", "小厂房", "手工", "无", "无", "1", "3", "1"},
  };
  EXPECT_EQ(rows, expected);
}

// Only the producing slot 111 remains in this view: both the empty slot and the slot under
// construction are left out.
TEST_P(LineViewsTest, LineTypesLeaveEmptySlotsAndLinesUnderConstructionOut) {
  const TextRows rows = db().query(QStringLiteral(
      "select 类型, 净值, 建成时间, 生产线状态, 资产编号, 厂房编号 from 生产线类型 where 公司 = 'U1' order by 序号"));
  // Lines under construction are no rows either: they pay no maintenance and are not depreciated.
  const TextRows expected = {{"手工", "4", "-1", "111", "1", "1"}};
  EXPECT_EQ(rows, expected);
  // The view's 序号 addresses the slot's row in 生产线记录.
  const QString id = db().scalar(QStringLiteral("select 序号 from 生产线类型 where 生产线状态 = '111'"));
  EXPECT_EQ(db().scalar(QStringLiteral("select 净值 from 生产线记录 where 序号 = ?"), {id}), "4");
}

TEST_P(LineViewsTest, SaleTransitionEndsInTheEmptySlotWithTheResidualValue) {
  const TextRows rows = db().query(
      QStringLiteral("select 前接, 后继, 类型, 残值, 原值, 资产编号, 解释 from 搜索后继生产线 order by 序号"));
  // There is one row per transition, and 类型 and 解释 come from the target state. The sale 111→910
  // shows 空置 and 变卖生产线 from state 910, and the build 910→118 shows 手工 and 在建 from state 118.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[2], (TextRow{"111", "910", "空置", "1", "5", "1", "变卖生产线"}));
  EXPECT_EQ(rows[0], (TextRow{"910", "118", "手工", "1", "5", "1", "在建"}));
}

}  // namespace
