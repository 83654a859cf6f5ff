#pragma once
// The game database's schema, written once as data (data/schema.txt, compiled in) and turned into
// each backend's DDL by the dialect. The column order of every table is the contract that positional
// inserts and "select *" readers rely on.
#include <QString>
#include <QStringList>
#include <QVector>

namespace common {

enum class ColumnKind { Id, Text, Number, Blob };

struct Column {
  QString name;
  ColumnKind kind = ColumnKind::Text;
};

// An index of a table: lookups by its columns, or a key (unique) that refuses a second row with the
// same values. Created after the table's rows are in place or before; never part of the column order.
struct Index {
  QString name;  // derived from the table and columns, the same on every backend
  QStringList columns;
  bool unique = false;
};

struct Table {
  QString name;
  QVector<Column> columns;
  QVector<Index> indexes;

  int idIndex() const;  // the auto-numbered column, -1 when none
  bool hasId() const { return idIndex() >= 0; }
  int indexOf(const QString& column) const;  // -1 when absent
  QVector<Column> insertColumns() const;     // every column but the auto-numbered one
  QStringList columnNames() const;
};

struct View {
  QString name;
  QString select;  // the view's SELECT, portable to every backend
};

class Schema {
 public:
  // Parses the schema text; on a syntax error returns an empty schema and sets *error.
  static Schema parse(const QString& text, QString* error);
  // The schema of the game database, parsed once from the compiled-in data.
  static const Schema& game();

  const Table* table(const QString& name) const;
  const QVector<Table>& tables() const { return tables_; }
  const QVector<View>& views() const { return views_; }

 private:
  QVector<Table> tables_;
  QVector<View> views_;
};

}  // namespace common
