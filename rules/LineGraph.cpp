/*
 * Turns the line types and product recipes into the state and move tables and stores them.
 * BuildLineGraph checks the input with CheckLineGraphRules, keeps the enabled types in number
 * order, and drives a Generator that appends the empty slot first and then each type's states and
 * moves into the caller's LineGraph. ReadLineTypes and ReadRecipes fetch the inputs.
 * WriteLineGraph replaces both tables and resets every line record in one transaction.
 * GenerateLineGraph chains reading, building and writing, and writes nothing when the build is
 * refused.
 */
#include "rules/LineGraph.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "common/Numbers.h"
#include "rules/Stored.h"

namespace rules {
namespace {

// Written into every state or move column that names no product.
const QString kNone = QStringLiteral("无");
const QString kEmptySlot = QStringLiteral("910");

// NaN and infinities fail first, so the floor test and the bounds only see real numbers: for 1..3,
// 2.0 passes while 2.5 and 0 fail.
bool WholeBetween(double value, int low, int high) {
  return std::isfinite(value) && value == std::floor(value) && value >= low && value <= high;
}

QString Num(int n) { return QString::number(n); }
// For example Product(3) is "P3".
QString Product(int p) { return QStringLiteral("P") + Num(p); }

// Builds the states and moves of the enabled types one after another.
class Generator {
 public:
  // Holds the recipes by reference, so the Generator must not outlive the vector; graph must point
  // at a live LineGraph.
  Generator(const QVector<Recipe>& recipes, LineGraph* graph) : recipes_(recipes), graph_(graph) {}

  // The one empty-slot state that all types share: every first build move starts from it, and
  // every sale returns to it.
  void addEmptySlot() {
    graph_->states.append({kEmptySlot, QStringLiteral("空置"), kNone, kNone, QStringLiteral("0"),
                           QStringLiteral("空置.bmp"), kNone, QStringLiteral("变卖生产线")});
  }

  // Sets the per-type fields that the code helpers read, so it must run before addStates and
  // addMoves. The casts are exact because CheckLineGraphRules admits only whole K and C.
  // changeover_ is true only for T = 1.
  void addType(const LineTypeInput& t) {
    i_ = Num(t.number);
    name_ = t.name;
    K_ = static_cast<int>(t.installPeriods);
    C_ = static_cast<int>(t.productionPeriods);
    changeover_ = t.changeoverPeriods > 0;
    const int n = static_cast<int>(recipes_.size());
    addStates(n);
    addMoves(t, n);
  }

 private:
  // Every part is one digit (i and p are at most 5, k at most 9, c at most 3), so codes stay three
  // characters. For type 2: idle(3) gives "932" with changeover and "912" without; build(4) gives
  // "248"; producing(3,2) gives "232"; changing(3) gives "239".
  QString idle(int p) const { return QStringLiteral("9") + Num(changeover_ ? p : 1) + i_; }
  QString build(int k) const { return i_ + Num(k) + QStringLiteral("8"); }
  QString producing(int p, int c) const { return i_ + Num(p) + Num(c); }
  QString changing(int p) const { return i_ + Num(p) + QStringLiteral("9"); }

  // Appends the idle state or states, then the K build states, then the changing states, then n×C
  // producing states. For example, with changeover, K=2, C=1 and n=2, a type adds 2+2+2+2 = 8
  // states.
  void addStates(int n) {
    const QString idlePicture = name_ + QStringLiteral("-空闲.bmp");
    if (!changeover_) {
      graph_->states.append(
          {idle(1), name_, kNone, kNone, QStringLiteral("0"), idlePicture, kNone, QStringLiteral("空闲") + name_});
    } else {
      for (int p = 1; p <= n; ++p)
        graph_->states.append({idle(p), name_, Product(p), kNone, QStringLiteral("0"), idlePicture, kNone,
                               QStringLiteral("空闲") + name_});
    }
    for (int k = 1; k <= K_; ++k)
      graph_->states.append({build(k), name_, kNone, kNone, Num(k),
                             name_ + QStringLiteral("-新建-") + Num(k) + QStringLiteral(".bmp"), kNone,
                             name_ + QStringLiteral("建设第") + Num(k) + QStringLiteral("期")});
    if (changeover_) {
      for (int p = 1; p <= n; ++p)
        graph_->states.append({changing(p), name_, Product(p), Product(p), QStringLiteral("1"),
                               name_ + QStringLiteral("-转产-1.bmp"), kNone, name_ + QStringLiteral("转产第1期")});
    }
    for (int p = 1; p <= n; ++p)
      for (int c = 1; c <= C_; ++c)
        graph_->states.append(
            {producing(p, c), name_, Product(p), kNone, Num(c),
             name_ + QStringLiteral("-") + Product(p) + QStringLiteral("-P0-") + Num(c) + QStringLiteral(".bmp"),
             Product(p), name_ + Product(p) + QStringLiteral("第") + Num(c) + QStringLiteral("期")});
  }

  // One move paying `fee` and consuming nothing.
  void move(const QString& from, const QString& to, const QString& active, const QString& fee, const QString& output,
            const QString& productType, const QString& state = QString()) {
    LineTransition m;
    // Numbering runs from 1 across all types in append order, so each number is the move's
    // position in transitions plus one.
    m.序号 = static_cast<int>(graph_->transitions.size()) + 1;
    m.前接 = from;
    m.后继 = to;
    m.能动性 = active;
    m.业务类型 = name_;
    m.财务支出 = fee;
    m.产品产出 = output;
    // Starts every move with five zero consumptions so batch can overwrite each entry by index.
    m.R消耗 = QStringList(5, QStringLiteral("0"));
    m.产品类型 = productType;
    m.P消耗 = QStringList(5, QStringLiteral("0"));
    m.状态 = state;
    graph_->transitions.append(m);
  }

  // One move that pays the processing fee of product q and consumes one unit's materials and parts.
  void batch(const QString& from, const QString& to, int q, const QString& output) {
    // Product q is recipe row q. QList::value returns an empty text for a short row instead of
    // reading past its end.
    const Recipe& r = recipes_[q - 1];
    move(from, to, QStringLiteral("N"), r.value(0), output, Product(q));
    // This is the move that the call above has just appended.
    LineTransition& m = graph_->transitions.last();
    // Recipe text 0 is the fee, texts 1..5 are the units of R1..R5, and texts 6..10 are the units
    // of P1..P5.
    for (int k = 0; k < 5; ++k) {
      m.R消耗[k] = r.value(1 + k);
      m.P消耗[k] = r.value(6 + k);
    }
  }

  void addMoves(const LineTypeInput& t, int n) {
    const QString Y = QStringLiteral("Y"), N = QStringLiteral("N"), zero = QStringLiteral("0");
    // A: the build instalments, and A': a finished line of a type with changeover may wait.
    const QString buildActive = K_ == 1 ? Y : N;
    // The price is split evenly over the build periods, which the check keeps at 1 or more. For
    // example, a price of 15 over 3 periods pays "5" per period.
    const QString instalment = common::FormatNumber(t.price / t.installPeriods);
    for (int k = 1; k <= K_; ++k) {
      // The first instalment leaves the empty slot, and each later one moves on from the previous
      // build period.
      move(k == 1 ? kEmptySlot : build(k - 1), build(k), buildActive, instalment, QString(), kNone);
      // Only a type with changeover gets a zero-fee loop on its last build state.
      if (k == K_ && changeover_) move(build(K_), build(K_), buildActive, zero, QString(), kNone);
    }
    // B: the build is finished.
    if (!changeover_) {
      move(build(K_), idle(1), Y, zero, QString(), kNone);
    } else {
      // With changeover there is one finishing move per product, so the finished line is set up
      // for the product it picks.
      for (int p = 1; p <= n; ++p) move(build(K_), idle(p), Y, zero, QString(), Product(p));
    }
    // C: start a batch, or (with changeover) start changing over to another product.
    if (!changeover_) {
      for (int p = 1; p <= n; ++p) batch(idle(1), producing(p, 1), p, QString());
    } else {
      for (int p = 1; p <= n; ++p)
        for (int q = 1; q <= n; ++q) {
          // From idle(p), the same product starts a batch, while any other product q pays the
          // changeover fee and enters changing(q). That gives n×n moves, n−1 of them changeovers.
          if (q == p)
            batch(idle(p), producing(p, 1), p, QString());
          else
            move(idle(p), changing(q), N, t.changeoverFee, QString(), Product(q), QStringLiteral("转产"));
        }
    }
    // D: sell an idle line.
    if (!changeover_) {
      move(idle(1), kEmptySlot, Y, zero, QString(), kNone);
    } else {
      // Each product's idle state can be sold back to the empty slot.
      for (int p = 1; p <= n; ++p) move(idle(p), kEmptySlot, Y, zero, QString(), kNone);
    }
    // E: the next period of a batch.
    for (int p = 1; p <= n; ++p)
      for (int c = 1; c < C_; ++c) move(producing(p, c), producing(p, c + 1), N, zero, QString(), Product(p));
    // F: the batch is finished: one unit of the product comes out; the next batch starts or the line falls idle.
    for (int p = 1; p <= n; ++p) {
      if (!changeover_) {
        // Without changeover, a finished batch yields P(p) and may start a batch of any product at
        // once.
        for (int q = 1; q <= n; ++q) batch(producing(p, C_), producing(q, 1), q, Product(p));
        move(producing(p, C_), idle(1), Y, zero, Product(p), kNone);
      } else {
        // With changeover, a finished batch can only repeat its own product or fall idle, still
        // set up for it.
        batch(producing(p, C_), producing(p, 1), p, Product(p));
        move(producing(p, C_), idle(p), Y, zero, Product(p), Product(p));
      }
    }
    // G: the changeover is finished.
    if (changeover_)
      for (int p = 1; p <= n; ++p) move(changing(p), idle(p), Y, zero, QString(), Product(p));
  }

  // Set in the constructor and read by every helper.
  const QVector<Recipe>& recipes_;
  LineGraph* graph_;
  // i_ is the type number as text, used in every state code of this type.
  QString i_, name_;
  int K_ = 0, C_ = 0;
  bool changeover_ = false;
};

}  // namespace

// The values follow the member order.
QVariantList LineState::row() const { return {代号, 类型, 在产品, 转制品, 位置, 图形, 在线产品, 解释}; }

namespace {
// A move without output or state stores empty text, never null: readers compare these columns with ''.
QString textOf(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }
}  // namespace

// Gives 19 values: 7 leading columns, 5 R, the product type, 5 P and the state, matching the field
// order.
QVariantList LineTransition::row() const {
  QVariantList r{序号, 前接, 后继, 能动性, 业务类型, 财务支出, textOf(产品产出)};
  for (const QString& v : R消耗) r << v;
  r << 产品类型;
  for (const QString& v : P消耗) r << v;
  r << textOf(状态);
  return r;
}

// The product count is checked before the types, so more than five products are refused even when
// no type is enabled. Disabled types are skipped entirely, so their numbers and names may repeat.
// The first failing enabled type in input order names the refusal.
QString CheckLineGraphRules(const QVector<LineTypeInput>& types, int productCount) {
  if (productCount > 5) return QStringLiteral("产品规则中有%1个产品，生产线最多只能生产5个产品").arg(productCount);
  QSet<int> numbers;
  QSet<QString> names;
  for (const LineTypeInput& t : types) {
    if (!t.enabled) continue;
    if (t.name.isEmpty()) return QStringLiteral("第%1条生产线的名称不能为空").arg(t.number);
    if (t.number < 1 || t.number > 5) return t.name + QStringLiteral("的编号必须是1到5");
    if (numbers.contains(t.number)) return t.name + QStringLiteral("的编号与其他生产线重复");
    if (names.contains(t.name)) return QStringLiteral("生产线名称") + t.name + QStringLiteral("重复");
    if (!WholeBetween(t.installPeriods, 1, 9)) return t.name + QStringLiteral("的安装周期必须是1到9的整数");
    if (!WholeBetween(t.productionPeriods, 1, 3)) return t.name + QStringLiteral("的生产周期必须是1到3的整数");
    // The test is exact, so 0.5 is refused.
    if (t.changeoverPeriods != 0 && t.changeoverPeriods != 1) return t.name + QStringLiteral("的转产周期只能是0或1");
    // A type is registered only after all its checks pass.
    numbers.insert(t.number);
    names.insert(t.name);
  }
  return {};
}

QString BuildLineGraph(const QVector<LineTypeInput>& types, const QVector<Recipe>& recipes, LineGraph* graph) {
  *graph = LineGraph();
  const QString refusal = CheckLineGraphRules(types, static_cast<int>(recipes.size()));
  if (!refusal.isEmpty()) return refusal;
  QVector<LineTypeInput> enabled;
  for (const LineTypeInput& t : types)
    if (t.enabled) enabled << t;
  // States and moves come out in type-number order, whatever order the input has.
  std::stable_sort(enabled.begin(), enabled.end(),
                   [](const LineTypeInput& a, const LineTypeInput& b) { return a.number < b.number; });
  Generator generator(recipes, graph);
  generator.addEmptySlot();
  for (const LineTypeInput& t : enabled) generator.addType(t);
  return {};
}

QVector<LineTypeInput> ReadLineTypes(common::Database& db) {
  QVector<LineTypeInput> types;
  const QVector<common::ValueRow> rows =
      db.queryValues(QStringLiteral("select 资产编号, 类型, 启用, 原值, 安装周期, 生产周期, 转产周期, 每期转产费 from "
                                    "规则库_生产线 order by 资产编号"));
  for (const common::ValueRow& row : rows) {
    LineTypeInput t;
    // Rounds half to even and clamps to −1..99, so any stored value fits an int and anything
    // outside 1..5 fails the later check.
    t.number = static_cast<int>(std::clamp(common::RoundHalfEven(stored::Number(row[0])), -1.0, 99.0));
    t.name = common::ValueToText(row[1]);
    // A type is enabled only when 启用 reads exactly 1.
    t.enabled = stored::Number(row[2]) == 1;
    t.price = stored::Number(row[3]);
    t.installPeriods = stored::Number(row[4]);
    t.productionPeriods = stored::Number(row[5]);
    t.changeoverPeriods = stored::Number(row[6]);
    t.changeoverFee = common::ValueToText(row[7]);
    types << t;
  }
  return types;
}

QVector<Recipe> ReadRecipes(common::Database& db) {
  QVector<Recipe> recipes;
  // The column order matches the indexes batch reads. Sorting by 产品名称 makes row p product p.
  for (const common::TextRow& row : db.query(QStringLiteral(
           "select 加工费, R1, R2, R3, R4, R5, P1, P2, P3, P4, P5 from 规则库_产品研发 order by 产品名称")))
    recipes << row;
  return recipes;
}

void WriteLineGraph(common::Database& db, const LineGraph& graph) {
  // Commit runs only after every delete, insert and update, so the replacement is all or nothing.
  common::Transaction transaction(db);
  db.execute(QStringLiteral("delete from 生产线样本"));
  for (const LineState& s : graph.states) db.insertRow(QStringLiteral("生产线样本"), s.row());
  db.execute(QStringLiteral("delete from 生产线规则"));
  for (const LineTransition& m : graph.transitions) db.insertRow(QStringLiteral("生产线规则"), m.row());
  // Every line becomes an empty slot, because the rewritten states need not contain the codes the
  // old lines held.
  db.execute(QStringLiteral("update 生产线记录 set 净值 = 0, 标识 = 'Y', 生产线状态 = '910', 建成时间 = 0"));
  transaction.commit();
}

QString GenerateLineGraph(common::Database& db, const QVector<LineTypeInput>& types) {
  LineGraph graph;
  // The types come from the caller, but the recipes are read fresh from the database.
  const QString refusal = BuildLineGraph(types, ReadRecipes(db), &graph);
  if (!refusal.isEmpty()) return refusal;
  WriteLineGraph(db, graph);
  return {};
}

}  // namespace rules
