/*
 * Makes a per-test game database and the backend helpers around it. On SQLite the standard
 * database file is copied into the object's temporary folder. On PostgreSQL a uniquely named
 * database is restored from that file on the test server and dropped again in the destructor.
 * Either way the constructor ends by opening the test's own connection, and connect() opens more
 * with the same settings.
 */
#include "tests/support/GameDb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "common/Backup.h"
#include "common/GameStore.h"
#include "common/Version.h"

namespace testsupport {
namespace {
// Shared by every thread of the process; atomic, so concurrent UniqueName calls never draw the
// same number.
QAtomicInt counter;
}

// Only this variable decides; the password variable may be empty.
bool PostgresAvailable() { return !qEnvironmentVariableIsEmpty("MERIDEX_TEST_PG"); }

std::vector<common::Backend> Backends() { return {common::Backend::Sqlite, common::Backend::Postgres}; }

std::vector<common::Backend> AvailableBackends() {
  std::vector<common::Backend> list{common::Backend::Sqlite};
  if (PostgresAvailable()) list.push_back(common::Backend::Postgres);
  return list;
}

std::string BackendName(const ::testing::TestParamInfo<common::Backend>& info) {
  return info.param == common::Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

common::DbSettings PostgresSettings(const QString& database) {
  common::DbSettings s = common::DbSettings::fromServer(
      qEnvironmentVariable("MERIDEX_TEST_PG"), qEnvironmentVariable("MERIDEX_TEST_PG_PASS"), QString(), database);
  return s;
}

// The process id separates test processes run side by side, and the counter separates calls within
// one. For example, prefix "x" in process 4242 on its third call gives "x_4242_2".
QString UniqueName(const QString& prefix) {
  return QStringLiteral("%1_%2_%3")
      .arg(prefix)
      .arg(QCoreApplication::applicationPid())
      .arg(counter.fetchAndAddRelaxed(1));
}

QString StandardGameDbPath() { return QStringLiteral(MERIDEX_STANDARD_GAME_DB); }

QStringList IndexNames(common::Database& db) {
  const QString sql = db.backend() == common::Backend::Sqlite
                          ? QStringLiteral("select name from sqlite_master where type = 'index'")
                          : QStringLiteral("select indexname from pg_indexes where schemaname = current_schema()");
  QStringList names;
  for (const common::TextRow& row : db.query(sql)) names << row.value(0).toLower();
  return names;
}

QString ArtifactFolder() {
  QString folder = qEnvironmentVariable("MERIDEX_TEST_ARTIFACTS");
  // Without the variable, a fixed folder under the system temporary folder; mkpath creates it when
  // missing and leaves it as it is when present.
  if (folder.isEmpty()) folder = QDir::temp().filePath(QStringLiteral("meridex-test-artifacts"));
  QDir().mkpath(folder);
  return folder;
}

GameDb::GameDb(common::Backend backend) {
  if (backend == common::Backend::Sqlite) {
    settings_.backend = common::Backend::Sqlite;
    settings_.sqliteFile = dir_.filePath(QStringLiteral("新zi.db"));
    if (!QFile::copy(StandardGameDbPath(), settings_.sqliteFile))
      throw std::runtime_error("cannot copy the standard game database");
    // Owner read and write, so the test can write to the copy whatever the permissions of the
    // standard file.
    QFile::setPermissions(settings_.sqliteFile, QFile::ReadOwner | QFile::WriteOwner);
  } else {
    settings_ = PostgresSettings(UniqueName(QStringLiteral("新zi_test")));
    QString error;
    if (!common::RestoreGameDatabase(settings_, StandardGameDbPath(), common::kProgramVersion, &error))
      throw std::runtime_error(("cannot create the test game database: " + error).toStdString());
  }
  db_ = connect();
}

GameDb::~GameDb() {
  // Closed first, since PostgreSQL refuses to drop a database that still has open connections;
  // connections from connect() must be gone by now too.
  db_.reset();
  if (settings_.backend == common::Backend::Postgres) {
    QString error;
    common::DropGameDatabase(settings_, &error);
  }
}

// Each call opens a new connection owned by the caller, and throws when it cannot be opened.
std::unique_ptr<common::Database> GameDb::connect() const {
  auto db = std::make_unique<common::Database>(settings_);
  QString error;
  if (!db->open(&error)) throw std::runtime_error(("cannot open the test game database: " + error).toStdString());
  return db;
}

}  // namespace testsupport
