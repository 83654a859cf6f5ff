#pragma once
// The five-force indicator table of one year: fifteen ratios in four groups for every company, from
// its stored income statement and balance sheet of the year and of the year before, with the mean
// of the companies.
#include <QStringList>

#include "statements/StatementTable.h"

namespace common {
class Database;
struct ProgramContext;
}  // namespace common

namespace scoring {

inline constexpr int kFiveForceRows = 15;

// The fifteen cells of one company, each "0.0%" or "": empty where the divisor is 0, where the
// statement the ratio needs is missing (rows 7, 12..15) and where the value is below 0.
QStringList FiveForceOfCompany(common::Database& db, const QString& company, int year);

// 16 rows x (n + 3) columns as the grid shows them: row 0 "总指标", "二级指标", "平均水平", "U1".."Un";
// column 0 the group, 1 the indicator, 2 the mean of the non-empty company cells (as shown).
statements::StatementTable FiveForceTable(common::ProgramContext& ctx, int year);

}  // namespace scoring
