/*
 * Reads stored statement rows back by table, company and year, and lists the years for which
 * income statements are stored. Both row readers go through StatementRows. StatementRows only
 * builds SQL from one of the three known table names and binds company and year as parameters.
 */
#include "statements/StoredStatements.h"

#include <algorithm>

#include "common/Database.h"

namespace statements {

namespace {

// At most `limit` rows of the table for the company and year; none for a table of another name.
common::TextRows StatementRows(common::Database& db, const QString& table, const QString& company, int year,
                               int limit) {
  static const QStringList kTables = {QStringLiteral("T利润表"), QStringLiteral("T资产负债表"),
                                      QStringLiteral("T综合费用明细表")};
  // The table name is spliced into the SQL text, so only names from this list are accepted. Any
  // other name yields no rows and runs no query.
  if (!kTables.contains(table)) return {};
  return db.query(QStringLiteral("select * from ") + table +
                      QStringLiteral(" where 公司名称 = ? and 经营年度 = ? limit ") + QString::number(limit),
                  {company, QString::number(year)});
}

}  // namespace

std::optional<QStringList> ExactlyOneStatementRow(common::Database& db, const QString& table, const QString& company,
                                                  int year) {
  // Asking for at most two rows is enough to tell exactly one row from several.
  const auto rows = StatementRows(db, table, company, year, 2);
  if (rows.size() != 1) return std::nullopt;
  return rows.front();
}

std::optional<QStringList> FirstStatementRow(common::Database& db, const QString& table, const QString& company,
                                             int year) {
  const auto rows = StatementRows(db, table, company, year, 1);
  if (rows.isEmpty()) return std::nullopt;
  return rows.front();
}

QVector<int> StoredStatementYears(common::Database& db, const QString& company) {
  const auto rows =
      company.isEmpty()
          ? db.query(QStringLiteral("select distinct 经营年度 from T利润表"))
          : db.query(QStringLiteral("select distinct 经营年度 from T利润表 where 公司名称 = ?"), {company});
  QVector<int> years;
  for (const auto& row : rows) {
    // Year cells are texts. Only a trimmed whole number ≥ 0 counts: "3" and " 3 " give 3, while
    // "3.5", "" and "-1" are skipped.
    const QString text = row.value(0).trimmed();
    bool whole = false;
    const int year = text.toInt(&whole);
    if (whole && year >= 0 && !years.contains(year)) years << year;
  }
  // Duplicates were already filtered out, so after sorting each year appears once, in ascending
  // order.
  std::sort(years.begin(), years.end());
  return years;
}

}  // namespace statements
