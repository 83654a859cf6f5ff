/*
 * Loads, recalculates, checks and stores the team's three statements for the current year.
 * LoadStatementEntry copies company, year, lock and feature switch from the context, reads the
 * stored rows and recalculates. SaveStatementEntry recalculates, checks every stored cell, then
 * inside one transaction rechecks the lock and replaces the year's rows. StoredCells is the single
 * map from sheet cells to table fields, used for both the number check and the item names in
 * refusals.
 */
#include "team/seat/StatementEntry.h"

#include "common/Numbers.h"
#include "common/Schema.h"
#include "common/TimeCounter.h"
#include "statements/AutoStatements.h"
#include "statements/StatementFlags.h"
#include "statements/StatementSaves.h"

namespace team {

using statements::kBalanceItemRows;
using statements::StatementTable;

namespace {

const QString kExpenseTable = QStringLiteral("T综合费用明细表");
const QString kIncomeTable = QStringLiteral("T利润表");
const QString kBalanceTable = QStringLiteral("T资产负债表");

// The company's one stored row of a statement table for the year; none when there is not exactly one.
common::TextRows OnlyRow(common::Database& db, const QString& table, const QString& company, const QString& year) {
  const common::TextRows rows =
      db.query(QStringLiteral("select * from %1 where 公司名称=? and 经营年度=?").arg(table), {company, year});
  // No row and duplicate rows are both treated as nothing stored, so the form's cells keep their
  // prior values.
  return rows.size() == 1 ? rows : common::TextRows{};
}

// A stored cell: the sheet, the cell and the table field it is kept in.
struct StoredCell {
  Sheet sheet;
  int row;
  int col;
  int field;
};

QVector<StoredCell> StoredCells() {
  QVector<StoredCell> cells;
  // There are 38 stored cells. Expense row r, column 1 goes to field r+1, so row 1 is field 2.
  // Income row r, column 2 goes to field r+1. On the balance sheet, the eight item rows of column
  // 2 go to fields 2 to 9 and those of column 5 to fields 10 to 17.
  for (int r = 1; r <= 10; ++r) cells.push_back({Sheet::Expense, r, 1, r + 1});
  for (int r = 1; r <= 12; ++r) cells.push_back({Sheet::Income, r, 2, r + 1});
  for (int i = 0; i < 8; ++i) cells.push_back({Sheet::Balance, kBalanceItemRows[i], 2, 2 + i});
  for (int i = 0; i < 8; ++i) cells.push_back({Sheet::Balance, kBalanceItemRows[i], 5, 10 + i});
  return cells;
}

const QString& SheetName(Sheet sheet) {
  static const QString kNames[] = {QStringLiteral("综合费用表"), QStringLiteral("利润表"),
                                   QStringLiteral("资产负债表")};
  // The indices follow the Sheet order: Expense, Income, Balance.
  return kNames[static_cast<int>(sheet)];
}

const QString& SheetTable(Sheet sheet) {
  static const QString* kTables[] = {&kExpenseTable, &kIncomeTable, &kBalanceTable};
  return *kTables[static_cast<int>(sheet)];
}

// The item of a stored cell as the statement table names it.
QString ItemName(const StoredCell& cell) {
  const common::Table* table = common::Schema::game().table(SheetTable(cell.sheet));
  // A field outside the table's columns yields an empty item name in the refusal.
  return table && cell.field < table->columns.size() ? table->columns[cell.field].name : QString();
}

}  // namespace

StatementTable& StatementEntryForm::sheet(Sheet s) {
  // Any value other than Expense or Income picks the balance sheet.
  return s == Sheet::Expense ? expense : s == Sheet::Income ? income : balance;
}

const StatementTable& StatementEntryForm::sheet(Sheet s) const {
  return s == Sheet::Expense ? expense : s == Sheet::Income ? income : balance;
}

StatementEntryForm LoadStatementEntry(common::ProgramContext& ctx) {
  common::Database& db = ctx.db();
  StatementEntryForm form;
  form.company = ctx.CurrentCompany;
  form.year = QString::number(common::YearOfTime(ctx.CurrentTime));
  form.locked = statements::IsReportDone(ctx, ctx.CurrentCompany);
  form.forcedSubmissionShown =
      db.scalar(QStringLiteral("select 强行提交 from 规则库_功能可视化")) == QStringLiteral("1");
  LoadStoredStatements(db, form);
  RecalculateEntry(form);
  return form;
}

void LoadStoredStatements(common::Database& db, StatementEntryForm& form) {
  // The year text is converted to a number, so year 3 gives "2" here.
  const QString lastYear = QString::number(form.year.toLongLong() - 1);
  const common::TextRows expense = OnlyRow(db, kExpenseTable, form.company, form.year);
  // Only this year's expense statement is loaded; last year's is never read.
  if (!expense.isEmpty())
    for (int r = 1; r <= 10; ++r) form.expense.setText(r, 1, expense.front().value(r + 1));
  // Income: this year into column 2, last year into column 1.
  for (const auto& [year, col] : {std::pair{form.year, 2}, std::pair{lastYear, 1}}) {
    const common::TextRows income = OnlyRow(db, kIncomeTable, form.company, year);
    if (!income.isEmpty())
      for (int r = 1; r <= 12; ++r) form.income.setText(r, col, income.front().value(r + 1));
  }
  // Balance: this year into the closing columns 2 and 5, last year into the opening columns 1 and 4.
  for (const auto& [year, col] : {std::pair{form.year, 2}, std::pair{lastYear, 1}}) {
    const common::TextRows balance = OnlyRow(db, kBalanceTable, form.company, year);
    if (balance.isEmpty()) continue;
    for (int i = 0; i < 8; ++i) {
      // For this year, col is 2 and col + 3 is 5; for last year, col is 1 and col + 3 is 4. Fields
      // 2 to 9 fill the left column and fields 10 to 17 the right one.
      form.balance.setText(kBalanceItemRows[i], col, balance.front().value(2 + i));
      form.balance.setText(kBalanceItemRows[i], col + 3, balance.front().value(10 + i));
    }
  }
}

void RecalculateEntry(StatementEntryForm& form) {
  StatementTable& e = form.expense;
  StatementTable& i = form.income;
  StatementTable& b = form.balance;

  // The expense total is computed first because the pretax profit uses it.
  statements::RecalculateExpenseTotal(e);
  statements::RecalculatePretaxProfit(i, e);
  // This year's row 12 is row 10 less row 11; for example, 500 and 125 give 375.
  i.setNumber(12, 2, i.number(10, 2) - i.number(11, 2));

  // These cells are copied after the income statement is recalculated, so they pick up fresh
  // values. Row 10 of column 5 is the sum of rows 10 and 11 of last year's column 4.
  b.setText(11, 5, i.text(12, 2));
  b.setText(5, 5, i.text(11, 2));
  b.setNumber(10, 5, b.number(10, 4) + b.number(11, 4));
  // The totals are computed last, over all four number columns, so they include the cells copied
  // just above.
  for (int col : {2, 5, 1, 4}) statements::RecalculateBalanceTotals(b, col);
}

bool IsEnterableCell(Sheet sheet, int row, int col) {
  switch (sheet) {
    case Sheet::Expense:
      return col == 1 && row >= 1 && row <= 10;
    case Sheet::Income:
      return col == 2 && row >= 1 && row <= 12;
    case Sheet::Balance:
      // Row 8 of the balance sheet is not typeable in either column.
      return (col == 2 || col == 5) && row >= 2 && row <= 12 && row != 8;
  }
  return false;
}

QString NormaliseStoredCells(StatementEntryForm& form) {
  const QVector<StoredCell> cells = StoredCells();
  for (const StoredCell& cell : cells) {
    const QString& text = form.sheet(cell.sheet).text(cell.row, cell.col);
    // Every cell is checked before any is rewritten, so a refusal leaves the form exactly as the
    // recalculation left it.
    if (!text.trimmed().isEmpty() && !common::ParseNumber(text))
      return QStringLiteral("%1“%2”填写的“%3”不是数字，请更正后重试").arg(SheetName(cell.sheet), ItemName(cell), text);
  }
  for (const StoredCell& cell : cells) {
    StatementTable& t = form.sheet(cell.sheet);
    // The first loop has already passed, so only blank cells fail to parse here, and they become
    // 0.
    t.setNumber(cell.row, cell.col, common::ParseNumber(t.text(cell.row, cell.col)).value_or(0));
  }
  return {};
}

QString EntryLockedNow(common::ProgramContext& ctx) {
  return statements::IsReportDone(ctx, ctx.CurrentCompany) ? kEntryLocked : QString();
}

void DeleteYearStatements(common::Database& db, const QString& company, const QString& year) {
  for (const QString* table : {&kExpenseTable, &kIncomeTable, &kBalanceTable})
    db.execute(QStringLiteral("delete from %1 where 公司名称=? and 经营年度=?").arg(*table), {company, year});
}

void ReplaceYearStatements(common::ProgramContext& ctx, const StatementEntryForm& form) {
  // The year's rows are deleted before saving, so each table is left with the single row that
  // OnlyRow needs when reading.
  DeleteYearStatements(ctx.db(), form.company, form.year);
  statements::SaveExpenseStatement(ctx, form.expense);
  statements::SaveIncomeStatement(ctx, form.income);
  statements::SaveBalanceSheet(ctx, form.balance);
  statements::UpdateCompanyEquity(ctx);
}

QString SaveStatementEntry(common::ProgramContext& ctx, StatementEntryForm& form) {
  RecalculateEntry(form);
  if (QString refusal = NormaliseStoredCells(form); !refusal.isEmpty()) return refusal;
  // The lock is rechecked inside the transaction, just before writing; a refusal returns before
  // anything has been deleted.
  common::Transaction transaction(ctx.db());
  if (QString refusal = EntryLockedNow(ctx); !refusal.isEmpty()) return refusal;
  ReplaceYearStatements(ctx, form);
  // Only a commit here makes the delete, the three saves and the equity update take effect
  // together.
  transaction.commit();
  return {};
}

}  // namespace team
