#include "statements/AutoStatements.h"

#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/RoundByRule.h"
#include "common/TimeCounter.h"
#include "statements/Getters.h"
#include "statements/IncomeTax.h"

namespace statements {
namespace {

// 费用类型 of the expense rows 1..9.
const QStringList kExpenseTypes = {"管理费用", "广告费",   "维护费",   "租金",    "转产费",
                                   "市场研发", "认证研发", "产品研发", "其他费用"};
// The four interest types of the financial cost, in the order they are summed.
const QStringList kInterestTypes = {"长贷利息", "贴息", "高利贷利息", "短贷利息"};

QString OnlyRowRead(const QString& table) {
  return QStringLiteral("select * from %1 where 公司名称=? and 经营年度=?").arg(table);
}
const common::PreparedAhead kReadIncomeStatement(OnlyRowRead(QStringLiteral("T利润表")));
const common::PreparedAhead kReadBalanceSheet(OnlyRowRead(QStringLiteral("T资产负债表")));

common::StatementCall OnlyRowCall(const QString& table, const QString& company, int64_t year) {
  return {OnlyRowRead(table), {company, QString::number(year)}};
}

// The stored row of a statement table for the company and year, only when there is exactly one.
common::TextRows OnlyRow(common::Database& db, const QString& table, const QString& company, int64_t year) {
  const common::StatementCall read = OnlyRowCall(table, company, year);
  const common::TextRows rows = db.query(read.sql, read.params);
  return rows.size() == 1 ? rows : common::TextRows{};
}

void ZeroIfEmpty(StatementTable& t, int r1, int r2, std::initializer_list<int> cols) {
  for (int r = r1; r <= r2; ++r)
    for (int c : cols)
      if (t.text(r, c).isEmpty()) t.setText(r, c, QStringLiteral("0"));
}

}  // namespace

QString AutoStatements::title() const { return company + QStringLiteral("公司第%1年自动财务报表").arg(year); }

bool AutoStatements::balances() const {
  return common::LeadingNumber(totalAssets()) == common::LeadingNumber(totalLiabilitiesAndEquity());
}

void LoadAutoStatementData(common::Database& db, const rules::RuleBook& book, AutoStatements& s) {
  const QString& company = s.company;
  const int64_t y = s.year;

  // SumExpenses and SumOtherIncome of every type the statements need, and the year's sales.
  const YearSums year = SumIncomeAndExpensesOfYear(db, book, company, y);
  const QHash<QString, double>& expenses = year.expenses;
  const QHash<QString, double>& other = year.otherIncome;
  for (int r = 1; r <= 9; ++r) s.expense.setNumber(r, 1, expenses.value(kExpenseTypes[r - 1]));

  StatementTable& income = s.income;
  income.setNumber(1, 2, year.salesRevenue);
  income.setNumber(2, 2, year.directCost);
  income.setNumber(6, 2, expenses.value(QStringLiteral("计提折旧")));
  double interest = 0;
  for (const QString& type : kInterestTypes) interest = interest + expenses.value(type);
  income.setNumber(8, 2, interest);
  income.setNumber(9, 2, other.value(QStringLiteral("其他收入")) - other.value(QStringLiteral("其他支出")));
  // Last year's figures: the twelve stored items after 公司名称 and 经营年度.
  const common::TextRows lastIncome = OnlyRow(db, QStringLiteral("T利润表"), company, y - 1);
  if (!lastIncome.isEmpty())
    for (int r = 1; r <= 12; ++r) income.setText(r, 1, lastIncome.front().value(r + 1));

  StatementTable& b = s.balance;
  b.setNumber(9, 5, FillBalanceItemsFromRecords(db, book, company, b, 2));
  // Opening figures: last year's closing items, positions 2..9 and 10..17 of the stored row.
  const common::TextRows lastBalance = OnlyRow(db, QStringLiteral("T资产负债表"), company, y - 1);
  if (!lastBalance.isEmpty()) {
    for (int i = 0; i < 8; ++i) {
      b.setText(kBalanceItemRows[i], 1, lastBalance.front().value(2 + i));
      b.setText(kBalanceItemRows[i], 4, lastBalance.front().value(10 + i));
    }
  }
}

void RecalculateAutoStatements(common::ProgramContext& ctx, AutoStatements& s) {
  StatementTable& e = s.expense;
  StatementTable& i = s.income;
  StatementTable& b = s.balance;

  RecalculateExpenseTotal(e);
  RecalculatePretaxProfit(i, e);
  RecalculateBalanceTotals(b, 1);
  RecalculateBalanceTotals(b, 4);

  i.setNumber(11, 2, ComputeIncomeTax(ctx, s.company, b.text(12, 4), i.text(10, 2)));
  i.setNumber(12, 2, i.number(10, 2) - i.number(11, 2));

  // At the advertising step last year's tax is still owed; from then on this year's stands there.
  b.setNumber(5, 5, s.step == QStringLiteral("广告业务") ? b.number(5, 4) : i.number(11, 2));
  b.setNumber(10, 5, b.number(10, 4) + b.number(11, 4));
  b.setNumber(11, 5, i.number(12, 2));

  RecalculateBalanceTotals(b, 2);
  RecalculateBalanceTotals(b, 5);

  ZeroIfEmpty(e, 1, 9, {1});
  ZeroIfEmpty(i, 1, 12, {1, 2});
  ZeroIfEmpty(b, 1, 12, {1, 2, 4, 5});
}

void RecalculateExpenseTotal(StatementTable& expense) {
  double total = 0;
  for (int r = 1; r <= 9; ++r) total += expense.number(r, 1);
  expense.setNumber(10, 1, total);
}

void RecalculatePretaxProfit(StatementTable& i, const StatementTable& expense) {
  i.setNumber(4, 2, expense.number(10, 1));
  i.setNumber(3, 2, i.number(1, 2) - i.number(2, 2));
  i.setNumber(5, 2, i.number(3, 2) - i.number(4, 2));
  i.setNumber(7, 2, i.number(5, 2) - i.number(6, 2));
  i.setNumber(10, 2, i.number(7, 2) - i.number(8, 2) + i.number(9, 2));
}

void RecalculateBalanceTotals(StatementTable& b, int col) {
  b.setNumber(7, col, b.number(2, col) + b.number(3, col) + b.number(4, col) + b.number(5, col) + b.number(6, col));
  b.setNumber(12, col, b.number(9, col) + b.number(10, col) + b.number(11, col));
  b.setNumber(13, col, b.number(7, col) + b.number(12, col));
}

void ClearHeadingZeros(AutoStatements& s) {
  for (int r : {1, 8})
    for (int c : {1, 2, 4, 5})
      if (s.balance.text(r, c) == QStringLiteral("0")) s.balance.setText(r, c, QString());
}

AutoStatements ComputeAutoStatements(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& company,
                                     const QString& time, const QString& step) {
  AutoStatements s;
  s.company = company;
  s.time = time;
  s.step = step;
  s.year = common::YearOfTime(time);
  // Every read of the calculation in one round trip (on a server): last year's stored statements,
  // the records, the year's sums, the tax base and the rounding rules (read only with a profit,
  // the rules once a transaction; sent anyway).
  QVector<common::StatementCall> reads = BalanceAndYearReads(company, s.year);
  for (const QString& table : {QStringLiteral("T利润表"), QStringLiteral("T资产负债表")})
    reads.append(OnlyRowCall(table, company, s.year - 1));
  reads.append(TaxBaseRead(company));
  reads.append(common::RoundingRuleRead());
  const common::ReadsAhead ahead = ctx.db().readAhead(reads);
  LoadAutoStatementData(ctx.db(), book, s);
  RecalculateAutoStatements(ctx, s);
  ClearHeadingZeros(s);
  return s;
}

AutoStatements ComputeAutoStatements(common::ProgramContext& ctx, const rules::RuleBook& book) {
  return ComputeAutoStatements(ctx, book, ctx.ViewCompany, ctx.ViewTime, ctx.ViewStep);
}

common::ClosingTotals AutoStatementTotals(common::ProgramContext& ctx, const rules::RuleBook& book) {
  const AutoStatements s = ComputeAutoStatements(ctx, book);
  return {s.totalAssets(), s.totalLiabilitiesAndEquity()};
}

void InstallAutoStatementCalculator(common::ProgramContext& ctx, const rules::RuleBook& book) {
  const rules::RuleBook* rules = &book;
  ctx.AutoStatementTotals = [rules](common::ProgramContext& c) { return AutoStatementTotals(c, *rules); };
}

}  // namespace statements
