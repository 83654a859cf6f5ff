/*
 * Helpers for the single-row frames: column names by schema position, the first row of a query,
 * and one update built from collected assignments.
 */
#include "ruleeditor/SingleRow.h"

#include "common/Schema.h"

namespace ruleeditor {

QStringList LeadingColumns(const char* table, int n) {
  // mid returns fewer names when the table has fewer than n columns.
  return common::Schema::game().table(QString::fromUtf8(table))->columnNames().mid(0, n);
}

common::TextRow FirstTextRow(common::Database& db, const QString& sql, int columns) {
  const common::TextRows rows = db.query(sql);
  return rows.isEmpty() ? common::TextRow(columns) : rows.front();
}

void Assignments::run(common::Database& db, const QString& table) const {
  // There is no where clause, so every row of the table is updated.
  db.execute(QStringLiteral("update ") + table + QStringLiteral(" set ") + sets_.join(QStringLiteral(", ")), values_);
}

}  // namespace ruleeditor
