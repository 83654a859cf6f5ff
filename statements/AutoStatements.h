#pragma once
// The automatic statements: one company's expense detail, income statement and balance sheet of one
// game year computed from the game records. This is the calculator of the system: the company's
// current equity and whether its balance sheet balances come from here, for the operation log, the
// boards, the step engine, the instructor's company list and the statement entry. The window
// ReportAuto only shows what ComputeAutoStatements returns; nothing here touches a widget, and
// nothing here writes to the database.
#include <QString>
#include <cstdint>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "statements/StatementTable.h"

namespace statements {

// The three statements as their grids show them (the layouts' captions left empty: the value
// cells only). Rows and columns as in the statement grids:
//   expense  (Grid1): rows 1..9 the items, row 10 the total, column 1;
//   income   (Grid2): rows 1..12, column 1 last year (上年数), column 2 this year (本年数);
//   balance  (Grid3): rows 2..6 and 9..11 items, 7 and 12 subtotals, 13 totals; columns 1 and 2 the
//                     assets' opening and closing figures, 4 and 5 those of the other side.
struct AutoStatements {
  QString company;   // ViewCompany
  QString time;      // ViewTime, the company's quarter counter
  QString step;      // ViewStep, the company's business step
  int64_t year = 0;  // YearOfTime(time)
  StatementTable expense = ExpenseTable();
  StatementTable income = IncomeTable();
  StatementTable balance = BalanceTable();

  // company + "公司第" + year + "年自动财务报表"
  QString title() const;
  // 所有者权益合计, 期末数 (cell (12, 5) of the balance sheet).
  const QString& currentEquity() const { return balance.text(12, 5); }
  // 资产合计 and 负债和权益合计, 期末数 (cells (13, 2) and (13, 5)).
  const QString& totalAssets() const { return balance.text(13, 2); }
  const QString& totalLiabilitiesAndEquity() const { return balance.text(13, 5); }
  // The two closing totals are equal as numbers, without tolerance.
  bool balances() const;
};

// The calculator: loads, recalculates and clears the heading rows, as the window does when it
// loads. A failing statement raises common::DbError; a tax outside 16 bits is refused the same way.
AutoStatements ComputeAutoStatements(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& company,
                                     const QString& time, const QString& step);
// The same for ctx.ViewCompany, ctx.ViewTime and ctx.ViewStep, as the callers set them.
AutoStatements ComputeAutoStatements(common::ProgramContext& ctx, const rules::RuleBook& book);

// The window's three routines on a set of statements whose company, time, step and year are set.
// 各表数据自动装载: fills the input cells from the getters and the stored statements of last year.
void LoadAutoStatementData(common::Database& db, const rules::RuleBook& book, AutoStatements& s);
// 表格重算: recomputes every derived cell (totals, profit lines, income tax, closing tax payable,
// retained profit and net profit of the year) and writes "0" into the empty value cells. A second
// run on unchanged cells changes nothing.
void RecalculateAutoStatements(common::ProgramContext& ctx, AutoStatements& s);
// 去除零功能: empties the cells of the heading rows 1 and 8 of the balance sheet that hold "0".
void ClearHeadingZeros(AutoStatements& s);

// The arithmetic every recalculation of this year's statements shares (the automatic statements and
// the team's typed ones; a cell without a number counts 0):
// 合计 (row 10) of the expense detail from rows 1..9;
void RecalculateExpenseTotal(StatementTable& expense);
// the income statement's 综合费用 (row 4, the expense total) and the profits before tax of 本年数:
// 毛利 (3), 折旧前利润 (5), 支付利息前利润 (7), 税前利润 (10); 净利润 follows the income tax;
void RecalculatePretaxProfit(StatementTable& income, const StatementTable& expense);
// 流动资产合计 (7), 固定资产合计 (12) and 资产合计 (13), or the other side's, of one balance-sheet column.
void RecalculateBalanceTotals(StatementTable& balance, int col);

// The two closing totals for ctx.ViewCompany, ViewTime and ViewStep (the operation log's question).
common::ClosingTotals AutoStatementTotals(common::ProgramContext& ctx, const rules::RuleBook& book);

// Makes the calculator the context's AutoStatementTotals, with the program's rule objects (which
// must outlive the context's use of it). Each program does this once at start-up.
void InstallAutoStatementCalculator(common::ProgramContext& ctx, const rules::RuleBook& book);

}  // namespace statements
