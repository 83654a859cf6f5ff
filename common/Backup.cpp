#include "common/Backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/GameStore.h"
#include "common/Schema.h"

namespace common {
namespace {

bool looksLikeSqlite(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString selectAll(const Table& t) {
  QString sql = QStringLiteral("select %1 from %2").arg(t.columnNames().join(QLatin1Char(',')), t.name);
  if (t.hasId()) sql += QStringLiteral(" order by ") + t.columns[t.idIndex()].name;
  return sql;
}

void copyTables(Database& from, Database& to) {
  for (const Table& t : Schema::game().tables()) to.insertFullRows(t.name, from.queryValues(selectAll(t)));
}

void resetIdentities(Database& db) {
  for (const Table& t : Schema::game().tables()) {
    const QString sql = db.dialect().resetIdentity(t);
    if (!sql.isEmpty()) db.query(sql);
  }
}

}  // namespace

QString CheckBackupFile(const QString& path, const QString& programVersion) {
  if (!QFileInfo(path).isFile()) return QStringLiteral("文件不存在: ") + path;
  if (!looksLikeSqlite(path)) return QStringLiteral("不是本系统的数据备份文件");
  Database file(DbSettings::standaloneFile(path, true));
  QString error;
  if (!file.open(&error)) return QStringLiteral("备份文件无法打开: ") + error;
  try {
    if (file.scalar(QStringLiteral("pragma quick_check")) != QLatin1String("ok"))
      return QStringLiteral("备份文件已损坏");
    for (const Table& t : Schema::game().tables()) {
      QStringList names;
      for (const TextRow& row : file.query(QStringLiteral("pragma table_info(%1)").arg(t.name))) names << row.value(1);
      if (names != t.columnNames()) return QStringLiteral("备份文件缺少或不符的数据表: ") + t.name;
    }
    const QString version = file.scalar(QStringLiteral("select 数据库版本 from 规则库_重要参数"));
    if (version != programVersion) return QStringLiteral("软件版本与数据库版本不相符！");
  } catch (const DbError& e) {
    return QStringLiteral("备份文件已损坏: ") + e.message();
  }
  return {};
}

bool BackupGameDatabase(Database& source, const QString& path, QString* error) {
  const QString partial = path + QStringLiteral(".partial");
  QFile::remove(partial);
  QDir().mkpath(QFileInfo(path).absolutePath());
  bool ok = false;
  {
    Database file(DbSettings::standaloneFile(partial, false));
    if (!file.open(error)) return false;
    try {
      Transaction write(file);
      RecreateSchema(file);
      copyTables(source, file);
      write.commit();
      ok = true;
    } catch (const DbError& e) {
      if (error) *error = e.message();
    }
  }
  if (ok) {
    QFile::remove(path);
    ok = QFile::rename(partial, path);
    if (!ok && error) *error = QStringLiteral("cannot write ") + path;
  }
  if (!ok) QFile::remove(partial);
  return ok;
}

bool RestoreGameDatabase(const DbSettings& target, const QString& path, const QString& programVersion,
                         QString* error) {
  const QString problem = CheckBackupFile(path, programVersion);
  if (!problem.isEmpty()) {
    if (error) *error = problem;
    return false;
  }
  if (!CreateEmptyGameDatabase(target, error)) return false;
  Database file(DbSettings::standaloneFile(path, true));
  Database game(target);
  if (!file.open(error) || !game.open(error)) return false;
  try {
    Transaction replace(game);
    RecreateSchema(game);
    copyTables(file, game);
    resetIdentities(game);
    replace.commit();
  } catch (const DbError& e) {
    if (error) *error = e.message();
    return false;
  }
  return true;
}

}  // namespace common
