#pragma once
// The final score of one company: its latest shown equity raised by the bonus percentage A and
// lowered by the deduction points, with the 29-row sheet that shows how it is made up.
//   total = floor(equity × (100 + A) / 100) − 扣分, computed exactly (100 and A = 15 give 115).
#include <QString>
#include <QStringList>

#include "statements/StatementTable.h"

namespace common {
class Database;
}
namespace rules {
class 分数规则;
}

namespace scoring {

// What the score is computed from: the company, its latest shown equity (text, read by the
// leading-number conversion), the year of that equity, and the five leader cells of that year
// (本地, 区域, 国内, 亚洲, 国际) as the results board shows them.
struct ScoreInputs {
  QString company;
  QString equity;
  int endYear = 0;
  QStringList leaders;
};

struct ScoreSheet {
  QString company;
  // 30 rows x 4 columns as the sheet shows them: row 0 "项目", "计算方法", "数量", "最终值";
  // rows 1..24 the bonus items, 25..27 the deductions, 28 A, 29 扣分.
  statements::StatementTable sheet;
  double equity = 0;
  double A = 0;
  double deduction = 0;
  double total = 0;
  QString totalText;  // the total, general number format
  QString formula;    // e.g. "50 * (1 + 20 / 100) - 3"
};

inline constexpr int kScoreRows = 30;
inline constexpr int kFirstDeductionRow = 25;

ScoreSheet ComputeScore(common::Database& db, const rules::分数规则& weights, const ScoreInputs& inputs);

// floor(equity × (100 + A) / 100) in exact decimal arithmetic for the values' general number texts.
double RaisedEquity(double equity, double A);

}  // namespace scoring
