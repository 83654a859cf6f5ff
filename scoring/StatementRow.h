#pragma once
// One stored statement of one company and year, as the analyses read it: the whole row by column
// position (0 公司名称, 1 经营年度, items from 2 on), used only when exactly one row matches.
#include <QStringList>
#include <optional>

namespace common {
class Database;
}

namespace scoring {

// table: "T利润表", "T资产负债表" or "T综合费用明细表". nullopt when no row or more than one matches.
std::optional<QStringList> ExactlyOneStatementRow(common::Database& db, const QString& table, const QString& company,
                                                  int year);

// The item at a position read by the leading-number conversion; 0 for a missing row or position.
double Item(const std::optional<QStringList>& row, int position);

// The sum of the items at positions from..to (inclusive).
double ItemSum(const std::optional<QStringList>& row, int from, int to);

// The years of the stored income statements (of one company, or of all when company is ""), whole
// numbers in ascending order, each once.
QVector<int> StoredStatementYears(common::Database& db, const QString& company = QString());

}  // namespace scoring
