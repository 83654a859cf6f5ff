#pragma once
// The manual cash-ledger sheet of one company and game year, built from its journal (日志): 34
// rows of the hand-kept procedure down, the four quarters across; each cell the cash the journal
// booked for the row's kinds of business (业务类型) in that quarter, with the quarter's opening
// balance, income, expense and closing reconciliation worked out. Also the entries behind a cell
// and the journal's export text.
#include <QString>
#include <QStringList>
#include <QVector>

namespace common {
class Database;
}

namespace views {

inline constexpr int kLedgerRows = 34;  // rows 1..34

// The labels of rows 1..34 (index 0 empty).
const QStringList& LedgerRowLabels();
// The 业务类型 values whose entries make up a cell of the row; empty for the rows without a group
// (1, 3, 8, 30, 31, 32, 34).
const QStringList& LedgerRowGroup(int row);
// The cells that never apply (grey on the sheet): rows 1..7 of quarters 2..4, rows 24, 25, 33 and
// 34 of quarters 1..3.
bool IsLedgerGreyCell(int row, int quarter);

struct LedgerCell {
  enum class Colour { None, Income, Expense };  // blue for "收", red for "付": the last entry read
  QString text;                                 // "", a number, or "√"
  Colour colour = Colour::None;
  bool hasEntries = false;  // the group had an entry in the quarter (shown bold)
};

struct LedgerSheet {
  // cells[row][quarter − 1], rows 1..34 (row 0 unused).
  LedgerCell cells[kLedgerRows + 1][4];
  const LedgerCell& at(int row, int quarter) const { return cells[row][quarter - 1]; }
};

// The sheet of the company's year (1..9). Opening cash of quarter 1 from 现金 of the balance sheet
// stored for the year before (0 without one).
LedgerSheet BuildLedgerSheet(common::Database& db, const QString& company, int year);

// The journal entries behind one cell: per entry its running number, 摘要, and TC under 收入 ("收")
// or 支出 ("付"), as stored; the sums of both columns. The entries are those of the cell's own
// quarter: the maintenance cell of 4季 sums every quarter's 支付维护费, its detail lists quarter 4's.
struct LedgerDetail {
  QVector<QStringList> rows;  // "n", 摘要, 收入, 支出
  QString incomeTotal = QStringLiteral("0");
  QString expenseTotal = QStringLiteral("0");
};
LedgerDetail LoadLedgerDetail(common::Database& db, const QString& company, int year, int row, int quarter);

// The export text of the company's whole journal: every year, the entries that carry cash or a
// quantity (TC > 0 or 数量 > 0), in booking order.
QString LedgerExportText(common::Database& db, const QString& company);

}  // namespace views
