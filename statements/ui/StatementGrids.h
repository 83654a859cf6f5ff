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

// Clear the grid (texts and formats), then set size, captions, widths, heights, alignments and colours:
// expense detail 11 x 2, income statement 13 x 3, balance sheet 14 x 6, one fixed row each.
void LayoutExpenseStatement(platform::Grid& grid);
void LayoutIncomeStatement(platform::Grid& grid);
void LayoutBalanceSheet(platform::Grid& grid);

// The statement as the grid shows it, every cell (captions included).
StatementTable CellsOfGrid(const platform::Grid& grid);
// The tabbed control "SSTab1" of a statement window at the rectangle (twips) with its three grids
// Grid1 "综合费用表", Grid2 "利润表", Grid3 "资产负债表".
QTabWidget* StatementTabs(QWidget* window, const QRect& twips, platform::Grid** grid1, platform::Grid** grid2,
                          platform::Grid** grid3);

// Keeps the cursor of a balance-sheet grid in its closing columns: a current cell in column 0 or 1
// moves to column 2, one in column 3 or 4 to column 5.
void KeepInClosingColumns(platform::Grid& grid, int row, int col);
// Writes the value cells of a statement into a laid-out grid: every cell below the caption row
// outside the label columns (column 0; and column 3 of the balance sheet).
void ShowValueCells(const StatementTable& cells, platform::Grid& grid);

}  // namespace statements
