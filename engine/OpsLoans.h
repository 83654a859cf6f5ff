#pragma once
// Bank loans and the credit lines. A loan is one 贷款融资 row, open while 偿还标志 is "0"; the
// settlements repay it when it falls due. The bank lines are multiples of last year's equity (the
// balance sheet of the previous game year), the high-interest line a fixed amount; every line is
// what remains after the open loans it covers.
#include <QString>
#include <cstdint>

#include "engine/Engine.h"

namespace engine {

// Long loan: "years:amount" (the dialog sends "02".."05" and a multiple of the loan unit). True when
// granted: a 贷款融资 row due years × 4 quarters later, the cash and the journal row, in one
// transaction. False, with nothing written, for years or amount not above 0 or an amount above the
// line of the credit-line mode.
bool TakeLongLoan(Engine& e, const QString& request);

// Short loan: the amount; due 4 quarters later. True/False as for the long loan.
bool TakeShortLoan(Engine& e, const QString& request);

// High-interest loan, at any step: the amount; due 4 quarters later. The short-loan dialog opened as
// the high-interest one calls it; on False it shows "高利贷贷款可用余额不足,仅剩余" and
// HighLoanHeadroom. False, with nothing written, for an amount not above 0 or above that line.
bool TakeHighLoan(Engine& e, const QString& amount);

// Remaining lines of CurrentCompany, rounded to the nearest whole number (a half to the even
// neighbour); negative when more is owed than the line allows. A line outside the width of its
// result is refused with DbError, never wrapped.
int16_t ShortLoanHeadroom(Engine& e);
int16_t LongLoanHeadroom(Engine& e);
int32_t JointLoanHeadroom(Engine& e);  // long and short loans together
int16_t HighLoanHeadroom(Engine& e);   // fixed line, no equity

// The line a bank loan is measured against under the credit-line mode 长贷模式: "分模式" the loan's
// own line, "和模式" the joint line, any other mode 0. The dialogs show it after a refusal
// ("贷款可用余额不足,仅剩余" followed by it).
int32_t BankLoanLine(Engine& e, bool longLoan);

}  // namespace engine
