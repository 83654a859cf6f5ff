#pragma once
// The statement item getters: each item of one company's statements derived from the game records.
// The balance-sheet items are valued as the records stand now; the income and expense items are
// those of one game year. Every getter is one query with the company, year and type words bound;
// stocks, work in progress and buildings are valued with the loaded rule objects. A company without
// rows gets 0. A failing statement raises common::DbError for the handler that started the action.
#include <QHash>
#include <QString>
#include <cstdint>

#include "common/Database.h"
#include "rules/RuleBook.h"

namespace statements {

class StatementTable;

// The balance-sheet items read from the records (cash to construction, and the three kinds of debt)
// into column `assetColumn` and the column three to its right: the closing figures of the automatic
// balance sheet and the opening figures of the opening set-up are the same readings, made in a few
// statements. Returns the company's share capital (GetShareCapital), read with them.
double FillBalanceItemsFromRecords(common::Database& db, const rules::RuleBook& book, const QString& company,
                                   StatementTable& sheet, int assetColumn);

// What the income side of one game year needs, read in two statements: SumExpensesByType,
// SumOtherIncomeByType, GetSalesRevenue and GetDirectCost.
struct YearSums {
  QHash<QString, double> expenses, otherIncome;
  double salesRevenue = 0, directCost = 0;
};
// The reads FillBalanceItemsFromRecords and SumIncomeAndExpensesOfYear make for the company and year,
// for Database::readAhead.
QVector<common::StatementCall> BalanceAndYearReads(const QString& company, int64_t year);
YearSums SumIncomeAndExpensesOfYear(common::Database& db, const rules::RuleBook& book, const QString& company,
                                    int64_t year);

// 现金 of the company's first 记录现金 row.
double GetCash(common::Database& db, const QString& company);
// The read GetCash makes, for Database::readAhead.
common::StatementCall CashRead(const QString& company);
// Every receivable of the company (应收账款数量 summed).
double GetReceivables(common::Database& db, const QString& company);
// One unit at direct cost for every line of the company that holds a product (可视生产线.在线产品).
double GetWorkInProgressValue(common::Database& db, const rules::RuleBook& book, const QString& company);
// First 记录产成品 row: stock of P1..P5 × 产品规则.直接成本.
double GetFinishedGoodsValue(common::Database& db, const rules::RuleBook& book, const QString& company);
// First 记录原材料 row: stock of R1..R5 × 原材料规则.直接成本.
double GetRawMaterialValue(common::Database& db, const rules::RuleBook& book, const QString& company);
// 厂房规则.厂房买价 of every bought factory (厂房方式 "购买"); rented ones count nothing.
double GetBuildingsValue(common::Database& db, const rules::RuleBook& book, const QString& company);
// Net values (each cut to a whole number) of the lines whose state's third character is not "8":
// built lines, lines in changeover and empty slots.
double GetMachinesValue(common::Database& db, const QString& company);
// Net values (each cut to a whole number) of the lines under construction (third character "8").
double GetConstructionValue(common::Database& db, const QString& company);
// Open (paid out, not repaid) long-term loans.
double GetLongTermLoans(common::Database& db, const QString& company);
// Open short-term and high-interest loans together.
double GetShortTermLoans(common::Database& db, const QString& company);
// Every payable of the company.
double GetPayables(common::Database& db, const QString& company);
// 公司信息.股本 of the company: its present capital, later capital increases included.
double GetShareCapital(common::Database& db, const QString& company);
// 规则库_重要参数.股东资本: the rule book's starting capital (the instructor's program only).
double GetShareholderCapital(common::Database& db);
// Total value of the company's orders of that year that are delivered (开始时间 not empty).
double GetSalesRevenue(common::Database& db, const QString& company, int64_t year);
// Direct cost of those orders: 数量 × 产品规则.直接成本(产品), summed.
double GetDirectCost(common::Database& db, const rules::RuleBook& book, const QString& company, int64_t year);
// The year's 记录费用 of one 费用类型.
double SumExpenses(common::Database& db, const QString& company, int64_t year, const QString& type);
// The year's 记录其他收支 of one 收支类型 ("其他收入" or "其他支出").
double SumOtherIncome(common::Database& db, const QString& company, int64_t year, const QString& type);
// The year's 记录费用 and 记录其他收支 of every type at once: type -> what SumExpenses and
// SumOtherIncome give for it (types without rows are absent and read 0). The automatic statements
// need fourteen expense types and two other-income types; one query each saves the round trips.
QHash<QString, double> SumExpensesByType(common::Database& db, const QString& company, int64_t year);
QHash<QString, double> SumOtherIncomeByType(common::Database& db, const QString& company, int64_t year);
// The 记录费用 of one type booked for one 支出项目 over every year of the game; the year does not
// narrow the sum (the board shows what has been invested so far).
double SumExpensesByItem(common::Database& db, const QString& company, int64_t year, const QString& type,
                         const QString& item);

}  // namespace statements
