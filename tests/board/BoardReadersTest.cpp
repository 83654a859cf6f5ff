// The board's readers on small fixtures: slots by remaining term and the detail list behind each
// slot, stocks and materials on order, development, expenses, open orders, the task strip, the
// factories and their lines, the figures from the statements, the blinking frame, and that a board
// read for another company leaves the program's own context alone.
#include <gtest/gtest.h>

#include "board/BlinkingFrame.h"
#include "board/BoardReading.h"
#include "board/DetailList.h"
#include "board/TaskStrip.h"
#include "common/Numbers.h"
#include "statements/AutoStatements.h"
#include "tests/engine/EngineFixture.h"

using board::BoardContext;
using board::BoardLayout;
using board::MoneyArea;

namespace {

// base and due are the item's reference time and due time. The table expects the slot computed
// from them, or -1 when the item has no slot.
struct SlotCase {
  MoneyArea area;
  const char* time;
  const char* step;
  int64_t base;
  int64_t due;
  int slot;  // -1: no slot
};

class SlotOfTest : public ::testing::TestWithParam<SlotCase> {};

// SlotOf returns an empty optional when there is no slot; value_or(-1) turns that into the table's
// -1.
TEST_P(SlotOfTest, PlacesAnItemByItsRemainingTerm) {
  const SlotCase& c = GetParam();
  const BoardContext board{"U1", QString::fromUtf8(c.time), QString::fromUtf8(c.step), "基本", "显示"};
  const auto slot = board::SlotOf(c.area, board, c.base, c.due);
  EXPECT_EQ(slot.value_or(-1), c.slot);
}

// Short loans, base 6: due 9 is 3 quarters away, minus 1, so slot 2; due 11 gives 4, past slot 3,
// so no slot. Receivables, base 6: due 12 is 6 away and collects in slot 4; due 5 is behind, so no
// slot. Payables: due 9 gives 3, and due 11 gives 5, beyond 4.
INSTANTIATE_TEST_SUITE_P(
    Areas, SlotOfTest,
    ::testing::Values(
        // Long loans count years; at 广告业务 the year's settlement still lies ahead, except in quarter 1.
        SlotCase{MoneyArea::LongLoans, "5", "广告业务", 0, 5, 0},
        SlotCase{MoneyArea::LongLoans, "5", "广告业务", 0, 9, 1},
        SlotCase{MoneyArea::LongLoans, "5", "长期贷款", 0, 9, 0},
        SlotCase{MoneyArea::LongLoans, "5", "长期贷款", 0, 5, -1},
        SlotCase{MoneyArea::LongLoans, "5", "长期贷款", 0, 17, 2},
        SlotCase{MoneyArea::LongLoans, "5", "广告业务", 0, 17, 3},
        SlotCase{MoneyArea::LongLoans, "1", "广告业务", 0, 17, 3},
        // Short loans: quarters − 1, nothing beyond slot 3.
        SlotCase{MoneyArea::ShortLoans, "6", "短期贷款2X", 6, 9, 2},
        SlotCase{MoneyArea::ShortLoans, "5", "长期贷款", 4, 5, 0},
        SlotCase{MoneyArea::ShortLoans, "6", "短期贷款2X", 6, 11, -1},
        SlotCase{MoneyArea::ShortLoans, "6", "x", 6, 6, -1},
        // High-interest loans: a base of 0 counts as 1; further out collects in slot 3.
        SlotCase{MoneyArea::HighInterestLoans, "1", "广告业务", 0, 2, 0},
        SlotCase{MoneyArea::HighInterestLoans, "6", "短期贷款2X", 6, 20, 3},
        // Receivables: the distance itself, further out in slot 4.
        SlotCase{MoneyArea::Receivables, "6", "x", 6, 6, 0}, SlotCase{MoneyArea::Receivables, "6", "x", 6, 12, 4},
        SlotCase{MoneyArea::Receivables, "6", "x", 6, 5, -1},
        // Payables: the distance itself, 0..4.
        SlotCase{MoneyArea::Payables, "6", "x", 6, 9, 3}, SlotCase{MoneyArea::Payables, "6", "x", 6, 11, -1}));

class BoardReaders : public testsupport::EngineTest {
 protected:
  BoardContext At(const char* time, const char* step, const char* equity = "显示") {
    return {"U1", QString::fromUtf8(time), QString::fromUtf8(step), "基本", QString::fromUtf8(equity)};
  }
  // Loans are inserted with "0" in the last field. The same row with "1" is the repaid loan that
  // every sum must leave out.
  void Loan(const char* kind, double amount, int due, const char* company = "U1") {
    db().insertRow("贷款融资", {QString::fromUtf8(kind), QString::number(amount), due, company, "1", "1", "0"});
  }
  // The order number is stored last. "无" must show as an empty cell in the detail list.
  void Receivable(double amount, int due, const char* order) {
    db().insertRow("记录应收账款", {"U1", "1", "1", amount, "2", due, "0", amount, QString::fromUtf8(order)});
  }
  void Payable(double amount, int due, const char* term) {
    db().insertRow("记录应付账款",
                   {"U1", "1", "1", QString::number(amount), QString::fromUtf8(term), QString::number(due)});
  }
  // done "1" marks a material that has already arrived, which is then never counted as on order.
  void RawOrder(const char* material, int quantity, int due, const char* done = "0") {
    db().insertRow("原材料业务", {"U1", material, QString::number(quantity), "1", due, done, "现金"});
  }
  // The amount column is quantity times price, e.g. 2 × 5.5 = 11. A non-empty delivered value
  // marks the order as delivered.
  void Order(const char* number, const char* product, int quantity, double price, const char* delivered = "") {
    db().insertRow("市场订单", {number, product, quantity, price, quantity * price, "1", "", "本地", "1", "U1",
                                QString::fromUtf8(delivered), "4", "0", "", ""});
  }
  void Expense(int year, const char* type, double amount, const char* item = "") {
    db().insertRow("记录费用", {"U1", year, "1", QString::fromUtf8(type), amount, QString::fromUtf8(item), 0, "x"});
  }
};

TEST_P(BoardReaders, SlotSumsAndTheirDetailListsAgree) {
  // At 长期贷款 of year 2 the short-loan base is 4 and the receivable/payable base 4 as well.
  const BoardContext board = At("5", "长期贷款");
  Loan("短期贷款", 20, 5);
  Loan("短期贷款", 15, 5);
  Loan("短期贷款", 40, 7);
  Loan("短期贷款", 99, 5, "U2");
  Loan("高利贷", 10, 30);
  Loan("长期贷款", 60, 13);  // year 4: two years to run
  Receivable(11, 4, "无");
  Receivable(12, 8, "1L01");
  Receivable(13, 11, "1L02");
  Payable(7, 7, "3");
  db().insertRow("贷款融资", {"短期贷款", "50", 5, "U1", "1", "1", "1"});  // repaid

  // With base 4, the loans due at 5 are 1 quarter away, minus 1, so slot 0 holds 20 + 15 = 35. Due
  // 7 gives slot 2 with 40. The U2 loan and the repaid loan add nothing.
  const auto shortLoans = board::ReadMoneySlots(db(), board, MoneyArea::ShortLoans);
  EXPECT_EQ(shortLoans.sums, (QVector<double>{35, 0, 40, 0}));
  EXPECT_TRUE(shortLoans.shown(0));
  EXPECT_FALSE(shortLoans.shown(1));
  // The high-interest loan due at 30 lies far beyond the last slot and collects in slot 3. Among
  // the receivables, due 4 is distance 0 (11), while due 8 and 11 are 4 and 7 away and collect in
  // slot 4 (12 + 13 = 25). The payable due 7 is 3 away.
  EXPECT_EQ(board::ReadMoneySlots(db(), board, MoneyArea::HighInterestLoans).sums, (QVector<double>{0, 0, 0, 10}));
  EXPECT_EQ(board::ReadMoneySlots(db(), board, MoneyArea::LongLoans).sums, (QVector<double>{0, 60, 0, 0, 0}));
  EXPECT_EQ(board::ReadMoneySlots(db(), board, MoneyArea::Receivables).sums, (QVector<double>{11, 0, 0, 0, 25}));
  EXPECT_EQ(board::ReadMoneySlots(db(), board, MoneyArea::Payables).sums, (QVector<double>{0, 0, 0, 7, 0}));

  // Each list shows exactly the items its slot adds up, the collecting last slots included.
  const auto first = board::ReadMoneyDetail(db(), board, MoneyArea::ShortLoans, 0);
  EXPECT_EQ(first.caption, "1账期，短期贷款");
  EXPECT_EQ(first.headers, (QStringList{"序号", "金额"}));
  EXPECT_EQ(first.rows, (QVector<QStringList>{{"1", "20"}, {"2", "15"}}));
  const auto received = board::ReadMoneyDetail(db(), board, MoneyArea::Receivables, 0);
  EXPECT_EQ(received.caption, "0账期，应收账款");
  EXPECT_EQ(received.rows, (QVector<QStringList>{{"1", "11", ""}}));  // 来自订单 "无" shows empty
  EXPECT_EQ(board::ReadMoneyDetail(db(), board, MoneyArea::Receivables, 4).rows,
            (QVector<QStringList>{{"1", "12", "1L01"}, {"2", "13", "1L02"}}));
  EXPECT_EQ(board::ReadMoneyDetail(db(), board, MoneyArea::HighInterestLoans, 3).rows,
            (QVector<QStringList>{{"1", "10"}}));
  const auto longLoans = board::ReadMoneyDetail(db(), board, MoneyArea::LongLoans, 1);
  EXPECT_EQ(longLoans.caption, "2年，长期贷款");
  EXPECT_EQ(longLoans.rows, (QVector<QStringList>{{"1", "60"}}));
  EXPECT_EQ(board::ReadMoneyDetail(db(), board, MoneyArea::Payables, 3).rows, (QVector<QStringList>{{"1", "7", "3"}}));
  // An empty slot still gets its caption, with no rows.
  const auto none = board::ReadMoneyDetail(db(), board, MoneyArea::ShortLoans, 1);
  EXPECT_EQ(none.caption, "2账期，短期贷款");
  EXPECT_TRUE(none.rows.isEmpty());
}

TEST_P(BoardReaders, StocksDevelopmentAndOpenOrders) {
  const BoardContext board = At("1", "广告业务");
  db().execute("update 记录原材料 set R1库存 = 3, R2库存 = 0 where 公司 = 'U1'");
  db().execute("update 记录产成品 set P2库存 = 4 where 公司 = 'U1'");
  const auto raw = board::ReadRawStock(db(), board);
  // A count is shown only when it is non-zero: R1 holds 3, R2 holds 0.
  EXPECT_TRUE(raw.shown(0));
  EXPECT_EQ(raw.counts[0], 3);
  EXPECT_FALSE(raw.shown(1));
  EXPECT_EQ(board::ReadProductStock(db(), board).counts, (std::array<double, 5>{0, 4, 0, 0, 0}));
  EXPECT_FALSE(board::ReadRawStock(db(), At("1", "广告业务")).shown(4));
  BoardContext other = board;
  other.company = "U9";  // no rows at all: nothing shown
  EXPECT_EQ(board::ReadRawStock(db(), other).counts, (std::array<double, 5>{}));

  // The fixture's company has developed 本地 and P1.
  const auto dev = board::ReadDevelopment(db(), board);
  EXPECT_EQ(dev.markets, (std::array<bool, 5>{true, false, false, false, false}));
  EXPECT_EQ(dev.products, (std::array<bool, 5>{true, false, false, false, false}));

  // Only the open P3 orders count, 2 + 3 = 5 in slot 2. The delivered P2 order and the P9 order,
  // which has no slot, add nothing.
  Order("1L01", "P3", 2, 5.5);
  Order("1L02", "P3", 3, 6);
  Order("1L03", "P2", 1, 7, "5");  // delivered
  Order("1L04", "P9", 1, 7);       // no slot
  const auto open = board::ReadOpenOrders(db(), board);
  EXPECT_EQ(open.quantities, (std::array<double, 5>{0, 0, 5, 0, 0}));
  const auto list = board::ReadOrderDetail(db(), board, "P3");
  EXPECT_EQ(list.caption, "P3产品订单");
  // The price column keeps a decimal ("6.0") while the amount column does not ("18").
  EXPECT_EQ(list.rows, (QVector<QStringList>{{"1L01", "P3", "2", "5.5", "11"}, {"1L02", "P3", "3", "6.0", "18"}}));
  EXPECT_TRUE(board::ReadOrderDetail(db(), board, "P2").rows.isEmpty());
  // Once the P3 orders have 开始时间 '3', the read at time 1 no longer shows slot 2.
  db().execute("update 市场订单 set 开始时间 = '3' where 产品 = 'P3'");
  EXPECT_FALSE(board::ReadOpenOrders(db(), board).shown(2));
}

TEST_P(BoardReaders, ExpensesOfTheYearAndInvestmentsSoFar) {
  Expense(1, "管理费用", 4);
  Expense(2, "管理费用", 1);
  Expense(2, "长贷利息", 5);
  Expense(2, "短贷利息", 2);
  Expense(2, "高利贷利息", 1);
  Expense(1, "产品研发", 3, "P2");
  Expense(2, "产品研发", 3, "P2");
  Expense(1, "市场研发", 1, "区域");
  Expense(1, "市场研发", 1, "本地");
  Expense(2, "认证研发", 2, "ISO14000");
  db().execute("update 记录研发 set ISO14000 = '1' where 公司 = 'U1'");

  // At time 5 (year 2) only that year's 管理费用 counts, 1 and not 4 + 1. Interest adds 5 + 2 + 1 = 8.
  // Product R&D adds every year, 3 + 3 = 6 for P2.
  const auto r = board::ReadNewBoard(ctx, rules, At("5", "广告业务"), BoardLayout::Kx);
  EXPECT_EQ(r.expenses.categories[0], 1);  // this year's only
  EXPECT_EQ(r.expenses.categories[5], 8);  // the three kinds of interest together
  EXPECT_FALSE(r.expenses.shown(1));
  EXPECT_TRUE(r.expenses.taxHintShown());
  EXPECT_EQ(r.expenses.productRnd[1], 6);  // every year
  EXPECT_EQ(r.expenses.markets[1], 1);
  EXPECT_TRUE(r.marketInvestmentShown(1));
  // 本地 is developed, so its investment is not shown, while 区域 has 1 spent and no development and
  // is shown.
  EXPECT_FALSE(r.marketInvestmentShown(0));  // 本地 is developed
  EXPECT_TRUE(r.certified(1));
  EXPECT_FALSE(r.isoInvestmentShown(1));
  EXPECT_FALSE(r.certified(0));

  Expense(2, "应付税金", 3);
  // Any 应付税金 row for the year hides the tax hint.
  EXPECT_FALSE(board::ReadExpenses(db(), At("5", "广告业务")).taxHintShown());
}

struct OrderCase {
  const char* time;
  const char* step;
  std::array<double, 8> expected;  // R1 1, R2 1, R3 1, R3 2, R4 1, R4 2, R5 1, R5 2
};

TEST_P(BoardReaders, MaterialsOnOrderByReceipt) {
  RawOrder("R1", 1, 1);
  RawOrder("R1", 2, 2);
  RawOrder("R1", 4, 3);
  RawOrder("R3", 10, 2);
  RawOrder("R3", 20, 3);
  RawOrder("R3", 40, 4);
  RawOrder("R4", 5, 5);       // three quarters ahead of 2: not counted
  RawOrder("R5", 7, 2, "1");  // arrived
  // At 短期贷款2X, R1 shows the quarter-2 order (2); at 原料订单2X it shows the quarter-3 one (4). The R5
  // order that has arrived never counts, and the R4 order due at 5 appears only at time 3.
  const OrderCase cases[] = {
      {"1", "广告业务", {1, 0, 0, 30, 0, 0, 0, 0}},
      {"2", "短期贷款2X", {2, 0, 10, 60, 0, 0, 0, 0}},
      {"2", "原料订单2X", {4, 0, 30, 40, 0, 0, 0, 0}},
      {"3", "短期贷款3X", {4, 0, 20, 40, 0, 5, 0, 0}},
  };
  for (const OrderCase& c : cases) {
    board::盘面信息 info;
    info.v公司 = "U1";
    info.v时间 = QString::fromUtf8(c.time);
    info.获取原料订单数量(db(), QString::fromUtf8(c.step));
    const std::array<double, 8> got{info.R1数量1期, info.R2数量1期, info.R3数量1期, info.R3数量2期,
                                    info.R4数量1期, info.R4数量2期, info.R5数量1期, info.R5数量2期};
    EXPECT_EQ(got, c.expected) << c.step;
  }
  // Only the exact step 长期贷款 and the listed 短期贷款4X count as before the receipt; 长期贷款X does not.
  EXPECT_TRUE(board::BeforeRawMaterialReceipt("短期贷款4X"));
  EXPECT_TRUE(board::BeforeRawMaterialReceipt("长期贷款"));
  EXPECT_FALSE(board::BeforeRawMaterialReceipt("长期贷款X"));

  board::盘面信息 iso;
  iso.v公司 = "U1";
  db().execute("update 记录研发 set ISO9000 = '1' where 公司 = 'U1'");
  // A set flag reads back as "1", an unset one as empty.
  iso.获取ISO认证(db());
  EXPECT_EQ(iso.认证ISO9000, "1");
  EXPECT_EQ(iso.认证ISO14000, "");
}

TEST_P(BoardReaders, TaskStripOfEachQuarter) {
  const auto first = board::ReadTaskStrip(db(), At("1", "广告业务"));
  EXPECT_EQ(first.tasks.size(), 9);
  EXPECT_EQ(first.tasks.mid(0, 3), (QStringList{"广告业务", "长期贷款", "短期贷款"}));
  EXPECT_EQ(board::ReadTaskStrip(db(), At("2", "短期贷款2X")).tasks.size(), 7);
  // Time 7 is year (7 − 1) / 4 + 1 = 2 and quarter (7 − 1) % 4 + 1 = 3.
  const auto third = board::ReadTaskStrip(db(), At("7", "短期贷款3X"));
  EXPECT_EQ(third.tasks.size(), 7);
  EXPECT_EQ(third.year, "2");
  EXPECT_EQ(third.quarter, "3");
  EXPECT_EQ(board::ReadTaskStrip(db(), At("4", "短期贷款4X")).tasks.size(), 10);
  // The strip runs from the given step to the end of the quarter's tasks. An unknown step gives an
  // empty strip.
  EXPECT_EQ(board::ReadTaskStrip(db(), At("4", "市场开拓")).tasks, (QStringList{"市场开拓", "相关认证", "财务报表"}));
  EXPECT_EQ(board::ReadTaskStrip(db(), At("4", "财务报表")).tasks, QStringList{"财务报表"});
  EXPECT_TRUE(board::ReadTaskStrip(db(), At("4", "没有的业务")).tasks.isEmpty());
}

TEST_P(BoardReaders, FactoriesLinesAndPrices) {
  const BoardContext board = At("1", "生产管理1X");
  EXPECT_TRUE(board::ReadFactories(db(), board).bigOrMiddle.isEmpty());
  db().insertRow("记录厂房", {"U1", 2, "大厂房", "在用", "购买"});
  db().insertRow("记录厂房", {"U1", 3, "小厂房", "在用", "租用"});
  db().insertRow("记录厂房", {"U1", 1, "中厂房", "在用", "租用"});
  const auto choices = board::ReadFactories(db(), board);
  // Entries read "number:kind:how" and keep insertion order (2 before 1), with the small factory
  // in a list of its own.
  EXPECT_EQ(choices.bigOrMiddle, (QStringList{"2:大厂房:购买", "1:中厂房:租用"}));
  EXPECT_EQ(choices.small, QStringList{"3:小厂房:租用"});
  EXPECT_EQ(board::FactoryPrice(rules, "2:大厂房:购买"), rules.FactoryRules.厂房买价("大厂房").text());
  // Only a bought factory has a price; a rented one and an empty choice give none.
  EXPECT_FALSE(board::FactoryPrice(rules, "3:小厂房:租用").has_value());
  EXPECT_FALSE(board::FactoryPrice(rules, "").has_value());

  for (int line = 1; line <= 7; ++line)
    db().insertRow("生产线记录", {"U1", line, line == 2 ? "318" : "910", line == 2 ? 4 : 0, "Y", 0, "2"});
  db().insertRow("生产线记录", {"U1", 1, "910", 0, "Y", 0, "3"});
  const auto big = board::ReadFactoryLines(db(), board, "2:大厂房:购买");
  ASSERT_EQ(big.size(), 6);  // more lines than slots: the first six
  EXPECT_TRUE(big[0].freeSlot());
  EXPECT_FALSE(big[0].netValueShown());
  EXPECT_FALSE(big[1].freeSlot());
  EXPECT_EQ(big[1].stateKind, QChar('8'));
  EXPECT_EQ(big[1].netValue, "4");
  EXPECT_TRUE(big[1].netValueShown());
  const auto small = board::ReadFactoryLines(db(), board, "3:小厂房:租用");
  ASSERT_EQ(small.size(), 1);
  EXPECT_EQ(small[0].slot, 6);
  EXPECT_TRUE(board::ReadFactoryLines(db(), board, "").isEmpty());
}

TEST_P(BoardReaders, FiguresFromTheStatements) {
  const auto statements = statements::ComputeAutoStatements(ctx, rules, "U1", "1", "广告业务");
  // The equity figure is the statements' current equity. With "不显示" no figure is returned at all.
  EXPECT_EQ(board::ReadEquity(ctx, rules, At("1", "广告业务")), statements.currentEquity());
  EXPECT_FALSE(board::ReadEquity(ctx, rules, At("1", "广告业务", "不显示")).has_value());

  const auto shown = board::ReadBalancePanel(ctx, rules, At("1", "广告业务"));
  EXPECT_EQ(shown.cash, "50");
  ASSERT_EQ(shown.figures.size(), 14);
  for (const auto& f : shown.figures) {
    const double value = common::LeadingNumber(f.text);
    // Net profit is shown when it is non-zero, even if negative; every other figure only when it
    // is positive.
    EXPECT_EQ(f.shown, f.label == "S年度净利" ? value != 0 : value > 0) << f.label.toStdString();
  }
  const auto hidden = board::ReadBalancePanel(ctx, rules, At("1", "广告业务", "不显示"));
  EXPECT_EQ(hidden.cash, "50");
  // Cash still reads "50" with "不显示", but every one of the 14 figures is hidden.
  for (const auto& f : hidden.figures) EXPECT_FALSE(f.shown);
}

TEST_P(BoardReaders, AnotherCompanysBoardLeavesTheProgramsContextAlone) {
  // U3 is added with 30, so the cash of every layout shows that U3's board was read and not U1's.
  AddCompany("U3", 30);
  ctx.ViewCompany = "U1";
  const BoardContext board{"U3", "5", "短期贷款2X", "基本", "显示"};
  for (BoardLayout layout : {BoardLayout::Kx, BoardLayout::Xq, BoardLayout::Zv}) {
    const auto r = board::ReadNewBoard(ctx, rules, board, layout);
    EXPECT_EQ(r.cash, "30");
  }
  // After three reads for U3, the company, time, step and view company in the context still hold
  // their values from before.
  EXPECT_EQ(ctx.CurrentCompany, "U1");
  EXPECT_EQ(ctx.CurrentTime, "1");
  EXPECT_EQ(ctx.CurrentStep, "广告业务");
  EXPECT_EQ(ctx.ViewCompany, "U1");
}

MERIDEX_ON_BACKENDS(BoardReaders);

TEST(BlinkingFrame, FollowsTheStepOnEachLayout) {
  using board::BlinkAt;
  // Kx at 生产管理3X blinks frames 3 and 4 with 2 as the third argument, and nothing with 3.
  EXPECT_EQ(BlinkAt(BoardLayout::Kx, "生产管理3X", 2, false).frames, (QVector<int>{3, 4}));
  EXPECT_TRUE(BlinkAt(BoardLayout::Kx, "生产管理3X", 3, false).frames.isEmpty());
  EXPECT_EQ(BlinkAt(BoardLayout::Xq, "生产管理3X", 2, false).frames, QVector<int>{3});
  EXPECT_EQ(BlinkAt(BoardLayout::Xq, "订单交货2X", 2, false).frames, QVector<int>{9});
  EXPECT_EQ(BlinkAt(BoardLayout::Kx, "购买厂房2X", 2, false).frames, QVector<int>{2});
  EXPECT_EQ(BlinkAt(BoardLayout::Kx, "出售厂房2X", 2, false).frames, QVector<int>{2});
  EXPECT_EQ(BlinkAt(BoardLayout::Kx, "其他", 2, false).frames, QVector<int>{0});
  // At 财务报表 nothing blinks; only the mark is shown.
  const auto report = BlinkAt(BoardLayout::Kx, "财务报表", 1, false);
  EXPECT_TRUE(report.frames.isEmpty());
  EXPECT_TRUE(report.markShown);
  EXPECT_EQ(BlinkAt(BoardLayout::Zv, "广告业务", 2, false).frames, QVector<int>{6});
  // With the last argument true, Zv moves from frame 6 to 4, while Kx blinks frame 6.
  EXPECT_EQ(BlinkAt(BoardLayout::Zv, "广告业务", 2, true).frames, QVector<int>{4});
  EXPECT_EQ(BlinkAt(BoardLayout::Kx, "广告业务", 2, true).frames, QVector<int>{6});
}

}  // namespace
