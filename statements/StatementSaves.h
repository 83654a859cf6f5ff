#pragma once
// The statement save routines: each appends the statement given by its cell texts as the current
// company's statement of the current year.
//
// A statement save runs: DeleteYearStatements (the statement entry's own), SaveExpenseStatement,
// SaveIncomeStatement, SaveBalanceSheet, UpdateCompanyEquity, in this order and in one transaction
// of the caller. The save routines neither delete nor look for an existing row: each call appends.
#include "common/ProgramContext.h"
#include "statements/StatementTable.h"

namespace statements {

// Append one row to T综合费用明细表, T利润表 or T资产负债表 for ctx.CurrentCompany and the year of
// ctx.CurrentTime, with the cell texts unchanged: expense column 1 rows 1..10; income column 2 rows
// 1..12; balance column 2 then column 5 of rows 2..6 and 9..11.
void SaveExpenseStatement(common::ProgramContext& ctx, const StatementTable& expense);
void SaveIncomeStatement(common::ProgramContext& ctx, const StatementTable& income);
void SaveBalanceSheet(common::ProgramContext& ctx, const StatementTable& balance);

// 公司信息.当前权益 of ctx.CurrentCompany := 股东资本 + 利润留存 + 年度净利 of its balance sheet of
// the year of ctx.CurrentTime (the first such row). Without that row the equity is left unchanged.
void UpdateCompanyEquity(common::ProgramContext& ctx);

}  // namespace statements
