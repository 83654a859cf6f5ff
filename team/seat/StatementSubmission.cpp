/*
 * Checks a team's typed financial statements against the automatically computed ones, and can
 * force a submission by copying the computed values in. SubmitStatements recalculates and
 * normalises the form, then inside one transaction checks the entry lock, computes the automatic
 * statements and compares them through CompareWithAutoStatements. It then either writes a penalty
 * row or stores the form through StoreSubmitted. ForceSubmission makes the same lock check, books
 * a positive fee through BookForcedFee, recomputes the automatic statements and stores those in
 * place of the typed values, committing only at the end.
 */
#include "team/seat/StatementSubmission.h"

#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "statements/Getters.h"

namespace team {

using statements::StatementTable;

namespace {

const QString kOperationScreen = QStringLiteral("报表登记");

// The cells compared and copied: (sheet, column, first row, last row).
struct Block {
  Sheet sheet;
  int col;
  int firstRow;
  int lastRow;
};
// Expense rows 0 to 10 of column 1 are compared (11 cells), but the forced copy starts at row 1,
// so row 0 is compared and never overwritten.
constexpr Block kExpenseBlock{Sheet::Expense, 1, 0, 10};
constexpr Block kIncomeBlock{Sheet::Income, 2, 1, 12};
constexpr Block kBalanceBlocks[] = {{Sheet::Balance, 2, 1, 13}, {Sheet::Balance, 5, 1, 13}};

const StatementTable& AutoSheet(const statements::AutoStatements& autos, Sheet sheet) {
  return sheet == Sheet::Expense ? autos.expense : sheet == Sheet::Income ? autos.income : autos.balance;
}

// The differing cells of one statement; the balance sheet's two columns row by row, as compared.
int Compare(const StatementEntryForm& form, const statements::AutoStatements& autos,
            std::initializer_list<Block> blocks, std::vector<EntryCell>& cells) {
  // Rows come from the first block and columns from every block, so the balance cells are pushed
  // as (1,2), (1,5), (2,2), (2,5) and so on. Blocks passed together must share a sheet and a row
  // range.
  const Block& first = *blocks.begin();
  const StatementTable& typed = form.sheet(first.sheet);
  const StatementTable& computed = AutoSheet(autos, first.sheet);
  int count = 0;
  for (int r = first.firstRow; r <= first.lastRow; ++r)
    for (const Block& block : blocks)
      if (typed.number(r, block.col) != computed.number(r, block.col)) {
        cells.push_back({block.sheet, r, block.col});
        ++count;
      }
  // Only this call's count is returned while cells keeps growing, so the three counters in
  // CompareWithAutoStatements add up to cells.size().
  return count;
}

// The year's statements replaced, 财务标志 '1' and the operation record.
void StoreSubmitted(common::ProgramContext& ctx, const StatementEntryForm& form, const QString& summary) {
  // Nothing commits here: the statements, the flag and the record all stand or fall with the
  // caller's transaction.
  ReplaceYearStatements(ctx, form);
  ctx.db().execute(QStringLiteral("update 公司业务标志信息 set 财务标志='1' where 公司名称=?"), {ctx.CurrentCompany});
  common::RecordTeamOperation(ctx, kOperationScreen, 0, summary);
}

void BookForcedFee(common::ProgramContext& ctx, double fee) {
  const QString item = QStringLiteral("强行平账收费");
  common::RecordExpense(ctx, QStringLiteral("其他费用"), fee, item);
  common::UpdateCash(ctx, QStringLiteral("-"), fee);
  common::Database& db = ctx.db();
  // The date is taken from the database's current time, cut to its first 10 characters, rather
  // than from the local clock.
  const QString today = db.scalar(QStringLiteral("select ") + db.dialect().nowText()).left(10);
  common::WriteBusinessLog(ctx, {.业务类型 = QStringLiteral("支付管理费及其他"),
                                 .数量 = fee,
                                 .业务代号 = ctx.CurrentCompany + QStringLiteral("-延迟报表"),
                                 .收付类型 = QStringLiteral("付"),
                                 .摘要 = item,
                                 .TB = QStringLiteral("C"),
                                 .TC = fee,
                                 .TE = today,
                                 .TF = ctx.CurrentStep.left(4)});
}

}  // namespace

StatementDifferences CompareWithAutoStatements(const StatementEntryForm& form,
                                               const statements::AutoStatements& autos) {
  StatementDifferences d;
  d.expense = Compare(form, autos, {kExpenseBlock}, d.cells);
  d.income = Compare(form, autos, {kIncomeBlock}, d.cells);
  d.balance = Compare(form, autos, {kBalanceBlocks[0], kBalanceBlocks[1]}, d.cells);
  return d;
}

SubmissionResult SubmitStatements(common::ProgramContext& ctx, const rules::RuleBook& book, StatementEntryForm& form) {
  SubmissionResult result;
  // This runs before any transaction is opened; a refusal from normalising returns with
  // differences left empty.
  RecalculateEntry(form);
  result.refusal = NormaliseStoredCells(form);
  if (!result.refusal.isEmpty()) return result;

  common::Database& db = ctx.db();
  common::Transaction transaction(db);
  // The lock is checked inside the transaction, and returning here leaves it uncommitted with
  // nothing written.
  result.refusal = EntryLockedNow(ctx);
  if (!result.refusal.isEmpty()) return result;
  const statements::AutoStatements autos =
      statements::ComputeAutoStatements(ctx, book, ctx.CurrentCompany, ctx.CurrentTime, ctx.CurrentStep);
  result.differences = CompareWithAutoStatements(form, autos);
  // Any single differing cell refuses the submission. One penalty row is written whatever the
  // count, and the statements are not stored.
  if (result.differences.total() > 0) {
    db.insertRow(QStringLiteral("记录罚分"), {ctx.CurrentCompany, form.year, QStringLiteral("报表错误"),
                                              book.ScoreRules.T23报表错误扣分.number(), 1});
  } else {
    StoreSubmitted(ctx, form, QStringLiteral("通过提交铵钮对报表数据保存成功"));
  }
  // Both branches commit, so a refused submission still keeps its penalty row.
  transaction.commit();
  return result;
}

QString ForcedSubmissionQuestion(const rules::RuleBook& book) {
  return QStringLiteral("你确定要由系统帮助，强行提交报表吗？该操作将需要交纳信息费：") +
         common::FormatNumber(book.KeyParameters.T12强行平账收费.number()) + QStringLiteral("W");
}

QString ForceSubmission(common::ProgramContext& ctx, const rules::RuleBook& book, StatementEntryForm& form) {
  common::Database& db = ctx.db();
  common::Transaction transaction(db);
  if (QString refusal = EntryLockedNow(ctx); !refusal.isEmpty()) return refusal;
  const double fee = book.KeyParameters.T12强行平账收费.number();
  if (fee > 0) {
    // Cash equal to the fee passes (5 - 5 = 0), while cash 3 against a fee of 5 gives -2 and
    // refuses before anything is booked. A fee of 0 or less skips both the check and the booking.
    if (statements::GetCash(db, ctx.CurrentCompany) - fee < 0) return kForcedCashShort;
    BookForcedFee(ctx, fee);
  }
  // Computed after the fee is booked, so the statements hold it.
  const statements::AutoStatements autos =
      statements::ComputeAutoStatements(ctx, book, ctx.CurrentCompany, ctx.CurrentTime, ctx.CurrentStep);
  // The copy is filled and stored first, and form is overwritten only after the commit. A refusal
  // or failure therefore leaves the typed values in form.
  StatementEntryForm submitted = form;
  // max(firstRow, 1) skips expense row 0. Expense rows 1..10, income rows 1..12 and rows 1..13 of
  // both balance columns take the computed text.
  for (const Block& block : {kExpenseBlock, kIncomeBlock, kBalanceBlocks[0], kBalanceBlocks[1]})
    for (int r = std::max(block.firstRow, 1); r <= block.lastRow; ++r)
      submitted.sheet(block.sheet).setText(r, block.col, AutoSheet(autos, block.sheet).text(r, block.col));
  StoreSubmitted(ctx, submitted, QStringLiteral("通过强行提交铵钮对报表数据保存成功"));
  transaction.commit();
  form = submitted;
  return {};
}

}  // namespace team
