#pragma once
// Reading and writing the single-row rule tables, whose columns the frames address by position.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "common/Database.h"

namespace ruleeditor {

// The first n column names of a table, in the schema's order.
QStringList LeadingColumns(const char* table, int n);

// The first row of a query as texts; `columns` empty texts when there is none.
common::TextRow FirstTextRow(common::Database& db, const QString& sql, int columns);

// "column = ?" pairs of one update of every row of a table.
class Assignments {
 public:
  void add(const QString& column, const QVariant& value) {
    sets_ << column + QStringLiteral(" = ?");
    values_ << value;
  }
  void run(common::Database& db, const QString& table) const;

 private:
  QStringList sets_;
  QVariantList values_;
};

}  // namespace ruleeditor
