#pragma once
// The opening balance sheet (year 0) every company starts from, as the instructor sets it on the
// template company U1 in the window ReportFirst. Only the opening columns 1 (assets) and 4
// (liabilities and equity) of the balance-sheet layout carry values; columns 2 and 5 stay empty.
#include <QString>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "statements/StatementTable.h"

namespace statements {

inline const QString kOpeningCompany = QStringLiteral("U1");
inline const QString kOpeningYear = QStringLiteral("0");
inline const QString kOpeningUnbalanced = QStringLiteral("资产负债表试算不平衡，请重新编写");
inline const QString kOpeningDone = QStringLiteral("财务报表设定完毕");

// 从数据库中提取提取数据: the first stored balance sheet of the company and year into columns 1
// (现金..在建工程) and 4 (长期借款..年度净利), each as the text of the stored value. Without a
// stored row the table is left as it is.
void ReadStoredOpeningBalance(common::Database& db, const QString& company, const QString& year,
                              StatementTable& balance);

// 各表数据自动装载: the opening values derived from the company's records (the getters), the
// rule book's 股东资本 as share capital, "0" for 应交税金, 一年到期长债, 利润留存 and 年度净利
// unless the company's stored year-0 balance sheet gives them.
void DeriveOpeningBalance(common::Database& db, const rules::RuleBook& book, const QString& company,
                          StatementTable& balance);

// 表格重算: rows 7, 12 and 13 of columns 1 and 4 from their items (an empty item counts 0 and stays
// empty); rows 1..13 of columns 2 and 5 emptied.
void RecalculateOpeningTotals(StatementTable& balance);

// 确定: recalculates the totals, and when 资产合计 and 负债和权益合计 read the same, in one
// transaction: resets the game data (其他数据初始化), replaces every stored balance sheet by one
// year-0 row per company U1..U{CompanyCount} holding the sheet's sixteen opening items as typed, and
// sets 当前权益 and 股本 of every 公司信息 row to the sheet's 股东资本. Returns false, writing
// nothing, when the totals differ (the caller shows kOpeningUnbalanced); true when it is done (the
// caller shows kOpeningDone).
bool ConfirmOpeningBalanceSheet(common::ProgramContext& ctx, StatementTable& balance);

}  // namespace statements
