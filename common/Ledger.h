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

// One 日志 row. 数量 and TC are numeric columns: a number, a text holding one, or "" (stored as 0);
// any other text raises DbError.
void WriteBusinessLog(ProgramContext& ctx, const QString& businessType, const QVariant& quantity,
                      const QString& reference, const QString& inOut, const QString& summary, const QString& TA,
                      const QString& TB, const QVariant& TC, const QString& TD, const QString& TE,
                      const QString& TF);

// 记录现金.现金 of CurrentCompany: "+" adds the amount, "-" subtracts it (so "-" with a negative
// amount raises the cash), any other sign changes nothing.
void UpdateCash(ProgramContext& ctx, const QString& sign, double amount);

// One 记录其他收支 row for the company given: 收支类型 ("其他收入" or "其他支出"), 收支数量, 收支项目,
// with 登记时间 = CurrentTime and 当前业务 = the first four characters of CurrentStep.
// Raises DbError when CurrentTime is not a number.
void RecordOtherInOut(ProgramContext& ctx, const QString& company, const QString& kind, double amount,
                      const QString& item);

}  // namespace common
