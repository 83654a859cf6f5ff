#pragma once
// The team's own statements of the year as it types them in ReportInsert: the three statements in
// the shape of the statement grids, what the window loads on opening, which cells may be typed, the
// recalculation of the derived cells, and the interim save. The submissions are in
// StatementSubmission.h.
//
// Every routine that stores or checks the statements recalculates them first, so a stored sheet
// never holds a total the window had not recalculated yet.
#include <QString>

#include "common/ProgramContext.h"
#include "statements/StatementTable.h"

namespace team {

// The three statements of the window, in the order of its tabs.
enum class Sheet { Expense, Income, Balance };

struct StatementEntryForm {
  QString company;  // CurrentCompany
  QString year;     // YearOfTime(CurrentTime) as text: every read, delete and penalty uses it
  // The statements are submitted, or the instructor's working year is another: nothing may change.
  bool locked = false;
  // The feature switch 强行提交 is "1".
  bool forcedSubmissionShown = false;
  statements::StatementTable expense = statements::ExpenseTable();
  statements::StatementTable income = statements::IncomeTable();
  statements::StatementTable balance = statements::BalanceTable();

  statements::StatementTable& sheet(Sheet s);
  const statements::StatementTable& sheet(Sheet s) const;
};

inline const QString kEntryLocked = QStringLiteral("报表提交完毕,不能再修改报表的任何数据！");
inline const QString kEntrySaved = QStringLiteral("报表保存完毕!");

// The window's opening: whether it is locked (IsReportDone), the year, the feature switch, and the
// stored statements of the year and of the year before (各表数据装载), recalculated.
StatementEntryForm LoadStatementEntry(common::ProgramContext& ctx);

// 各表数据装载: this year's stored statements into the typed columns (expense column 1, income
// column 2, balance columns 2 and 5) and last year's into the income statement's column 1 and the
// balance sheet's columns 1 and 4. A statement used only when exactly one row is stored; otherwise
// its cells stay as they are.
void LoadStoredStatements(common::Database& db, StatementEntryForm& form);

// 表格重算: every derived cell from the cells as they stand (a text without a number counts 0):
// 合计; 毛利, 综合费用 (the expense total), 折旧前利润, 支付利息前利润, 税前利润, 净利润; on the
// balance sheet 应交税费 (the income tax), 年度净利 (the net profit), 利润留存 (last year's 利润留存
// plus last year's 年度净利) and the subtotals and totals of the four number columns.
void RecalculateEntry(StatementEntryForm& form);

// Whether a person may type into the cell of an open window: the expense amounts (rows 1..10), this
// year's income lines (column 2, rows 1..12), the closing balance-sheet cells (columns 2 and 5,
// rows 2..7 and 9..12). A derived cell typed into is overwritten by the next recalculation.
bool IsEnterableCell(Sheet sheet, int row, int col);

// The cells that are stored, after a recalculation, must each be a number (an empty cell is 0).
// Answers "" or the refusal naming the first cell that is not. Stored numbers are written in the
// general number format, so the form is brought to that format where it passes.
QString NormaliseStoredCells(StatementEntryForm& form);

// Whether the statements may still be changed now (the window's lock, asked again at the moment of
// writing: the instructor may have advanced the year while the window was open). "" or kEntryLocked.
QString EntryLockedNow(common::ProgramContext& ctx);

// DeleteYearStatements: the company's rows of that year in the three statement tables.
void DeleteYearStatements(common::Database& db, const QString& company, const QString& year);

// Replaces the year's three stored statements by the form's (the caller's transaction): delete,
// the three statement saves and the company's equity.
void ReplaceYearStatements(common::ProgramContext& ctx, const StatementEntryForm& form);

// 暂时保存: recalculates, checks the stored cells, and in one transaction replaces the year's three
// statements and sets the company's equity. Writes no flag, journal or operation record. Answers ""
// (the caller shows kEntrySaved) or the refusal, having written nothing.
QString SaveStatementEntry(common::ProgramContext& ctx, StatementEntryForm& form);

}  // namespace team
