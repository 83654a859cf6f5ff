#pragma once
// Everything the two database systems say or do differently lives here: how a connection is made
// and set up, how the game database is listed, created and dropped, the DDL of the schema, and the
// few constructs of statements that differ. Every other statement of the system is written once in
// the subset both accept.
#include <QString>
#include <QStringList>
#include <QVector>

#include "common/DbSettings.h"
#include "common/Schema.h"

class QSqlDatabase;

namespace common {

class Dialect {
 public:
  explicit Dialect(Backend backend) : backend_(backend) {}
  Backend backend() const { return backend_; }

  // ---------------------------------------------------------------- connections

  // The Qt SQL driver of the backend.
  QString driverName() const;
  // Points a connection not yet open at the game database of the settings, with the backend's options
  // (SQLite: a busy time-out, so several programs share the file; a server: a connect time-out).
  void configureConnection(QSqlDatabase& connection, const DbSettings& settings) const;
  // Statements run on every connection just opened. A required one that fails fails the opening.
  struct SessionStatement {
    QString sql;
    bool required = true;
  };
  // SQLite: the write-ahead log, so readers never wait for a writer (a standalone file keeps the
  // classic journal, so it is one file to copy); read-only files are left as they are.
  QVector<SessionStatement> sessionSetup(const DbSettings& settings) const;
  // Last set-up of a connection just opened. SQLite: the fair wait for the write lock (SqliteWaiting.h)
  // in place of the driver's time-out, with the same limit.
  void finishOpening(QSqlDatabase& connection) const;

  // ---------------------------------------------------------------- the game database as a whole

  // Whether the game database exists. When the server cannot be asked, returns false and sets *error.
  bool gameDatabaseExists(const DbSettings& settings, QString* error) const;
  // Creates the game database without any table (a no-op when it exists).
  bool createGameDatabase(const DbSettings& settings, QString* error) const;
  // Removes the game database; refused (false, *error = kGameInUse) while another program has it open.
  bool dropGameDatabase(const DbSettings& settings, QString* error) const;
  // Whether any other connection has the game database open (a server: another session on it;
  // SQLite: another connection holds the file, so leaving the write-ahead log is refused). A missing
  // game is in nobody's use. When it cannot tell, returns true and sets *error.
  bool gameDatabaseInUse(const DbSettings& settings, QString* error) const;

  // ---------------------------------------------------------------- schema

  QString createTable(const Table& table) const;
  QString createIndex(const Table& table, const Index& index) const;
  QString createView(const View& view) const;
  QString dropTable(const QString& name) const;
  QString dropIndex(const Index& index) const;
  QString dropView(const QString& name) const;

  // ---------------------------------------------------------------- statements

  // Statement that starts a write transaction (SQLite takes the write lock at once, so two
  // programs never deadlock upgrading a read lock).
  QString beginTransaction() const;
  // Statement run right after beginTransaction() that makes the transaction the game's only writer
  // until it ends; "" where the begin itself does (SQLite). A server's transactions would otherwise
  // interleave (read committed) where the system's code counts on one writer at a time.
  QString writeLock() const;
  // Statements run right after beginTransaction() by a write transaction that writes the rows of
  // one company only (a team's step change): it waits for the game's only writer (writeLock) and
  // for another writer of the same company, not for the other companies' own writers.
  QStringList companyWriteLock(const QString& company) const;
  // Statement that starts a transaction which only reads, all of it as of one moment, and waits for
  // no writer (SQLite: a deferred begin, whose first read fixes what the transaction sees).
  QString beginReadSnapshot() const;

  // The server's clock as "yyyy-mm-dd hh:mm:ss" text.
  QString nowText() const;
  // The server's clock `seconds` seconds ago, as nowText() writes it (such texts sort as their times).
  QString nowTextSecondsAgo(int seconds) const;

  // Sort key of a company code column ("U2" before "U10").
  QString companyNumber(const QString& column) const;

  // After rows were inserted with their own numbers: the next auto-number continues after them.
  // Empty when the backend does that by itself.
  QString resetIdentity(const Table& table) const;

 private:
  QString columnType(ColumnKind kind) const;
  Backend backend_;
};

}  // namespace common
