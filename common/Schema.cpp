/*
 * Parses the compiled-in schema text into tables (with their columns and indexes) and views, and
 * answers lookups on them. The text is line based: an unindented "table NAME" or "view NAME" opens
 * a block, indented lines fill the latest block, and blank lines or lines starting with '#' are
 * skipped. Schema::game parses the resource once, on first use, and raises std::runtime_error when
 * the resource is missing or does not parse. Lookups by name scan in declaration order.
 */
#include "common/Schema.h"

#include <QFile>
#include <QHash>
#include <stdexcept>

namespace common {

int Table::indexOf(const QString& column) const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].name == column) return i;
  return -1;
}

// The parser allows at most one Id column per table, so the first one found is the only one; -1
// when the table has none.
int Table::idIndex() const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].kind == ColumnKind::Id) return i;
  return -1;
}

QVector<Column> Table::insertColumns() const {
  QVector<Column> result;
  for (const Column& c : columns)
    if (c.kind != ColumnKind::Id) result << c;
  return result;
}

QStringList Table::columnNames() const {
  QStringList names;
  for (const Column& c : columns) names << c.name;
  return names;
}

namespace {

// Every backend takes index names of up to 63 bytes (PostgreSQL cuts longer ones).
constexpr int kMaxNameBytes = 63;

// An index line of a table block: "index COLUMN..." or "unique COLUMN..."; "" when added, else why not.
// "cover COLUMN..." is an index by those columns that also holds every other column: a read of all
// the rows of one company finds them side by side in the index instead of one table page a row.
QString addIndex(Table& table, const QStringList& words) {
  if (words.size() < 2) return QStringLiteral("expected 'index|unique|cover COLUMN...'");
  Index index;
  index.unique = words[0] == QLatin1String("unique");
  const bool covering = words[0] == QLatin1String("cover");
  index.columns = words.mid(1);
  for (const QString& column : index.columns)
    if (table.indexOf(column) < 0) return QStringLiteral("index on a column not defined above: ") + column;
  // The name comes from the columns written on the line, before a covering index appends the rest:
  // "cover 公司" on table T gives cx_T_公司.
  index.name = (index.unique ? QStringLiteral("ux_")
                : covering   ? QStringLiteral("cx_")
                             : QStringLiteral("ix_")) +
               table.name + QLatin1Char('_') + index.columns.join(QLatin1Char('_'));
  // The other columns are appended in table order after the key columns, so a covering index holds
  // only the columns declared above its line.
  if (covering)
    for (const Column& c : table.columns)
      if (!index.columns.contains(c.name)) index.columns << c.name;
  // The length counts UTF-8 bytes, so a CJK character (three bytes) uses up the limit three times
  // as fast: at most 21 such characters in the whole name.
  if (index.name.toUtf8().size() > kMaxNameBytes) return QStringLiteral("index name too long: ") + index.name;
  // Two lines of the same kind on the same columns produce the same name and are refused here.
  for (const Index& other : table.indexes)
    if (other.name == index.name) return QStringLiteral("index defined twice: ") + index.name;
  table.indexes.push_back(index);
  return {};
}

}  // namespace

Schema Schema::parse(const QString& text, QString* error) {
  Schema schema;
  enum class In { Nothing, Table, View } in = In::Nothing;
  const QStringList lines = text.split(QLatin1Char('\n'));
  // Records the 1-based line in *error and returns an empty Schema; *error is cleared only on
  // success, so a caller detects failure by a non-empty error.
  auto fail = [&](int lineNo, const QString& why) {
    if (error) *error = QStringLiteral("schema line %1: %2").arg(lineNo).arg(why);
    return Schema();
  };
  static const QHash<QString, ColumnKind> kinds = {
      {QStringLiteral("id"), ColumnKind::Id},
      {QStringLiteral("text"), ColumnKind::Text},
      {QStringLiteral("num"), ColumnKind::Number},
      {QStringLiteral("blob"), ColumnKind::Blob},
  };
  for (int i = 0; i < lines.size(); ++i) {
    const QString raw = lines[i];
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    // Indentation is judged on the raw line: a leading space or tab makes the line a member of the
    // current block.
    const bool indented = raw.startsWith(QLatin1Char(' ')) || raw.startsWith(QLatin1Char('\t'));
    if (!indented) {
      const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (words.size() != 2) return fail(i + 1, QStringLiteral("expected 'table NAME' or 'view NAME'"));
      if (words[0] == QLatin1String("table")) {
        if (schema.table(words[1])) return fail(i + 1, QStringLiteral("table defined twice: ") + words[1]);
        schema.tables_.push_back(Table{words[1], {}, {}});
        in = In::Table;
      } else if (words[0] == QLatin1String("view")) {
        schema.views_.push_back(View{words[1], {}});
        in = In::View;
      } else {
        return fail(i + 1, QStringLiteral("unknown block ") + words[0]);
      }
      continue;
    }
    if (in == In::Table) {
      const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      // words cannot be empty here: the trimmed line is not empty.
      if (words[0] == QLatin1String("index") || words[0] == QLatin1String("unique") ||
          words[0] == QLatin1String("cover")) {
        const QString why = addIndex(schema.tables_.back(), words);
        if (!why.isEmpty()) return fail(i + 1, why);
        continue;
      }
      if (words.size() != 2 || !kinds.contains(words[1]))
        return fail(i + 1, QStringLiteral("expected 'COLUMN id|text|num|blob'"));
      Table& table = schema.tables_.back();
      if (table.indexOf(words[0]) >= 0) return fail(i + 1, QStringLiteral("column defined twice: ") + words[0]);
      if (kinds[words[1]] == ColumnKind::Id && table.hasId())
        return fail(i + 1, QStringLiteral("a table has one auto-numbered column"));
      table.columns.push_back(Column{words[0], kinds[words[1]]});
    } else if (in == In::View) {
      View& view = schema.views_.back();
      // A view's lines, each trimmed, are joined with newlines into one select text.
      view.select += (view.select.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    } else {
      return fail(i + 1, QStringLiteral("indented line outside a block"));
    }
  }
  for (const Table& t : schema.tables_)
    if (t.columns.isEmpty()) return fail(0, QStringLiteral("table without columns: ") + t.name);
  if (error) error->clear();
  return schema;
}

const Schema& Schema::game() {
  // The lambda runs once, as the initializer of a function-local static; if it throws, the next
  // call tries again.
  static const Schema schema = [] {
    QFile file(QStringLiteral(":/meridex/schema.txt"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the compiled-in schema is missing");
    QString error;
    Schema s = parse(QString::fromUtf8(file.readAll()), &error);
    if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
    return s;
  }();
  return schema;
}

// The pointer points into tables_ and lives as long as the schema; for game() that is the rest of
// the program.
const Table* Schema::table(const QString& name) const {
  for (const Table& t : tables_)
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace common
