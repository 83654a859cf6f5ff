#pragma once
// Where a company's sales go: its cost items as fractions of 销售收入, from the stored income
// statement and expense detail of a year (0 for every share when 销售收入 is 0 or missing).
#include <array>

#include "scoring/ChartData.h"

namespace common {
class Database;
struct ProgramContext;
}  // namespace common

namespace scoring {

// 直接成本, 广告, 经营费 (维修费 + 租金 + 转产费 + 其他), 管理费, 折旧, 利息 (财务支出(+)/收入(-)).
std::array<double, 6> CostShares(common::Database& db, const QString& company, int year);

// All companies of one year: rows U1..Un, the six series above (legend at the bottom).
ChartData CostStructure(common::ProgramContext& ctx, int year);

// One company over the game years: rows 第1年..第N年, five series without 管理费 (the third labelled
// 经营费用), value labels "0.0%" above the bars.
ChartData CostStructureChange(common::ProgramContext& ctx, const QString& company);

}  // namespace scoring
