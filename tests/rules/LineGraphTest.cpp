/*
 * Tests how production-line state graphs are built and stored. BuildLineGraph turns line-type
 * inputs and product recipes into a catalogue of states and numbered moves, or returns refusal
 * text and leaves the graph empty. GenerateLineGraph writes that graph into 生产线样本 and 生产线规则 and
 * resets every line in 生产线记录, inside one transaction. The database fixture first swaps in a
 * two-product recipe table, so expected rows can be written out in full. The build-only tests need
 * no database and check counts and refusals. The standard fixture checks that the stored database
 * matches what its own rules build.
 */
#include <gtest/gtest.h>

#include "rules/LineGraph.h"
#include "tests/support/GameDb.h"

using namespace rules;
using common::TextRow;
using common::TextRows;
using testsupport::BackendTest;

namespace {

// Two products: P1 costs 1 to make from one R1; P2 costs 2 from one R2, half an R3 and one P1.
const TextRow kRecipe1 = {"1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
const TextRow kRecipe2 = {"2", "0", "1", "0.5", "0", "0", "1", "0", "0", "0", "0"};
// The amounts of a move that uses no material and pays no recipe fee.
const TextRow kZeros(11, QStringLiteral("0"));

// The line type is always enabled. Callers switch it off afterwards. In the expected build fees,
// the price is spread over the install periods: price 5 over one period gives a single fee of 5,
// and price 8 over two gives 4 and 4.
LineTypeInput Type(int number, const char* name, double price, double k, double c, double t, const char* fee = "0") {
  LineTypeInput type;
  type.number = number;
  type.name = QString::fromUtf8(name);
  type.enabled = true;
  type.price = price;
  type.installPeriods = k;
  type.productionPeriods = c;
  type.changeoverPeriods = t;
  type.changeoverFee = QString::fromUtf8(fee);
  return type;
}

// One row of 生产线规则 as read back: amounts (fee, R1..R5, P1..P5) taken from `amounts`, the fee
// replaced by `fee` when given.
TextRow Move(int id, const char* from, const char* to, const char* active, const char* type, const TextRow& amounts,
             const char* output, const char* productType, const char* state = "", const char* fee = nullptr) {
  // Column order of a 生产线规则 row: 序号, from, to, 能动性, type, fee, output, R1..R5, product type,
  // P1..P5, state. A given `fee` overrides the recipe's processing fee in amounts[0].
  TextRow row = {
      QString::number(id),      from, to, active, QString::fromUtf8(type), fee ? QString::fromUtf8(fee) : amounts[0],
      QString::fromUtf8(output)};
  // mid(1, 5) gives R1..R5 and mid(6, 5) gives P1..P5, with the product type placed between them,
  // as the table orders them.
  row << amounts.mid(1, 5) << QString::fromUtf8(productType) << amounts.mid(6, 5) << QString::fromUtf8(state);
  return row;
}

// Column order of a 生产线样本 row: code, type, product, target product, place, picture, product in
// process, text.
TextRow State(const char* code, const char* type, const char* product, const char* target, const char* place,
              const char* picture, const char* inProcess, const char* text) {
  return {code,  QString::fromUtf8(type),    QString::fromUtf8(product),   QString::fromUtf8(target),
          place, QString::fromUtf8(picture), QString::fromUtf8(inProcess), QString::fromUtf8(text)};
}

// Code 910 heads every catalogue, even one built from no enabled types (see
// RegenerationEmptiesEveryLine).
const TextRow kEmptySlot = State("910", "空置", "无", "无", "0", "空置.bmp", "无", "变卖生产线");

class LineGraphTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    // A skipped backend has no database to fill, so setup stops here.
    if (IsSkipped()) return;
    useProducts({kRecipe1, kRecipe2});
  }
  // Replaces the product rows by P1, P2, ... with these recipes.
  void useProducts(const QVector<TextRow>& recipes) {
    // Product rows are replaced, not added to, so each test sees exactly the recipes it passes in.
    db().execute(QStringLiteral("delete from 规则库_产品研发"));
    for (int p = 0; p < recipes.size(); ++p) {
      // The name comes first, P1 for index 0, followed by three columns the tests always set to 1.
      QVariantList row{QStringLiteral("P%1").arg(p + 1), 1, 1, 1};
      row << recipes[p][0] << 0;  // 加工费, 直接成本
      // Appends the ten material amounts, R1..R5 then P1..P5, after the two cost columns.
      for (int k = 1; k < 11; ++k) row << recipes[p][k];
      db().insertRow(QStringLiteral("规则库_产品研发"), row);
    }
  }
  TextRows states() { return db().query(QStringLiteral("select * from 生产线样本")); }
  // Moves are compared in 序号 order, so the expected lists below spell out the numbering the
  // generator assigns.
  TextRows moves() { return db().query(QStringLiteral("select * from 生产线规则 order by 序号")); }
};
MERIDEX_ON_BACKENDS(LineGraphTest);

// A type with no changeover and two products. The states are the slot, one idle state, one build
// state per install period, and three periods per product: 1 + 1 + 1 + 2·3 = 8 type states plus
// 910. Codes read type, product, period: 112 is type 1, P1, period 2.
TEST_P(LineGraphTest, ManualLineWithoutChangeover) {
  // An empty return means the rules were accepted. Any other text is the refusal.
  ASSERT_EQ(GenerateLineGraph(db(), {Type(1, "手工", 5, 1, 3, 0)}), "");
  const TextRows expectedStates = {
      kEmptySlot,
      State("911", "手工", "无", "无", "0", "手工-空闲.bmp", "无", "空闲手工"),
      State("118", "手工", "无", "无", "1", "手工-新建-1.bmp", "无", "手工建设第1期"),
      State("111", "手工", "P1", "无", "1", "手工-P1-P0-1.bmp", "P1", "手工P1第1期"),
      State("112", "手工", "P1", "无", "2", "手工-P1-P0-2.bmp", "P1", "手工P1第2期"),
      State("113", "手工", "P1", "无", "3", "手工-P1-P0-3.bmp", "P1", "手工P1第3期"),
      State("121", "手工", "P2", "无", "1", "手工-P2-P0-1.bmp", "P2", "手工P2第1期"),
      State("122", "手工", "P2", "无", "2", "手工-P2-P0-2.bmp", "P2", "手工P2第2期"),
      State("123", "手工", "P2", "无", "3", "手工-P2-P0-3.bmp", "P2", "手工P2第3期"),
  };
  EXPECT_EQ(states(), expectedStates);
  // Only the moves out of a product's last period (113, 123) carry output. Without changeover they
  // can restart either product directly or go back to idle. That gives 2·(2+1) = 6 such moves of
  // the 15.
  const TextRows expectedMoves = {
      Move(1, "910", "118", "Y", "手工", kZeros, "", "无", "", "5"),
      Move(2, "118", "911", "Y", "手工", kZeros, "", "无"),
      Move(3, "911", "111", "N", "手工", kRecipe1, "", "P1"),
      Move(4, "911", "121", "N", "手工", kRecipe2, "", "P2"),
      Move(5, "911", "910", "Y", "手工", kZeros, "", "无"),
      Move(6, "111", "112", "N", "手工", kZeros, "", "P1"),
      Move(7, "112", "113", "N", "手工", kZeros, "", "P1"),
      Move(8, "121", "122", "N", "手工", kZeros, "", "P2"),
      Move(9, "122", "123", "N", "手工", kZeros, "", "P2"),
      Move(10, "113", "111", "N", "手工", kRecipe1, "P1", "P1"),
      Move(11, "113", "121", "N", "手工", kRecipe2, "P1", "P2"),
      Move(12, "113", "911", "Y", "手工", kZeros, "P1", "无"),
      Move(13, "123", "111", "N", "手工", kRecipe1, "P2", "P1"),
      Move(14, "123", "121", "N", "手工", kRecipe2, "P2", "P2"),
      Move(15, "123", "911", "Y", "手工", kZeros, "P2", "无"),
  };
  EXPECT_EQ(moves(), expectedMoves);
}

// With a changeover period the line remembers its product, so there is one idle state per product
// (912, 922). Switching goes through a changeover state (229, 219), which charges the fee "3" and
// is marked 转产. Out of the last period a line can only restart its own product or go idle.
TEST_P(LineGraphTest, SemiAutomaticLineWithChangeover) {
  ASSERT_EQ(GenerateLineGraph(db(), {Type(2, "半自动", 8, 2, 2, 1, "3")}), "");
  const TextRows expectedStates = {
      kEmptySlot,
      State("912", "半自动", "P1", "无", "0", "半自动-空闲.bmp", "无", "空闲半自动"),
      State("922", "半自动", "P2", "无", "0", "半自动-空闲.bmp", "无", "空闲半自动"),
      State("218", "半自动", "无", "无", "1", "半自动-新建-1.bmp", "无", "半自动建设第1期"),
      State("228", "半自动", "无", "无", "2", "半自动-新建-2.bmp", "无", "半自动建设第2期"),
      State("219", "半自动", "P1", "P1", "1", "半自动-转产-1.bmp", "无", "半自动转产第1期"),
      State("229", "半自动", "P2", "P2", "1", "半自动-转产-1.bmp", "无", "半自动转产第1期"),
      State("211", "半自动", "P1", "无", "1", "半自动-P1-P0-1.bmp", "P1", "半自动P1第1期"),
      State("212", "半自动", "P1", "无", "2", "半自动-P1-P0-2.bmp", "P1", "半自动P1第2期"),
      State("221", "半自动", "P2", "无", "1", "半自动-P2-P0-1.bmp", "P2", "半自动P2第1期"),
      State("222", "半自动", "P2", "无", "2", "半自动-P2-P0-2.bmp", "P2", "半自动P2第2期"),
  };
  EXPECT_EQ(states(), expectedStates);
  // The 19 moves are: 2 build, 1 wait at 228, 2 finishes to idle, 4 out of the idle states, 2
  // sales, 2 period advances, 2 restarts, 2 returns to idle and 2 changeover completions.
  const TextRows expectedMoves = {
      Move(1, "910", "218", "N", "半自动", kZeros, "", "无", "", "4"),
      Move(2, "218", "228", "N", "半自动", kZeros, "", "无", "", "4"),
      Move(3, "228", "228", "N", "半自动", kZeros, "", "无"),
      Move(4, "228", "912", "Y", "半自动", kZeros, "", "P1"),
      Move(5, "228", "922", "Y", "半自动", kZeros, "", "P2"),
      Move(6, "912", "211", "N", "半自动", kRecipe1, "", "P1"),
      Move(7, "912", "229", "N", "半自动", kZeros, "", "P2", "转产", "3"),
      Move(8, "922", "219", "N", "半自动", kZeros, "", "P1", "转产", "3"),
      Move(9, "922", "221", "N", "半自动", kRecipe2, "", "P2"),
      Move(10, "912", "910", "Y", "半自动", kZeros, "", "无"),
      Move(11, "922", "910", "Y", "半自动", kZeros, "", "无"),
      Move(12, "211", "212", "N", "半自动", kZeros, "", "P1"),
      Move(13, "221", "222", "N", "半自动", kZeros, "", "P2"),
      Move(14, "212", "211", "N", "半自动", kRecipe1, "P1", "P1"),
      Move(15, "212", "912", "Y", "半自动", kZeros, "P1", "P1"),
      Move(16, "222", "221", "N", "半自动", kRecipe2, "P2", "P2"),
      Move(17, "222", "922", "Y", "半自动", kZeros, "P2", "P2"),
      Move(18, "219", "912", "Y", "半自动", kZeros, "", "P1"),
      Move(19, "229", "922", "Y", "半自动", kZeros, "", "P2"),
  };
  EXPECT_EQ(moves(), expectedMoves);
  // Moves without output or state hold empty text, not null.
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 生产线规则 where 产品产出 is null or 状态 is null")), "0");
}

// Several types follow one another by number; the counts of states and moves follow K, C, T and
// the number of products; disabled types get nothing.
TEST(LineGraphBuildTest, TypesFollowOneAnotherAndCountAsTheirPeriodsSay) {
  const QVector<Recipe> recipes(3, kRecipe1);
  LineTypeInput disabled = Type(5, "超手工", 6, 1, 2, 0);
  disabled.enabled = false;
  const QVector<LineTypeInput> types = {Type(3, "全自动", 16, 4, 1, 1, "2"), Type(1, "手工", 5, 1, 3, 0), disabled,
                                        Type(4, "柔性", 24, 3, 2, 0)};
  LineGraph graph;
  ASSERT_EQ(BuildLineGraph(types, recipes, &graph), "");
  const int n = 3;
  // n counts products. Without changeover there is one idle state, k build states and c states per
  // product.
  auto statesWithout = [&](int k, int c) { return 1 + k + n * c; };
  auto movesWithout = [&](int k, int c) { return k + 2 + n * c + n * (n + 1); };
  auto statesWith = [&](int k, int c) { return n + k + n + n * c; };
  // For SemiAutomaticLineWithChangeover (k=2, c=2, n=2) this gives 2+1+4+4+8 = 19 moves, and
  // statesWith gives 10 states.
  auto movesWith = [&](int k, int c) { return k + 1 + n * n + n * c + 4 * n; };
  // With n=3: 手工 gives 11 states, 全自动 13 and 柔性 10, which plus the slot makes 35.
  EXPECT_EQ(graph.states.size(), 1 + statesWithout(1, 3) + statesWith(4, 1) + statesWithout(3, 2));
  // With n=3: 手工 gives 24 moves, 全自动 29 and 柔性 23, so 76 in all, and the last 序号 equals 76.
  EXPECT_EQ(graph.transitions.size(), movesWithout(1, 3) + movesWith(4, 1) + movesWithout(3, 2));
  EXPECT_EQ(graph.transitions[0].业务类型, "手工");
  EXPECT_EQ(graph.transitions.last().业务类型, "柔性");
  EXPECT_EQ(graph.transitions.last().序号, graph.transitions.size());
  // Type 5 is disabled, so none of its states appear.
  for (const LineState& s : graph.states) EXPECT_NE(s.类型, "超手工");
  // 柔性: three instalments of 8, the first leaves the line held ("N").
  const auto build = std::find_if(graph.transitions.begin(), graph.transitions.end(),
                                  [](const LineTransition& m) { return m.后继 == "418"; });
  ASSERT_NE(build, graph.transitions.end());
  EXPECT_EQ(build->财务支出, "8");
  EXPECT_EQ(build->能动性, "N");
  // Every move ends in a state of the catalogue.
  QStringList codes;
  for (const LineState& s : graph.states) codes << s.代号;
  // No move may lead to a code the catalogue lacks.
  for (const LineTransition& m : graph.transitions) EXPECT_TRUE(codes.contains(m.后继)) << m.后继.toStdString();
}

// Each case puts one field outside what the build accepts. Install periods 0, 10 and 1.5,
// production periods 0, 4 and 2.5, changeover periods 2, 0.5 and −1, type numbers 0 and 6, and an
// empty name are refused. The refusal text must name the field.
TEST(LineGraphBuildTest, RulesThatWouldBreakTheGraphAreRefused) {
  struct Case {
    const char* what;
    LineTypeInput type;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"no build period", Type(1, "手工", 5, 0, 3, 0), "安装周期"},
      {"ten build periods", Type(1, "手工", 10, 10, 3, 0), "安装周期"},
      {"a fraction of a build period", Type(1, "手工", 6, 1.5, 3, 0), "安装周期"},
      {"no production period", Type(1, "手工", 5, 1, 0, 0), "生产周期"},
      {"four production periods", Type(1, "手工", 5, 1, 4, 0), "生产周期"},
      {"a fraction of a production period", Type(1, "手工", 5, 1, 2.5, 0), "生产周期"},
      {"two changeover periods", Type(2, "半自动", 8, 2, 2, 2), "转产周期"},
      {"half a changeover period", Type(2, "半自动", 8, 2, 2, 0.5), "转产周期"},
      {"a negative changeover period", Type(2, "半自动", 8, 2, 2, -1), "转产周期"},
      {"type number 0", Type(0, "手工", 5, 1, 3, 0), "编号"},
      {"type number 6", Type(6, "手工", 5, 1, 3, 0), "编号"},
      {"no name", Type(1, "", 5, 1, 3, 0), "名称"},
  };
  const QVector<Recipe> recipes = {kRecipe1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineGraph graph;
    const QString refusal = BuildLineGraph({c.type}, recipes, &graph);
    EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.mentions))) << refusal.toStdString();
    // A refusal leaves the output graph empty.
    EXPECT_TRUE(graph.states.isEmpty());
    // The same values on a disabled type make no graph of theirs, so they pass.
    LineTypeInput off = c.type;
    off.enabled = false;
    EXPECT_EQ(BuildLineGraph({off}, recipes, &graph), "");
  }
  LineGraph graph;
  // Two types may share neither a number nor, on the next line, a name.
  EXPECT_NE(BuildLineGraph({Type(1, "手工", 5, 1, 3, 0), Type(1, "半自动", 8, 2, 2, 1)}, recipes, &graph), "");
  EXPECT_NE(BuildLineGraph({Type(1, "手工", 5, 1, 3, 0), Type(2, "手工", 8, 2, 2, 1)}, recipes, &graph), "");
  // Six products are refused with text naming the five-product limit, and five are accepted.
  EXPECT_TRUE(BuildLineGraph({Type(1, "手工", 5, 1, 3, 0)}, QVector<Recipe>(6, kRecipe1), &graph)
                  .contains(QStringLiteral("5个产品")));
  EXPECT_EQ(BuildLineGraph({Type(1, "手工", 5, 1, 3, 0)}, QVector<Recipe>(5, kRecipe1), &graph), "");
}

TEST_P(LineGraphTest, RefusedRulesWriteNothing) {
  const TextRows before = moves();
  // A line record already in state 111 before the refused run.
  db().insertRow(QStringLiteral("生产线记录"), {"U1", 1, "111", 3, "N", -1, "1"});
  // A production period of 4 is refused, so neither the moves nor the line record change.
  EXPECT_NE(GenerateLineGraph(db(), {Type(1, "手工", 5, 1, 4, 0)}), "");
  EXPECT_EQ(moves(), before);
  EXPECT_EQ(db().scalar(QStringLiteral("select 生产线状态 from 生产线记录")), "111");
}

// The graph is rebuilt from scratch: without enabled types only the empty slot is left, and every
// line of every company becomes an empty slot.
TEST_P(LineGraphTest, RegenerationEmptiesEveryLine) {
  db().insertRow(QStringLiteral("生产线记录"), {"U1", 1, "111", 3, "N", -1, "1"});
  db().insertRow(QStringLiteral("生产线记录"), {"U2", 4, "218", 4, "N", 5, "1"});
  ASSERT_EQ(GenerateLineGraph(db(), {}), "");
  EXPECT_EQ(states(), TextRows{kEmptySlot});
  EXPECT_TRUE(moves().isEmpty());
  // Each line is reset to 910, with 净值 0, 标识 Y and 建成时间 0, whatever state it was in.
  const TextRows expectedLines = {{"U1", "1", "910", "0", "Y", "0"}, {"U2", "4", "910", "0", "Y", "0"}};
  EXPECT_EQ(db().query(QStringLiteral(
                "select 公司, 生产线编号, 生产线状态, 净值, 标识, 建成时间 from 生产线记录 order by 序号")),
            expectedLines);

  // A second regeneration with the same rules gives the same rows and numbers.
  const QVector<LineTypeInput> types = {Type(1, "手工", 5, 1, 3, 0), Type(2, "半自动", 8, 2, 2, 1, "3")};
  ASSERT_EQ(GenerateLineGraph(db(), types), "");
  const TextRows firstStates = states(), firstMoves = moves();
  // Equal 序号 columns after the second run show the numbering starts again from 1 rather than
  // continuing.
  ASSERT_EQ(GenerateLineGraph(db(), types), "");
  EXPECT_EQ(states(), firstStates);
  EXPECT_EQ(moves(), firstMoves);
}

// Without products a type without changeover keeps its build chain, idle state, finish and sale;
// a type with changeover only its build chain and the waiting move.
TEST_P(LineGraphTest, WithoutProductsOnlyBuildingRemains) {
  useProducts({});
  ASSERT_EQ(GenerateLineGraph(db(), {Type(1, "手工", 5, 1, 3, 0), Type(2, "半自动", 8, 1, 2, 1)}), "");
  const TextRows codes = db().query(QStringLiteral("select 代号 from 生产线样本 order by 代号"));
  EXPECT_EQ(codes, (TextRows{{"118"}, {"218"}, {"910"}, {"911"}}));
  const TextRows moveCodes = db().query(QStringLiteral("select 前接, 后继, 能动性 from 生产线规则 order by 序号"));
  EXPECT_EQ(
      moveCodes,
      (TextRows{
          {"910", "118", "Y"}, {"118", "911", "Y"}, {"911", "910", "Y"}, {"910", "218", "Y"}, {"218", "218", "Y"}}));
}

// The writer is one transaction: a failure half-way leaves both tables as they were.
TEST_P(LineGraphTest, AFailedWriteLeavesTheGraphAsItWas) {
  const TextRows before = states();
  // The view goes first, then the table the writer fills, so the write fails part-way through.
  db().execute(QStringLiteral("drop view 搜索后继生产线"));
  db().execute(QStringLiteral("drop table 生产线规则"));
  EXPECT_THROW(GenerateLineGraph(db(), {Type(1, "手工", 5, 1, 3, 0)}), common::DbError);
  // The states table was written first in the failed call, yet it still holds its earlier rows.
  EXPECT_EQ(states(), before);
}

// The standard game database carries the graph its own line and product rules generate.
class StandardLineGraphTest : public BackendTest {};
MERIDEX_ON_BACKENDS(StandardLineGraphTest);

TEST_P(StandardLineGraphTest, GraphComesFromTheStoredRules) {
  LineGraph graph;
  // The expected rows come from the stored rule tables, not from hand-written lists. Each row() is
  // converted to text to match what query returns.
  ASSERT_EQ(BuildLineGraph(ReadLineTypes(db()), ReadRecipes(db()), &graph), "");
  TextRows expectedStates, expectedMoves;
  for (const LineState& s : graph.states) {
    TextRow row;
    for (const QVariant& v : s.row()) row << v.toString();
    expectedStates << row;
  }
  for (const LineTransition& m : graph.transitions) {
    TextRow row;
    for (const QVariant& v : m.row()) row << v.toString();
    expectedMoves << row;
  }
  EXPECT_EQ(db().query(QStringLiteral("select * from 生产线样本")), expectedStates);
  EXPECT_EQ(db().query(QStringLiteral("select * from 生产线规则 order by 序号")), expectedMoves);
  // Each code occurs exactly once.
  for (const char* code : {"910", "111", "112", "113", "211", "311"})  // the opening position's lines
    EXPECT_EQ(
        db().scalar(QStringLiteral("select count(*) from 生产线样本 where 代号 = ?"), {QString::fromLatin1(code)}), "1")
        << code;
}

}  // namespace
