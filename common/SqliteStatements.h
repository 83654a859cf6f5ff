#pragma once
// The embedded game's statements run straight on SQLite. Qt's driver copies every value it reads
// through its row cache, QSqlField records and UTF-16; in the step snapshot's read of a few hundred
// rows that cost as much as SQLite's own work. Values come back as the driver hands them over
// (integers as qlonglong, reals as double, texts as QString, blobs as QByteArray, null as a null
// QString), and values are bound as it binds them, so the rest of the program sees no difference.
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <unordered_map>

#include "common/Database.h"
#include "common/DirectStatements.h"

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace common {

// The SQLite handle under a Qt connection; null when the connection is no open SQLite connection.
sqlite3* SqliteHandle(QSqlDatabase& connection);

class SqliteStatements : public DirectStatements {
 public:
  explicit SqliteStatements(sqlite3* db) : db_(db) {}
  ~SqliteStatements() override { clear(); }
  SqliteStatements(const SqliteStatements&) = delete;
  SqliteStatements& operator=(const SqliteStatements&) = delete;

  // Runs one statement ("?" marks the values) and appends its rows to *rows when given. Returns the
  // number of rows it changed. A statement with values is prepared once and kept; one without is
  // prepared for this run only (it may carry its values in its text). Failures raise DbError.
  int run(const QString& sql, const QVariantList& params, QVector<QVariantList>* rows) override;
  // Hands each row to `row` where SQLite holds it (a null as Null, never a Value but for a blob).
  void visit(const QString& sql, const QVariantList& params, const RowVisitor& row) override;
  // Finalizes every kept statement (before the connection closes).
  void clear();

 private:
  static constexpr size_t kMaxStatements = 256;
  sqlite3_stmt* prepare(const QString& sql);
  // Runs the statement, calling `atRow` at each row it returns.
  int step(const QString& sql, const QVariantList& params, const std::function<void(sqlite3_stmt*)>& atRow);
  sqlite3* db_;
  std::unordered_map<QString, sqlite3_stmt*> statements_;
};

}  // namespace common
