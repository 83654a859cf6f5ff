#include "common/Dialect.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include "common/Database.h"
#include "common/SqliteWaiting.h"

namespace common {
namespace {

// How long an embedded game's writer waits for the lock (also the driver's QSQLITE_BUSY_TIMEOUT).
constexpr std::chrono::milliseconds kSqliteBusyLimit{30000};

// A connection to the server's maintenance database, for listing, creating and dropping the game database.
DbSettings adminSettings(const DbSettings& settings) {
  DbSettings admin = settings;
  admin.database = QStringLiteral("postgres");
  return admin;
}

QString quotedName(const QString& name) {
  QString n = name;
  n.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

// The file as an SQLite URI that opens it for reading and writing but never creates it.
QString existingFileUri(const QString& path) {
  QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  url.setQuery(QStringLiteral("mode=rw"));
  return url.toString(QUrl::FullyEncoded);
}

// Creates the file empty and readable by its owner only (it will hold password hashes); SQLite gives
// its write-ahead log and shared-memory files the same permissions.
bool createPrivateFile(const QString& path, QString* error) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (QFileInfo::exists(path)) return true;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
    if (error) *error = QStringLiteral("无法创建文件 ") + path;
    return false;
  }
  return true;
}

// Whether another connection holds the embedded game's file: only the last connection may leave the
// write-ahead log (every game connection opens in it), so the switch fails while others are there.
bool sqliteFileInUse(const QString& path, QString* error) {
  static QAtomicInt probes;
  const QString name = QStringLiteral("meridex-probe-%1").arg(probes.fetchAndAddRelaxed(1));
  bool inUse = true;
  {
    QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    probe.setDatabaseName(existingFileUri(path));
    probe.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_URI"));
    if (!probe.open()) {
      if (error) *error = probe.lastError().text().simplified();
    } else {
      QSqlQuery q(probe);
      inUse = !(q.exec(QStringLiteral("pragma journal_mode=delete")) && q.next() &&
                q.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0);
      q.finish();
      probe.close();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return inUse;
}

bool serverHasDatabase(Database& admin, const QString& name) {
  return !admin.query(QStringLiteral("select 1 from pg_database where datname = ?"), {name}).isEmpty();
}

// Runs work on a connection to the server's maintenance database; false with *error when it fails.
template <typename Work>
bool onServer(const DbSettings& settings, QString* error, Work work) {
  Database admin(adminSettings(settings));
  if (!admin.open(error)) return false;
  try {
    return work(admin);
  } catch (const DbError& e) {
    if (error) *error = e.message();
    return false;
  }
}

}  // namespace

// ---------------------------------------------------------------- connections

QString Dialect::driverName() const {
  return backend_ == Backend::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

void Dialect::configureConnection(QSqlDatabase& connection, const DbSettings& settings) const {
  if (backend_ == Backend::Sqlite) {
    if (settings.readOnly) {
      connection.setDatabaseName(settings.sqliteFile);
      connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000;QSQLITE_OPEN_READONLY"));
    } else if (settings.create) {
      connection.setDatabaseName(settings.sqliteFile);
      connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    } else {
      connection.setDatabaseName(existingFileUri(settings.sqliteFile));
      connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000;QSQLITE_OPEN_URI"));
    }
    return;
  }
  connection.setHostName(settings.host);
  connection.setPort(settings.port);
  connection.setDatabaseName(settings.database);
  connection.setUserName(settings.user);
  connection.setPassword(settings.password);
  // A network that stops answering (a cable pulled, a switch down) ends the connection within
  // seconds rather than the system's quarter of an hour: unanswered data gives up after 15 seconds,
  // an idle or waiting connection is probed after 10. The program then connects again (Database).
  connection.setConnectOptions(
      QStringLiteral("connect_timeout=5;tcp_user_timeout=15000;keepalives=1;keepalives_idle=10;keepalives_interval=5;"
                     "keepalives_count=2"));
}

void Dialect::finishOpening(QSqlDatabase& connection) const {
  if (backend_ == Backend::Sqlite) WaitFairlyWhenBusy(connection, kSqliteBusyLimit);
}

QVector<Dialect::SessionStatement> Dialect::sessionSetup(const DbSettings& settings) const {
  // A prepared statement is planned once, not at each run: the server would otherwise plan the first
  // runs anew and may keep doing so (the step snapshot's union of 26 reads took 3 ms of planning), and
  // the programs' reads are lookups by company, year or number whose one plan suits every value.
  if (backend_ == Backend::Postgres)
    return {{QStringLiteral("set client_min_messages to warning"), false},
            {QStringLiteral("set plan_cache_mode to force_generic_plan"), false}};
  if (settings.readOnly) return {};
  return {
      {settings.standalone ? QStringLiteral("pragma journal_mode=delete") : QStringLiteral("pragma journal_mode=wal")},
      {QStringLiteral("pragma synchronous=normal")}};
}

// ---------------------------------------------------------------- the game database as a whole

bool Dialect::gameDatabaseExists(const DbSettings& settings, QString* error) const {
  if (error) error->clear();
  if (backend_ == Backend::Sqlite) {
    // A file without any table (an empty one) is no game.
    if (!QFileInfo(settings.sqliteFile).isFile()) return false;
    DbSettings existing = settings;
    existing.create = false;
    existing.standalone = false;
    Database game(existing);
    QString why;
    if (game.open(&why)) return true;
    if (why != kNoGameDatabase && error) *error = why;
    return false;
  }
  return onServer(settings, error, [&](Database& admin) { return serverHasDatabase(admin, settings.database); });
}

bool Dialect::createGameDatabase(const DbSettings& settings, QString* error) const {
  if (error) error->clear();
  if (backend_ == Backend::Sqlite) {
    if (!createPrivateFile(settings.sqliteFile, error)) return false;
    DbSettings creating = settings;
    creating.create = true;
    Database db(creating);
    return db.open(error);
  }
  return onServer(settings, error, [&](Database& admin) {
    if (!serverHasDatabase(admin, settings.database))
      admin.execute(
          QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(quotedName(settings.database)));
    return true;
  });
}

bool Dialect::gameDatabaseInUse(const DbSettings& settings, QString* error) const {
  if (error) error->clear();
  if (backend_ == Backend::Sqlite)
    return QFileInfo(settings.sqliteFile).isFile() && sqliteFileInUse(settings.sqliteFile, error);
  bool inUse = true;
  onServer(settings, error, [&](Database& admin) {
    // A session just closed (the caller's own check of a password, say) leaves the server's list a
    // moment later: ask again for a second before calling the game busy.
    for (int attempt = 0; attempt < 10; ++attempt) {
      inUse = admin.scalar(
                  QStringLiteral("select count(*) from pg_stat_activity where datname = ? and pid <> pg_backend_pid()"),
                  {settings.database}) != QLatin1String("0");
      if (!inUse) break;
      QThread::msleep(100);
    }
    return true;
  });
  return inUse;
}

bool Dialect::dropGameDatabase(const DbSettings& settings, QString* error) const {
  if (error) error->clear();
  if (gameDatabaseInUse(settings, error)) {
    if (error && error->isEmpty()) *error = kGameInUse;
    return false;
  }
  if (backend_ == Backend::Sqlite) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
      const QString path = settings.sqliteFile + suffix;
      if (QFile::exists(path) && !QFile::remove(path)) {
        if (error) *error = QStringLiteral("无法删除文件 ") + path;
        return false;
      }
    }
    return true;
  }
  return onServer(settings, error, [&](Database& admin) {
    // Without force: a program that connected since the check makes the server refuse.
    admin.execute(QStringLiteral("drop database if exists %1").arg(quotedName(settings.database)));
    return true;
  });
}

// ---------------------------------------------------------------- schema

QString Dialect::columnType(ColumnKind kind) const {
  const bool pg = backend_ == Backend::Postgres;
  switch (kind) {
    case ColumnKind::Id:
      return pg ? QStringLiteral("integer generated by default as identity primary key")
                : QStringLiteral("integer primary key autoincrement");
    case ColumnKind::Number:
      return QStringLiteral("numeric");
    case ColumnKind::Blob:
      return pg ? QStringLiteral("bytea") : QStringLiteral("blob");
    case ColumnKind::Text:
      break;
  }
  return QStringLiteral("text");
}

QString Dialect::createTable(const Table& table) const {
  QStringList columns;
  for (const Column& c : table.columns) columns << c.name + QLatin1Char(' ') + columnType(c.kind);
  return QStringLiteral("create table %1 (%2)").arg(table.name, columns.join(QStringLiteral(", ")));
}

QString Dialect::createIndex(const Table& table, const Index& index) const {
  return QStringLiteral("create %1index %2 on %3 (%4)")
      .arg(index.unique ? QStringLiteral("unique ") : QString(), index.name, table.name,
           index.columns.join(QStringLiteral(", ")));
}

QString Dialect::createView(const View& view) const {
  return QStringLiteral("create view %1 as %2").arg(view.name, view.select);
}

QString Dialect::dropTable(const QString& name) const { return QStringLiteral("drop table if exists %1").arg(name); }

QString Dialect::dropIndex(const Index& index) const {
  return QStringLiteral("drop index if exists %1").arg(index.name);
}

QString Dialect::dropView(const QString& name) const { return QStringLiteral("drop view if exists %1").arg(name); }

// ---------------------------------------------------------------- statements

QString Dialect::beginTransaction() const {
  return backend_ == Backend::Sqlite ? QStringLiteral("begin immediate") : QStringLiteral("begin");
}

// One game-wide key: a server's advisory locks are kept per database, so the key names the game.
// Taken by every write transaction as it begins and released by its commit or rollback, it is the
// server's counterpart of SQLite's "begin immediate": writers follow one another as on the embedded
// game, while single statements outside a transaction (presence) and readers take nothing and
// never queue behind a writer. A company's own writer (companyWriteLock) shares the key with the
// other companies' own writers and holds its company's key alone: a class's step changes go side by
// side, and any other writer (a trade, a correction, a rollback, the year's advance) still has the
// game to itself.
QString Dialect::writeLock() const {
  return backend_ == Backend::Sqlite ? QString() : QStringLiteral("select pg_advisory_xact_lock(4775123780)");
}

QStringList Dialect::companyWriteLock(const QString& company) const {
  if (backend_ == Backend::Sqlite) return {};
  QString quoted = company;
  quoted.replace(QLatin1Char('\''), QLatin1String("''"));
  return {QStringLiteral("select pg_advisory_xact_lock_shared(4775123780)"),
          QStringLiteral("select pg_advisory_xact_lock(1297237080, hashtext('%1'))").arg(quoted)};
}

QString Dialect::beginReadSnapshot() const {
  return backend_ == Backend::Sqlite ? QStringLiteral("begin")
                                     : QStringLiteral("begin transaction isolation level repeatable read, read only");
}

QString Dialect::nowText() const {
  return backend_ == Backend::Sqlite ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%S','now','localtime')")
                                     : QStringLiteral("to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')");
}

QString Dialect::nowTextSecondsAgo(int seconds) const {
  return backend_ == Backend::Sqlite
             ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%S','now','localtime','-%1 seconds')").arg(seconds)
             : QStringLiteral("to_char(localtimestamp - interval '%1 seconds', 'YYYY-MM-DD HH24:MI:SS')").arg(seconds);
}

QString Dialect::companyNumber(const QString& column) const {
  return QStringLiteral("cast(substr(%1,2,3) as integer)").arg(column);
}

QString Dialect::resetIdentity(const Table& table) const {
  if (backend_ != Backend::Postgres || !table.hasId()) return {};
  const QString id = table.columns[table.idIndex()].name;
  return QStringLiteral(
             "select setval(pg_get_serial_sequence('%1','%2'), "
             "(select coalesce(max(%2),0)+1 from %1), false)")
      .arg(table.name, id);
}

}  // namespace common
