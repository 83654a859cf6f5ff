#pragma once
// The cells of one statement as its grid shows them, without a widget: (row, column) from 0, row 0
// the caption row, every cell a text. The calculator fills these, the statement windows show them
// and the save routines store them, so logic and tests never need a grid.
#include <QString>
#include <vector>

namespace statements {

class StatementTable {
 public:
  StatementTable() = default;
  StatementTable(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols)) {}

  int rows() const { return rows_; }
  int cols() const { return cols_; }

  // "" outside the table; setting a cell outside does nothing.
  const QString& text(int row, int col) const;
  void setText(int row, int col, const QString& text);
  // The cell read by the leading-number conversion ("" and text without a number are 0).
  double number(int row, int col) const;
  // The value written in the general number format.
  void setNumber(int row, int col, double value);

  friend bool operator==(const StatementTable& a, const StatementTable& b) {
    return a.rows_ == b.rows_ && a.cols_ == b.cols_ && a.cells_ == b.cells_;
  }

 private:
  bool inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
  int rows_ = 0;
  int cols_ = 0;
  std::vector<QString> cells_;
};

// Empty tables of the three statement layouts: expense detail 11 x 2, income statement 13 x 3,
// balance sheet 14 x 6.
StatementTable ExpenseTable();
StatementTable IncomeTable();
StatementTable BalanceTable();

// The balance-sheet rows that hold stored items, in the order of T资产负债表: rows 2..6 and 9..11,
// column 1/2 (assets) for positions 2..9 and column 4/5 (liabilities and equity) for 10..17.
inline constexpr int kBalanceItemRows[8] = {2, 3, 4, 5, 6, 9, 10, 11};

}  // namespace statements
