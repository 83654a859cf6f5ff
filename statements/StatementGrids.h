#pragma once
// The three statement grids every statement window of both programs shows (expense detail Grid1,
// income statement Grid2, balance sheet Grid3): their layouts, the copying of statement cells into
// and out of them, and the save routines that append the statement a grid shows as the current
// company's statement of the current year.
//
// A statement save runs: DeleteYearStatements (the statement entry's own), SaveExpenseStatement,
// SaveIncomeStatement, SaveBalanceSheet, UpdateCompanyEquity, in this order and in one transaction
// of the caller. The save routines neither delete nor look for an existing row: each call appends.
#include "common/ProgramContext.h"
#include "platform/Grid.h"
#include "statements/StatementTable.h"

namespace statements {

// Clear the grid (texts and formats), then set size, captions, widths, heights, alignments and colours:
// expense detail 11 x 2, income statement 13 x 3, balance sheet 14 x 6, one fixed row each.
void LayoutExpenseStatement(platform::Grid& grid);
void LayoutIncomeStatement(platform::Grid& grid);
void LayoutBalanceSheet(platform::Grid& grid);

// The statement as the grid shows it, every cell (captions included).
StatementTable CellsOfGrid(const platform::Grid& grid);
// Writes the value cells of a statement into a laid-out grid: every cell below the caption row
// outside the label columns (column 0; and column 3 of the balance sheet).
void ShowValueCells(const StatementTable& cells, platform::Grid& grid);

// Append one row to T综合费用明细表, T利润表 or T资产负债表 for ctx.CurrentCompany and the year of
// ctx.CurrentTime, with the cell texts unchanged: expense column 1 rows 1..10; income column 2 rows
// 1..12; balance column 2 then column 5 of rows 2..6 and 9..11.
void SaveExpenseStatement(common::ProgramContext& ctx, const StatementTable& expense);
void SaveIncomeStatement(common::ProgramContext& ctx, const StatementTable& income);
void SaveBalanceSheet(common::ProgramContext& ctx, const StatementTable& balance);
void SaveExpenseStatement(common::ProgramContext& ctx, const platform::Grid& Grid1);
void SaveIncomeStatement(common::ProgramContext& ctx, const platform::Grid& Grid2);
void SaveBalanceSheet(common::ProgramContext& ctx, const platform::Grid& Grid3);

// 公司信息.当前权益 of ctx.CurrentCompany := 股东资本 + 利润留存 + 年度净利 of its balance sheet of
// the year of ctx.CurrentTime (the first such row). Without that row the equity is left unchanged.
void UpdateCompanyEquity(common::ProgramContext& ctx);

}  // namespace statements
