#pragma once
// The submissions of ReportInsert. 提交 checks the typed statements cell by cell against the
// automatic statements of the same moment: any difference costs one penalty row and refuses the
// submission; an exact match stores them and marks them submitted (财务标志 '1'). 强行提交 pays the
// instructor's fee and submits the automatic statements in place of the typed ones.
#include <QString>
#include <vector>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "statements/AutoStatements.h"
#include "team/seat/StatementEntry.h"

namespace team {

struct EntryCell {
  Sheet sheet;
  int row;
  int col;
  friend bool operator==(const EntryCell&, const EntryCell&) = default;
};

// The compared cells that differ from the automatic statements, and their counts per statement.
struct StatementDifferences {
  int expense = 0;
  int income = 0;
  int balance = 0;
  std::vector<EntryCell> cells;  // in the order compared
  int total() const { return expense + income + balance; }
};

// The compared cells (this year's columns only): the expense amounts from the caption row through
// 合计 (11), the income statement's 本年数 rows 1..12 (12), the balance sheet's closing columns 2 and
// 5 rows 1..13, headings and totals included (26). Both sides read as numbers, without tolerance.
StatementDifferences CompareWithAutoStatements(const StatementEntryForm& form, const statements::AutoStatements& autos);

struct SubmissionResult {
  // Why nothing was checked (the statements are locked, a stored cell is no number); "" otherwise.
  QString refusal;
  // The differences found; a total above 0 has refused the submission and written a penalty row.
  StatementDifferences differences;
  bool accepted() const { return refusal.isEmpty() && differences.total() == 0; }
};

inline const QString kSubmissionWrong = QStringLiteral("对不起，目前贵公司的报表有错误，不能提交,请更正后重试");
inline const QString kSubmissionDone = QStringLiteral("提交完毕,不能再修改财务报表的任何数据");
inline const QString kForcedCashShort = QStringLiteral("现金数量不足，无法进行强行平账收费，必须紧急筹资！");
inline const QString kForcedDone = QStringLiteral("报表已经强行保存完毕! \r\n提交完毕,不能再修改财务报表的任何数据");
inline const QString kForcedCaption = QStringLiteral("重要提示");

// 提交, for ctx.CurrentCompany at CurrentTime and CurrentStep: recalculates the form, checks its
// stored cells, computes the automatic statements and compares. With differences: one 记录罚分 row
// (报表错误, the score rules' 报表错误扣分 points, count 1) for the form's year. Without: the
// year's statements replaced by the form's, the equity, 财务标志 '1' and the operation record.
// Each outcome in one transaction; a failure (DbError) leaves nothing written.
SubmissionResult SubmitStatements(common::ProgramContext& ctx, const rules::RuleBook& book, StatementEntryForm& form);

// The question before a forced submission, with the fee.
QString ForcedSubmissionQuestion(const rules::RuleBook& book);

// 强行提交, once the players have said Yes: with a fee above 0 refused (kForcedCashShort) when the
// cash is short of it, else the fee booked (expense 其他费用, cash, journal); then the automatic
// statements, which hold the fee, copied into the form and stored as in an accepted submission.
// Writes no penalty. All in one transaction. Answers "" (the caller shows kForcedDone) or the refusal.
QString ForceSubmission(common::ProgramContext& ctx, const rules::RuleBook& book, StatementEntryForm& form);

}  // namespace team
