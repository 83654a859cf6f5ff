#pragma once
// The ledger writers: every money movement of a company is booked as a cash change (记录现金), an
// expense (记录费用) or other income/expense row (记录其他收支), and a journal row (日志). Each writer
// stamps the row with the context's CurrentCompany, CurrentTime (year and quarter) and CurrentStep
// and writes what the caller gives; none calls another and none decides anything about the
// business. Values go in bound, amounts into numeric columns as numbers. A failing statement
// raises DbError; callers that book one movement run their writers in one Transaction.
#include <QString>
#include <QVariant>

#include "common/ProgramContext.h"

namespace common {

// One 记录费用 row: 费用类型, 费用数量, 支出项目, with 登记时间 = CurrentTime and 当前业务 = CurrentStep.
// Raises DbError when CurrentTime is not a number (a booking without a time).
void RecordExpense(ProgramContext& ctx, const QString& expenseType, double amount, const QString& item);

// The caller's columns of one 日志 row, named as in the table (公司, 年度 and 季度 come from the
// context). Written with designated initialisers in column order, so each booking says what goes
// where: {.业务类型 = ..., .数量 = n, .摘要 = ...}. A column left out stays empty: no text, 0 in a
// numeric column.
struct 日志行 {
  QString 业务类型{};
  QVariant 数量{};  // numeric: a number, a text holding one, or "" (stored as 0)
  QString 业务代号{};
  QString 收付类型{};
  QString 摘要{};
  QString TA{};
  QString TB{};
  QVariant TC{};  // numeric, as 数量
  QString TD{};
  QString TE{};
  QString TF{};
};

// One 日志 row. A numeric column given a text that is no number raises DbError.
void WriteBusinessLog(ProgramContext& ctx, const 日志行& row);

// 记录现金.现金 of CurrentCompany: "+" adds the amount, "-" subtracts it (so "-" with a negative
// amount raises the cash), any other sign changes nothing.
void UpdateCash(ProgramContext& ctx, const QString& sign, double amount);

// One 记录其他收支 row for the company given: 收支类型 ("其他收入" or "其他支出"), 收支数量, 收支项目,
// with 登记时间 = CurrentTime and 当前业务 = the first four characters of CurrentStep.
// Raises DbError when CurrentTime is not a number.
void RecordOtherInOut(ProgramContext& ctx, const QString& company, const QString& kind, double amount,
                      const QString& item);

}  // namespace common
