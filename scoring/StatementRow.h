#pragma once
// One stored statement of one company and year, as the analyses read it: the whole row by column
// position (0 公司名称, 1 经营年度, items from 2 on), used only when exactly one row matches.
#include <QStringList>
#include <optional>

#include "statements/StoredStatements.h"

namespace scoring {

using statements::ExactlyOneStatementRow;
using statements::StoredStatementYears;

// The item at a position read by the leading-number conversion; 0 for a missing row or position.
double Item(const std::optional<QStringList>& row, int position);

// The sum of the items at positions from..to (inclusive).
double ItemSum(const std::optional<QStringList>& row, int from, int to);

}  // namespace scoring
