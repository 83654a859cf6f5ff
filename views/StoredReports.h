#pragma once
// The stored statements shown as saved: the three statements of one company and year beside those
// of the year before (the past-statements window), and one statement of one company and year as a
// column of the comparison grids (all companies of a year, all years of a company). Only the
// balance-sheet subtotals, which the table does not store, are computed.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "statements/AutoStatements.h"

namespace common {
class Database;
}

namespace views {

// The three statements of `company` in the year of the quarter counter `time` (year y) in the
// cells of the statement windows: the expense detail of y (first stored row), the income statement
// of y ("本年数") and y − 1 ("上年数"), the balance sheet of y (期末数) and y − 1 (期初数), each of
// these four only when exactly one row is stored, with the subtotal rows 7, 12 and 13 of every
// filled balance-sheet column. Stored texts are shown as stored.
statements::AutoStatements LoadStoredStatements(common::Database& db, const QString& company, const QString& time);

// The statements of the comparison grids, by the names their option buttons carry.
enum class Statement { Balance, Income, Expense };
Statement StatementOfName(const QString& name);  // "资产负债表", "利润表", anything else the expense statement
QString StatementName(Statement statement);
QString StatementTable(Statement statement);  // "T资产负债表", "T利润表", "T综合费用明细表"

// How a row of a comparison grid is marked.
enum class RowStyle { Plain, Heading, Subtotal, Total };
struct ComparisonRow {
  QString label;  // column 0, with its leading blanks
  RowStyle style = RowStyle::Plain;
};
// Rows 1.. of a comparison grid (27, 13 or 11 rows with the header row 0 "项目名称").
const QVector<ComparisonRow>& ComparisonRows(Statement statement);

// One data column: the texts of rows 0..rows−1 (row 0 left empty) for the company's statement of
// the year, from the first stored row; a text exactly "0" shows empty. No stored row: all empty.
QStringList ComparisonColumn(common::Database& db, Statement statement, const QString& company, int year);

// The year columns of the all-years grid: "第0年" .. "第9年".
inline constexpr int kYearColumns = 10;

}  // namespace views
