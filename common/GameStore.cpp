#include "common/GameStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Schema.h"

namespace common {
namespace {

// A connection to the server's maintenance database, for creating and dropping the game database.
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

}  // namespace

bool GameDatabaseExists(const DbSettings& settings, QString* error) {
  if (error) error->clear();
  if (settings.backend == Backend::Sqlite) return QFileInfo(settings.sqliteFile).isFile();
  Database admin(adminSettings(settings));
  if (!admin.open(error)) return false;
  try {
    return !admin.query(QStringLiteral("select 1 from pg_database where datname = ?"), {settings.database}).isEmpty();
  } catch (const DbError& e) {
    if (error) *error = e.message();
    return false;
  }
}

bool CreateEmptyGameDatabase(const DbSettings& settings, QString* error) {
  if (error) error->clear();
  if (settings.backend == Backend::Sqlite) {
    QDir().mkpath(QFileInfo(settings.sqliteFile).absolutePath());
    Database db(settings);
    return db.open(error);  // opening creates the file
  }
  Database admin(adminSettings(settings));
  if (!admin.open(error)) return false;
  try {
    if (!admin.query(QStringLiteral("select 1 from pg_database where datname = ?"), {settings.database}).isEmpty())
      return true;
    admin.execute(QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(quotedName(settings.database)));
    return true;
  } catch (const DbError& e) {
    if (error) *error = e.message();
    return false;
  }
}

bool DropGameDatabase(const DbSettings& settings, QString* error) {
  if (error) error->clear();
  if (settings.backend == Backend::Sqlite) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
      const QString path = settings.sqliteFile + suffix;
      if (QFile::exists(path) && !QFile::remove(path)) {
        if (error) *error = QStringLiteral("cannot remove ") + path;
        return false;
      }
    }
    return true;
  }
  Database admin(adminSettings(settings));
  if (!admin.open(error)) return false;
  try {
    admin.execute(QStringLiteral("drop database if exists %1 with (force)").arg(quotedName(settings.database)));
    return true;
  } catch (const DbError& e) {
    if (error) *error = e.message();
    return false;
  }
}

void RecreateSchema(Database& db) {
  const Schema& schema = Schema::game();
  const Dialect& d = db.dialect();
  for (const View& v : schema.views()) db.execute(d.dropView(v.name));
  for (const Table& t : schema.tables()) db.execute(d.dropTable(t.name));
  for (const Table& t : schema.tables()) db.execute(d.createTable(t));
  for (const View& v : schema.views()) db.execute(d.createView(v));
}

}  // namespace common
