/*
 * Builds one company's score sheet from its database records and the weights of the score rules,
 * then computes the final total from it. ComputeScore fills the sheet row by row: each bonus row
 * gets a count and a value from a weight picked through kRows, rows 25..27 collect loans and
 * penalty points, and rows 28 and 29 hold the sums A and 扣分. The total goes through RaisedEquity,
 * which works on scaled 128-bit integers and falls back to double arithmetic when a value has more
 * than six decimals or is too large. A leader row counts only when the leader cell equals the
 * company's own non-empty code.
 */
#include "scoring/Score.h"

#include <cmath>

#include "common/Database.h"
#include "common/Numbers.h"
#include "rules/ScoreRules.h"

namespace scoring {
namespace {

using W = rules::MaybeValue rules::分数规则::*;
__extension__ typedef __int128 Int128;  // wide enough for equity × (100 + A) at six decimals

// Each entry pairs a row's caption with a pointer to the member of 分数规则 that weighs it; the sheet
// shows that weight's text in 计算方法 and computes with its number.
struct Row {
  const char* item;
  W weight;
};

// Rows 1..27 of the sheet with the weight each one uses.
const Row kRows[27] = {
    {"大厂房", &rules::分数规则::T25大厂房},
    {"中厂房", &rules::分数规则::中厂房},
    {"小厂房", &rules::分数规则::T26小厂房},
    {"手工生产线", &rules::分数规则::T1手工生产线},
    {"半自动生产线", &rules::分数规则::T2半自动生产线},
    {"全自动生产线", &rules::分数规则::T3全自动生产线},
    {"柔性生产线", &rules::分数规则::T4柔性生产线},
    {"本地市场", &rules::分数规则::T5本地市场开发},
    {"区域市场", &rules::分数规则::T6区域市场开发},
    {"国内市场", &rules::分数规则::T7国内市场开发},
    {"亚洲市场", &rules::分数规则::T8亚洲市场开发},
    {"国际市场", &rules::分数规则::T9国际市场开发},
    {"ISO9000", &rules::分数规则::T14ISO9000},
    {"ISO14000", &rules::分数规则::T15ISO14000},
    {"P1产品研发", &rules::分数规则::T10P1产品开发},
    {"P2产品研发", &rules::分数规则::T11P2产品开发},
    {"P3产品研发", &rules::分数规则::T12P3产品开发},
    {"P4产品研发", &rules::分数规则::T13P4产品开发},
    {"P5产品研发", &rules::分数规则::T13P5产品开发},
    {"结束年本地市场第一", &rules::分数规则::T16本地老大},
    {"结束年区域市场第一", &rules::分数规则::T17区域老大},
    {"结束年国内市场第一", &rules::分数规则::T18国内老大},
    {"结束年亚洲市场第一", &rules::分数规则::T19亚洲市场老大},
    {"结束年国际市场第一", &rules::分数规则::T20国际市场老大},
    {"高利贷扣减", &rules::分数规则::T24高利贷扣分},
    {"报表错误扣分", &rules::分数规则::T23报表错误扣分},
    {"报表延误扣分", &rules::分数规则::T22报表延时扣分},
};

// The value as a whole number and a power of ten: 12.5 is 125 and 1. Up to six decimals.
bool ScaledDecimal(double value, Int128* digits, int* decimals) {
  const QString text = common::FormatNumber(value);
  const int point = text.indexOf(u'.');
  *decimals = point < 0 ? 0 : static_cast<int>(text.size()) - point - 1;
  // More than six decimals or a magnitude above 1e15 is refused, and RaisedEquity then falls back
  // to double arithmetic.
  if (*decimals > 6 || std::fabs(value) > 1e15) return false;
  *digits = static_cast<Int128>(std::llround(value * std::pow(10.0, *decimals)));
  return true;
}

// Rounds toward minus infinity, where C++ division rounds toward zero: −3630 / 100 gives −36 with
// remainder −30, and the differing signs lower it to −37.
Int128 FloorDivide(Int128 a, Int128 b) {
  Int128 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

double RaisedEquity(double equity, double A) {
  Int128 e = 0, a = 0;
  int de = 0, da = 0;
  if (!ScaledDecimal(equity, &e, &de) || !ScaledDecimal(A, &a, &da)) return std::floor(equity * (100 + A) / 100);
  // Worked: equity 50 and A 12.5 give e 50, a 125, scaleA 10, scaleE 1, so 50 × (1000 + 125) /
  // 1000 = 56.25, floored to 56.
  Int128 scaleA = 1, scaleE = 1;
  for (int i = 0; i < da; ++i) scaleA *= 10;
  for (int i = 0; i < de; ++i) scaleE *= 10;
  // equity × (100 + A) / 100 = (e / scaleE) × (100·scaleA + a) / scaleA / 100
  return static_cast<double>(FloorDivide(e * (100 * scaleA + a), 100 * scaleE * scaleA));
}

ScoreSheet ComputeScore(common::Database& db, const rules::分数规则& weights, const ScoreInputs& inputs) {
  ScoreSheet s;
  s.company = inputs.company;
  s.equity = common::LeadingNumber(inputs.equity);
  s.sheet = statements::StatementTable(kScoreRows, 4);
  auto& g = s.sheet;
  const QStringList header = {QStringLiteral("项目"), QStringLiteral("计算方法"), QStringLiteral("数量"),
                              QStringLiteral("最终值")};
  for (int c = 0; c < 4; ++c) g.setText(0, c, header[c]);
  auto weight = [&](int row) { return (weights.*kRows[row - 1].weight).number(); };
  for (int r = 1; r <= 27; ++r) {
    g.setText(r, 0, QString::fromUtf8(kRows[r - 1].item));
    g.setText(r, 1, (weights.*kRows[r - 1].weight).text());
  }
  // Only the three deduction rows get a unit appended to their weight text.
  g.setText(25, 1, g.text(25, 1) + QStringLiteral("/10M"));
  g.setText(26, 1, g.text(26, 1) + QStringLiteral("/次"));
  g.setText(27, 1, g.text(27, 1) + QStringLiteral("/分钟"));
  g.setText(28, 0, QStringLiteral("加分合计（A值）"));
  g.setText(29, 0, QStringLiteral("扣分合计"));
  // A counted row shows the count in 数量 and weight × count in 最终值, e.g. 2 bought large factories
  // at weight 5 give 10; an earned row shows only the weight or 0.
  auto counted = [&](int row, double count) {
    g.setNumber(row, 2, count);
    g.setNumber(row, 3, weight(row) * count);
  };
  auto earned = [&](int row, bool yes) { g.setNumber(row, 3, yes ? weight(row) : 0); };

  // Bought factories by type.
  double factories[3] = {0, 0, 0};
  const QString factoryTypes[3] = {QStringLiteral("大厂房"), QStringLiteral("中厂房"), QStringLiteral("小厂房")};
  // One row per bought factory type with its count; types other than the three listed are ignored,
  // and a type with no row keeps 0.
  for (const auto& row :
       db.query(QStringLiteral("select 厂房类型, count(*) from 记录厂房 where 公司 = ? and 厂房方式 = '购买' "
                               "group by 厂房类型"),
                {inputs.company}))
    for (int k = 0; k < 3; ++k)
      if (row.value(0) == factoryTypes[k]) factories[k] = common::LeadingNumber(row.value(1));
  for (int k = 0; k < 3; ++k) counted(1 + k, factories[k]);

  // Built lines by type.
  double lines[4] = {0, 0, 0, 0};
  const QString lineTypes[4] = {QStringLiteral("手工"), QStringLiteral("半自动"), QStringLiteral("全自动"),
                                QStringLiteral("柔性")};
  // One database row per line, counted by type; unlisted types are ignored.
  for (const auto& row : db.query(QStringLiteral("select 类型 from 生产线类型 where 公司 = ?"), {inputs.company}))
    for (int k = 0; k < 4; ++k)
      if (row.value(0) == lineTypes[k]) ++lines[k];
  for (int k = 0; k < 4; ++k) counted(4 + k, lines[k]);

  // Developments: markets (rows 8..12), certificates (13, 14), products (15..19).
  const auto dev =
      db.query(QStringLiteral("select 本地市场, 区域市场, 国内市场, 亚洲市场, 国际市场, ISO9000, ISO14000, "
                              "P1, P2, P3, P4, P5 from 记录研发 where 公司 = ? order by 序号 limit 1"),
               {inputs.company});
  // Only the company's first 记录研发 row by 序号 is read; its columns k = 0..11 map to sheet rows 8 +
  // k, and a cell earns only when it is exactly "1". With no row, nothing is earned.
  for (int k = 0; k < 12; ++k) earned(8 + k, !dev.isEmpty() && dev.front().value(k) == QLatin1String("1"));

  // Market leadership of the end year: the leader cell must be the code itself.
  for (int k = 0; k < 5; ++k) earned(20 + k, inputs.leaders.value(k) == inputs.company && !inputs.company.isEmpty());

  // High-interest loans, repaid ones included.
  double usury = 0;
  for (const auto& row :
       db.query(QStringLiteral("select 数量 from 贷款融资 where 公司 = ? and 贷款类型 = '高利贷'"), {inputs.company}))
    usury += common::LeadingNumber(row.value(0));
  g.setNumber(25, 2, usury);
  // The loan sum is floored before dividing by ten, so 25.7 at weight 2 gives 2 × 25 / 10 = 5.
  g.setNumber(25, 3, weight(25) * std::floor(usury) / 10);

  // Penalty points of every year.
  double wrong = 0, late = 0, lateAds = 0;
  // Any item here that is neither 报表错误 nor 报表超时 is 广告超时, so the else branch collects it.
  for (const auto& row : db.query(QStringLiteral("select 超时项目, 分数 from 记录罚分 where 公司 = ? "
                                                 "and 超时项目 in ('报表错误', '广告超时', '报表超时')"),
                                  {inputs.company})) {
    const double points = common::LeadingNumber(row.value(1));
    if (row.value(0) == QStringLiteral("报表错误"))
      wrong += points;
    else if (row.value(0) == QStringLiteral("报表超时"))
      late += points;
    else
      lateAds += points;
  }
  // The stored points are already weighted: 最终值 shows them as they are and 数量 divides back by the
  // weight, e.g. 6 points at weight 2 give 3; with a zero weight 数量 stays unset.
  if (weight(26) != 0) g.setNumber(26, 2, wrong / weight(26));
  g.setNumber(26, 3, wrong);
  if (weight(27) != 0) g.setNumber(27, 2, late / weight(27));
  g.setNumber(27, 3, late);

  // A from the bonus rows, whose zeros then show empty.
  for (int r = 1; r <= 24; ++r) {
    // Each row's value is read before its zero texts are cleared in the same pass; rows 25..27
    // keep their zeros because the loop stops at 24.
    s.A += g.number(r, 3);
    for (int c = 2; c <= 3; ++c)
      if (g.text(r, c) == QLatin1String("0")) g.setText(r, c, QString());
  }
  // 扣分 includes the late-advertising points, which have no row of their own.
  s.deduction = g.number(25, 3) + wrong + late + lateAds;
  g.setNumber(28, 3, s.A);
  g.setNumber(29, 3, s.deduction);

  // Worked: equity 50, A 20 and 扣分 3 give floor(50 × 120 / 100) − 3 = 57.
  s.total = RaisedEquity(s.equity, s.A) - s.deduction;
  s.totalText = common::FormatNumber(s.total);
  // The formula text shows the unrounded form, without the floor that total applies.
  s.formula = common::FormatNumber(s.equity) + QStringLiteral(" * (1 + ") + common::FormatNumber(s.A) +
              QStringLiteral(" / 100) - ") + common::FormatNumber(s.deduction);
  return s;
}

}  // namespace scoring
