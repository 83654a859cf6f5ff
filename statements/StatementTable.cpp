/*
 * Implements StatementTable's bounds-checked cell access over a row-major vector, where a cell's
 * index is row × cols + col. Number reads and writes are built on top of the text cells.
 */
#include "statements/StatementTable.h"

#include "common/Numbers.h"

namespace statements {
namespace {
const QString kNone;
}

const QString& StatementTable::text(int row, int col) const {
  // Out-of-range reads return the file-level empty kNone, so the returned reference never dangles.
  return inside(row, col) ? cells_[static_cast<size_t>(row * cols_ + col)] : kNone;
}

void StatementTable::setText(int row, int col, const QString& text) {
  if (inside(row, col)) cells_[static_cast<size_t>(row * cols_ + col)] = text;
}

double StatementTable::number(int row, int col) const { return common::LeadingNumber(text(row, col)); }

void StatementTable::setNumber(int row, int col, double value) { setText(row, col, common::FormatNumber(value)); }

StatementTable ExpenseTable() { return StatementTable(11, 2); }
StatementTable IncomeTable() { return StatementTable(13, 3); }
StatementTable BalanceTable() { return StatementTable(14, 6); }

}  // namespace statements
