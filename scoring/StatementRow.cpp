#include "scoring/StatementRow.h"

#include <algorithm>

#include "common/Database.h"
#include "common/Numbers.h"

namespace scoring {

std::optional<QStringList> ExactlyOneStatementRow(common::Database& db, const QString& table, const QString& company,
                                                  int year) {
  static const QStringList kTables = {QStringLiteral("T利润表"), QStringLiteral("T资产负债表"),
                                      QStringLiteral("T综合费用明细表")};
  if (!kTables.contains(table)) return std::nullopt;
  const auto rows = db.query(
      QStringLiteral("select * from ") + table + QStringLiteral(" where 公司名称 = ? and 经营年度 = ? limit 2"),
      {company, QString::number(year)});
  if (rows.size() != 1) return std::nullopt;
  return rows.front();
}

double Item(const std::optional<QStringList>& row, int position) {
  if (!row || position < 0 || position >= row->size()) return 0;
  return common::LeadingNumber(row->at(position));
}

double ItemSum(const std::optional<QStringList>& row, int from, int to) {
  double sum = 0;
  for (int p = from; p <= to; ++p) sum += Item(row, p);
  return sum;
}

QVector<int> StoredStatementYears(common::Database& db, const QString& company) {
  const auto rows =
      company.isEmpty()
          ? db.query(QStringLiteral("select distinct 经营年度 from T利润表"))
          : db.query(QStringLiteral("select distinct 经营年度 from T利润表 where 公司名称 = ?"), {company});
  QVector<int> years;
  for (const auto& row : rows) {
    const QString text = row.value(0).trimmed();
    bool whole = false;
    const int year = text.toInt(&whole);
    if (whole && year >= 0 && !years.contains(year)) years << year;
  }
  std::sort(years.begin(), years.end());
  return years;
}

}  // namespace scoring
