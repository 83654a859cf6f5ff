/*
 * Appends statement cell texts to the stored statement tables, each row headed by
 * ctx.CurrentCompany and the year of ctx.CurrentTime. It also recomputes the company's 当前权益 from
 * its balance sheet of that year. UpdateCompanyEquity reads the first such balance-sheet row, so
 * it must run after SaveBalanceSheet for a new year's sheet to count.
 */
#include "statements/StatementSaves.h"

#include "common/Numbers.h"
#include "common/TimeCounter.h"

namespace statements {
namespace {

QString CurrentYearText(const common::ProgramContext& ctx) {
  return QString::number(common::YearOfTime(ctx.CurrentTime));
}

// The order of items decides the stored column order: positions 0 and 1 are company and year, and
// the items fill positions 2 onwards.
void Append(common::ProgramContext& ctx, const QString& table, const QStringList& items) {
  QVariantList values{ctx.CurrentCompany, CurrentYearText(ctx)};
  for (const QString& item : items) values << item;
  ctx.db().insertRow(table, values);
}

}  // namespace

void SaveExpenseStatement(common::ProgramContext& ctx, const StatementTable& expense) {
  QStringList items;
  for (int r = 1; r <= 10; ++r) items << expense.text(r, 1);
  Append(ctx, QStringLiteral("T综合费用明细表"), items);
}

void SaveIncomeStatement(common::ProgramContext& ctx, const StatementTable& income) {
  QStringList items;
  for (int r = 1; r <= 12; ++r) items << income.text(r, 2);
  Append(ctx, QStringLiteral("T利润表"), items);
}

void SaveBalanceSheet(common::ProgramContext& ctx, const StatementTable& balance) {
  QStringList items;
  // Column 2 rows come first (positions 2..9), then column 5 (positions 10..17), in the order
  // T资产负债表 expects.
  for (int c : {2, 5})
    for (int r : kBalanceItemRows) items << balance.text(r, c);
  Append(ctx, QStringLiteral("T资产负债表"), items);
}

void UpdateCompanyEquity(common::ProgramContext& ctx) {
  common::Database& db = ctx.db();
  const common::TextRows rows = db.query(
      QStringLiteral("select 股东资本,利润留存,年度净利 from T资产负债表 where 经营年度=? and 公司名称=? limit 1"),
      {CurrentYearText(ctx), ctx.CurrentCompany});
  if (rows.isEmpty()) return;
  const common::TextRow& row = rows.front();
  // Each stored text goes through leading-number conversion, so an empty or non-numeric value
  // counts as 0. For example, 60, 20 and -5 give 75.
  const double equity =
      common::LeadingNumber(row.value(0)) + common::LeadingNumber(row.value(1)) + common::LeadingNumber(row.value(2));
  db.execute(QStringLiteral("update 公司信息 set 当前权益=? where 公司=?"),
             {common::FormatNumber(equity), ctx.CurrentCompany});
}

}  // namespace statements
