#pragma once
// The three statement grids every statement window of both programs shows (expense detail Grid1,
// income statement Grid2, balance sheet Grid3): their layouts and the copying of statement cells
// into and out of them. Saving what a grid shows: CellsOfGrid, then the routines of
// statements/StatementSaves.h.
#include <QRect>

#include "platform/ui/Grid.h"
#include "statements/StatementTable.h"

class QTabWidget;

namespace statements {

// The tab control SSTab1 of a statement window, placed at `at` (pixels), with the tabs "综合费用表",
// "利润表" and "资产负债表" holding the grids Grid1, Grid2 and Grid3.
struct StatementTabs {
  QTabWidget* SSTab1;
  platform::Grid* Grid1;
  platform::Grid* Grid2;
  platform::Grid* Grid3;
};
StatementTabs AddStatementTabs(QWidget* parent, const QRect& at);

// Clear the grid (texts and formats), then set size, captions, widths, heights, alignments and colours:
// expense detail 11 x 2, income statement 13 x 3, balance sheet 14 x 6, one fixed row each.
void LayoutExpenseStatement(platform::Grid& grid);
void LayoutIncomeStatement(platform::Grid& grid);
void LayoutBalanceSheet(platform::Grid& grid);

// The statement as the grid shows it, every cell (captions included).
StatementTable CellsOfGrid(const platform::Grid& grid);
// Keeps the cursor of a balance-sheet grid in its closing columns: a current cell in column 0 or 1
// moves to column 2, one in column 3 or 4 to column 5.
void KeepInClosingColumns(platform::Grid& grid, int row, int col);
// Writes the value cells of a statement into a laid-out grid: every cell below the caption row
// outside the label columns (column 0; and column 3 of the balance sheet).
void ShowValueCells(const StatementTable& cells, platform::Grid& grid);

}  // namespace statements
