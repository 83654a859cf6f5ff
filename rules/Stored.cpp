/*
 * Gives the first row of a query and reads stored values as numbers: numeric values directly,
 * others by the leading number of their text.
 */
#include "rules/Stored.h"

#include "common/Numbers.h"

namespace rules::stored {

std::optional<common::ValueRow> FirstRow(common::Database& db, const QString& sql, const QVariantList& params) {
  const QVector<common::ValueRow> rows = db.queryValues(sql, params);
  if (rows.isEmpty()) return std::nullopt;
  return rows.front();
}

double Number(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return 0;
  if (common::IsNumericValue(value)) return value.toDouble();
  return common::LeadingNumber(common::ValueToText(value));
}

QVariant At(const common::ValueRow& row, int index) {
  // An index outside the row gives an invalid QVariant, which Number reads as 0.
  return index >= 0 && index < row.size() ? row[index] : QVariant();
}

}  // namespace rules::stored
