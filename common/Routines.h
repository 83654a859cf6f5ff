#pragma once
// Small routines many windows of both programs call: a loan row, one key parameter, the selection
// stop flag, a company's position. They show nothing and catch nothing: a failing statement
// raises DbError for the handler that started the action.
#include <QString>

#include "common/ProgramContext.h"

namespace common {

// Inserts one 贷款融资 row: 贷款类型, 数量, 到期时间, 公司, 开始时间, 放出标志, 偿还标志.
void AddLoanRecord(ProgramContext& ctx, const QString& loanType, const QString& amount, const QString& dueTime,
                   const QString& company, const QString& startTime, const QString& paidOutFlag,
                   const QString& repaidFlag);

// The value of one column of 规则库_重要参数 as text ("" when the field or the row is empty).
// Raises DbError for a name that is no column of that table.
QString GetImportantParam(ProgramContext& ctx, const QString& column);

// Whether this year's order selection has been stopped (a 市场竞单辅助 row with 停止指令 '1').
bool IsSelectionStopped(ProgramContext& ctx);
// The read IsSelectionStopped makes, for Database::readAhead.
StatementCall SelectionStopRead();

// 公司信息.当前业务 and 当前时间 of a company; "" when the company has no row.
QString GetCompanyBusiness(ProgramContext& ctx, const QString& company);
QString GetCompanyTime(ProgramContext& ctx, const QString& company);

// The instructor's boards call this where the team's boards advance the step: it does nothing
// and answers "no", so those boards neither advance nor redraw.
constexpr bool EmptyResult() { return false; }

}  // namespace common
