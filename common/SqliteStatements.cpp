/*
 * Runs statements straight on an open SQLite connection, below Qt's driver. Bind turns each
 * QVariant into a SQLite value, and step prepares or reuses the statement, binds every value,
 * steps through the rows and always resets it. Run converts each returned cell into a QVariant
 * list, while visit hands each row to a callback as cells still held by SQLite. Statements with
 * values are kept in a map of up to 256 by their text, and clear finalizes them all; it must run
 * before the connection closes.
 */
#include "common/SqliteStatements.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <memory>

namespace common {
namespace {

// SQLITE_TRANSIENT makes SQLite copy the bytes, because `text` is destroyed when this function
// returns.
int BindText(sqlite3_stmt* statement, int at, const QString& value) {
  const QByteArray text = value.toUtf8();
  return sqlite3_bind_text64(statement, at, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                             SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Every integer kind binds as a 64-bit integer, and dates and times bind as ISO text; any other
// type binds as its toString() text.
int Bind(sqlite3_stmt* statement, int at, const QVariant& value) {
  if (BoundAsNull(value)) return sqlite3_bind_null(statement, at);
  switch (value.typeId()) {
    case QMetaType::QByteArray: {
      const QByteArray& bytes = *static_cast<const QByteArray*>(value.constData());
      return sqlite3_bind_blob64(statement, at, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return sqlite3_bind_int64(statement, at, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(statement, at, value.toDouble());
    case QMetaType::QDateTime:
      return BindText(statement, at, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QDate:
      return BindText(statement, at, value.toDate().toString(Qt::ISODate));
    case QMetaType::QTime:
      return BindText(statement, at, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    default:
      return BindText(statement, at, value.toString());
  }
}

// The value of column c where SQLite holds it; a blob is copied into `blob`.
CellView CellOf(sqlite3_stmt* statement, int c, QVariant& blob) {
  CellView cell;
  switch (sqlite3_column_type(statement, c)) {
    case SQLITE_NULL:
      break;
    case SQLITE_INTEGER:
      cell.kind = CellView::Kind::Integer;
      cell.integer = sqlite3_column_int64(statement, c);
      break;
    case SQLITE_FLOAT:
      cell.kind = CellView::Kind::Real;
      cell.real = sqlite3_column_double(statement, c);
      break;
    case SQLITE_TEXT:
      cell.kind = CellView::Kind::Text;
      cell.text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
      cell.size = sqlite3_column_bytes(statement, c);
      break;
    default:
      // The blob is copied into the caller's `blob`, so `cell.value` stays valid only while that
      // variant lives and is not reused for another column.
      blob = QVariant(
          QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, c)), sqlite3_column_bytes(statement, c)));
      cell.kind = CellView::Kind::Value;
      cell.value = &blob;
  }
  return cell;
}

}  // namespace

sqlite3* SqliteHandle(QSqlDatabase& connection) {
  const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
  // Checking the handle's type name keeps any other driver's handle from being read as a sqlite3
  // pointer.
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

sqlite3_stmt* SqliteStatements::prepare(const QString& sql) {
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(db_, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         &tail) != SQLITE_OK)
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)).simplified());
  if (!statement) throw DbError(QStringLiteral("没有可执行的语句"));  // only blanks or a comment
  // `tail` points past the first statement. Anything but blanks after it is a second statement,
  // which would never run, so it is refused; the prepared statement is finalized first so it does
  // not leak.
  if (!QByteArray(tail).trimmed().isEmpty()) {
    sqlite3_finalize(statement);
    throw DbError(QStringLiteral("Unable to execute multiple statements at a time"));
  }
  return statement;
}

int SqliteStatements::run(const QString& sql, const QVariantList& params, QVector<QVariantList>* rows) {
  if (!rows) return step(sql, params, {});
  // One `blob` serves every column here, because each cell is turned into a QVariant before the
  // next column overwrites it.
  return step(sql, params, [rows](sqlite3_stmt* statement) {
    const int columns = sqlite3_column_count(statement);
    QVariantList row;
    row.reserve(columns);
    QVariant blob;
    for (int c = 0; c < columns; ++c) row.append(CellValue(CellOf(statement, c, blob)));
    rows->append(std::move(row));
  });
}

void SqliteStatements::visit(const QString& sql, const QVariantList& params, const RowVisitor& row) {
  // Each column gets its own blob slot, because a whole row of cells is handed over at once and
  // each Value cell points into its slot.
  QVector<CellView> cells;
  QVector<QVariant> blobs;
  step(sql, params, [&](sqlite3_stmt* statement) {
    const int columns = sqlite3_column_count(statement);
    cells.resize(columns);
    blobs.resize(columns);
    for (int c = 0; c < columns; ++c) cells[c] = CellOf(statement, c, blobs[c]);
    row(cells.constData(), columns);
  });
}

int SqliteStatements::step(const QString& sql, const QVariantList& params,
                           const std::function<void(sqlite3_stmt*)>& atRow) {
  sqlite3_stmt* statement = nullptr;
  // Finalizes a statement prepared for this run only when step returns or throws. Kept statements
  // are never put here.
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> once(nullptr, &sqlite3_finalize);
  if (params.isEmpty()) {
    statement = prepare(sql);
    once.reset(statement);
  } else if (auto found = statements_.find(sql); found != statements_.end()) {
    statement = found->second;
  } else {
    statement = prepare(sql);
    // When the map is full, every kept statement is finalized before the new one goes in. For
    // example, the 257th distinct text empties the map and becomes its only entry.
    if (statements_.size() >= kMaxStatements) clear();
    statements_.emplace(sql, statement);
  }
  // Reset whatever happens, so no statement stays in progress on the connection. A kept statement
  // stays usable after a failure (SQLite prepares it anew itself when the tables change).
  struct Reset {
    sqlite3_stmt* s;
    ~Reset() { sqlite3_reset(s); }
  } reset{statement};
  const auto fail = [&]() { throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)).simplified()); };

  // The check comes before binding, so a kept statement is never run with values left over from
  // its previous run.
  if (sqlite3_bind_parameter_count(statement) != params.size())
    throw DbError(QStringLiteral("Parameter count mismatch"));
  for (int i = 0; i < params.size(); ++i)
    if (Bind(statement, i + 1, params[i]) != SQLITE_OK) fail();

  for (;;) {
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_DONE) break;
    if (stepped != SQLITE_ROW) fail();
    if (atRow) atRow(statement);
  }
  // Reports the rows changed by the most recently completed insert, update or delete on the
  // connection.
  return sqlite3_changes(db_);
}

// Must run while `db_` is still open; the destructor calls it as well.
void SqliteStatements::clear() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
}

}  // namespace common
