/*
 * Makes, checks and restores backups of the game database as standalone SQLite files.
 * BackupGameDatabase copies every schema table inside one read snapshot into a fresh file named
 * with a ".partial" suffix, adds a table of per-table SHA-256 digests, and only then renames the
 * file into place. CheckBackupFile tests the file's header, integrity, column lists, version and
 * digests in that order. RestoreGameDatabase runs that check first, refuses a game in use, and
 * replaces every table in one transaction before clearing login states and resetting identity
 * counters.
 */
#include "common/Backup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "common/GameStore.h"
#include "common/Schema.h"

namespace common {
namespace {

bool looksLikeSqlite(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // Every SQLite database file begins with these 16 bytes, so any other file is refused before a
  // driver is asked to open it.
  return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString selectAll(const Table& t) {
  QString sql = QStringLiteral("select %1 from %2").arg(t.columnNames().join(QLatin1Char(',')), t.name);
  // Tables with an id column are read in id order; the others come in whatever order the backend
  // returns.
  if (t.hasId()) sql += QStringLiteral(" order by ") + t.columns[t.idIndex()].name;
  return sql;
}

const QString kDigestTable = QStringLiteral("备份校验");

// The digest of a table's rows as the backup file holds them: every value with its kind, so that
// null and "", 5 and "5" differ, in the file's row order.
QString tableDigest(Database& file, const Table& t) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(t.name.toUtf8());
  const QString sql =
      QStringLiteral("select %1 from %2 order by rowid").arg(t.columnNames().join(QLatin1Char(',')), t.name);
  for (const ValueRow& row : file.queryValues(sql)) {
    // A record separator before each row keeps the row boundaries part of the hash.
    hash.addData(QByteArrayView("\x1e", 1));
    for (const QVariant& v : row) {
      QByteArray bytes;
      char kind = 't';
      if (v.isNull())
        kind = 'n';
      else if (v.typeId() == QMetaType::QByteArray)
        kind = 'b', bytes = v.toByteArray();
      else if (IsNumericValue(v))
        kind = 'd', bytes = ValueToText(v).toUtf8();
      else
        bytes = v.toString().toUtf8();
      // Each value is framed as kind, byte length and a colon, so adjacent values cannot run
      // together: text "ab" hashes as "t2:ab" and a null as "n0:".
      const QByteArray head = kind + QByteArray::number(bytes.size()) + ':';
      hash.addData(head);
      hash.addData(bytes);
    }
  }
  return QString::fromLatin1(hash.result().toHex());
}

// "" when every table's rows match the digest stored in the file.
QString checkDigest(Database& file) {
  // count(*) comes back as text, so exactly one digest table must exist; a file without one is
  // refused rather than passed unchecked.
  if (file.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"),
                  {kDigestTable}) != QLatin1String("1"))
    return QStringLiteral("备份文件没有内容校验数据，无法确认其完整");
  QMap<QString, QString> stored;
  for (const TextRow& row : file.query(QStringLiteral("select 表名, 摘要 from %1").arg(kDigestTable)))
    stored[row.value(0)] = row.value(1);
  for (const Table& t : Schema::game().tables())
    if (stored.value(t.name) != tableDigest(file, t)) return QStringLiteral("备份文件的内容已损坏: ") + t.name;
  return {};
}

// Every table as of one moment: teams may book while a backup is taken, and a copy made table by
// table would hold, say, a payment's cash without its journal row.
void copyTables(Database& from, Database& to, const TableCopied& tableCopied = {}) {
  Transaction snapshot(from, TransactionKind::ReadSnapshot);
  for (const Table& t : Schema::game().tables()) {
    // Each table is read whole into memory and then inserted with its ids.
    to.insertFullRows(t.name, from.queryValues(selectAll(t)));
    if (tableCopied) tableCopied(t.name);
  }
  // The snapshot changed nothing; committing it only ends it.
  snapshot.commit();
}

void resetIdentities(Database& db) {
  for (const Table& t : Schema::game().tables()) {
    const QString sql = db.dialect().resetIdentity(t);
    // An empty statement from the dialect means that table has nothing to reset.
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
    // For a sound file, quick_check returns the single row "ok".
    if (file.scalar(QStringLiteral("pragma quick_check")) != QLatin1String("ok"))
      return QStringLiteral("备份文件已损坏");
    for (const Table& t : Schema::game().tables()) {
      QStringList names;
      // Column 1 of table_info is the column name; the names must match the schema's in the same
      // order.
      for (const TextRow& row : file.query(QStringLiteral("pragma table_info(%1)").arg(t.name))) names << row.value(1);
      if (names != t.columnNames()) return QStringLiteral("备份文件缺少或不符的数据表: ") + t.name;
    }
    const QString version = file.scalar(QStringLiteral("select 数据库版本 from 规则库_重要参数"));
    if (version != programVersion) return QStringLiteral("软件版本与数据库版本不相符！");
    const QString damage = checkDigest(file);
    if (!damage.isEmpty()) return damage;
  } catch (const DbError& e) {
    return QStringLiteral("备份文件已损坏: ") + e.message();
  }
  return {};
}

void WriteBackupDigest(Database& file) {
  // Dropping any earlier digest table first leaves exactly one digest row per schema table.
  file.execute(QStringLiteral("drop table if exists %1").arg(kDigestTable));
  file.execute(QStringLiteral("create table %1 (表名 text, 摘要 text)").arg(kDigestTable));
  for (const Table& t : Schema::game().tables())
    file.execute(QStringLiteral("insert into %1 (表名, 摘要) values (?, ?)").arg(kDigestTable),
                 {t.name, tableDigest(file, t)});
}

bool BackupGameDatabase(Database& source, const QString& path, QString* error, const TableCopied& tableCopied) {
  const QString partial = path + QStringLiteral(".partial");
  // Any leftover partial file from an earlier failed run is removed before the new one is created.
  QFile::remove(partial);
  if (!CreateEmptyGameDatabase(DbSettings::standaloneFile(partial, false), error)) return false;
  bool ok = false;
  {
    Database file(DbSettings::standaloneFile(partial, false));
    if (!file.open(error)) return false;
    try {
      Transaction write(file);
      RecreateSchema(file);
      copyTables(source, file, tableCopied);
      WriteBackupDigest(file);
      write.commit();
      ok = true;
    } catch (const DbError& e) {
      if (error) *error = e.message();
    }
  }
  if (ok) {
    // QFile::rename does not overwrite an existing file, so the old backup is removed first.
    QFile::remove(path);
    ok = QFile::rename(partial, path);
    if (!ok && error) *error = QStringLiteral("无法写入文件 ") + path;
  }
  // Whether the copy or the rename failed, no partial file is left behind.
  if (!ok) QFile::remove(partial);
  return ok;
}

bool RestoreGameDatabase(const DbSettings& target, const QString& path, const QString& programVersion, QString* error) {
  const QString problem = CheckBackupFile(path, programVersion);
  if (!problem.isEmpty()) {
    if (error) *error = problem;
    return false;
  }
  QString doubt;
  if (GameDatabaseInUse(target, &doubt)) {
    if (error) *error = doubt.isEmpty() ? kGameInUse : doubt;
    return false;
  }
  if (!CreateEmptyGameDatabase(target, error)) return false;
  DbSettings writable = target;
  writable.create = true;  // the file just made holds no table yet
  Database file(DbSettings::standaloneFile(path, true));
  Database game(writable);
  if (!file.open(error) || !game.open(error)) return false;
  try {
    Transaction replace(game);
    RecreateSchema(game);
    copyTables(file, game);
    // A backup taken during play holds the login stamps of the programs then running: none of them
    // holds the restored game.
    game.execute(QStringLiteral("update 公司信息 set 状态 = ''"));
    // This runs after the rows are copied with their own ids.
    resetIdentities(game);
    replace.commit();
  } catch (const DbError& e) {
    if (error) *error = e.message();
    return false;
  }
  return true;
}

}  // namespace common
