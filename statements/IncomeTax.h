#pragma once
// The income-tax rule of the game: tax is due on this year's profit only once the company's equity
// is back at its base (share capital + opening retained profit + opening net profit of year 0).
#include <QString>
#include <cstdint>

#include "common/ProgramContext.h"

namespace statements {

// The year's income tax of a company, a whole number (16-bit, as RoundByRule returns it):
// rate (规则库_重要参数.所得税率, percent) × taxable / 100, rounded by the 应交税费 rule, where
// taxable is the profit when the opening equity reaches the base, else opening equity + profit −
// base, and 0 for a profit ≤ 0. A negative taxable amount gives 0. A company without a 公司信息
// row or a year-0 balance sheet has a base of 0 there. A result outside -32768..32767 is refused
// with a DbError (never wrapped).
int16_t ComputeIncomeTax(common::ProgramContext& ctx, const QString& company, double openingEquity,
                         double profitBeforeTax);
// The read ComputeIncomeTax makes for a company with a profit, for Database::readAhead.
common::StatementCall TaxBaseRead(const QString& company);
// The same with both amounts given as the statement cells show them (leading-number conversion).
int16_t ComputeIncomeTax(common::ProgramContext& ctx, const QString& company, const QString& openingEquity,
                         const QString& profitBeforeTax);

}  // namespace statements
