/*
 * Checks that a game database backup restores on every available backend with the same rows, and
 * that a finished restore shows no company logged in. It also checks that a restore recreates
 * missing indexes and keys, and that bad backup files are refused without touching the live game.
 * The remaining tests cover removing a game that is in use, and owner-only file permissions on
 * backups and restored files. rowCounts is the shared yardstick: the tests compare per-table row
 * counts taken before and after each step.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/Backup.h"
#include "common/GameStore.h"
#include "common/Schema.h"
#include "common/Version.h"
#include "tests/support/GameDb.h"

using namespace common;
using testsupport::BackendTest;
using testsupport::GameDb;

namespace {

// Counts come back as text keyed by table name, so one map comparison covers every schema table;
// equal maps prove equal row counts, not equal contents.
QMap<QString, QString> rowCounts(Database& db) {
  QMap<QString, QString> counts;
  for (const Table& t : Schema::game().tables())
    counts[t.name] = db.scalar(QStringLiteral("select count(*) from %1").arg(t.name));
  return counts;
}

// A few rows that exercise quotes, numbers, blanks and a photo.
void addSampleRows(Database& db) {
  // A fractional amount, so the restored sum shows whether the number kept its decimal part.
  db.insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), 12.5});
  db.insertRow(QStringLiteral("记录消息"), {"U1", "it's \"quoted\"\nline 2", "0", "S1", "2026-01-01 10:00:00", "0"});
  // The explicit length of 10 keeps the leading zero byte and the bytes after it; without it the
  // array would stop at the zero and be empty.
  db.insertRow(QStringLiteral("公司员工表"), {"U1", "张三", "总经理", "", QByteArray("\x00\xff\xd8 photo", 10), ""});
}

// Every index and key of the schema is in the game database, and the keys refuse a second market
// or auction order of a number already stored.
void expectIndexesAndKeys(Database& db) {
  // Each schema name is lowered before the lookup, so IndexNames is expected to report names in
  // lower case.
  const QStringList present = testsupport::IndexNames(db);
  for (const Table& t : Schema::game().tables())
    for (const Index& i : t.indexes) EXPECT_TRUE(present.contains(i.name.toLower())) << i.name.toStdString();
  // The same order row is inserted twice: the first must succeed, the second must hit the unique
  // key and throw.
  const QVariantList order = {"1L01", "P1", 1, 3, 3, "0", "", "本地", "1", "", "", "", "", "", ""};
  db.insertRow(QStringLiteral("市场订单"), order);
  EXPECT_THROW(db.insertRow(QStringLiteral("市场订单"), order), DbError);
  const QVariantList auction = {"1LP4-1", "本地", "P4", 1, "", "", "", "", 0, "", 1, "1", ""};
  db.insertRow(QStringLiteral("竞拍订单"), auction);
  EXPECT_THROW(db.insertRow(QStringLiteral("竞拍订单"), auction), DbError);
  // Exactly one row with that number remains, so the refused insert left nothing behind.
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from 市场订单 where 订单号 = '1L01'")), "1");
}

class BackupTest : public BackendTest {};
MERIDEX_ON_BACKENDS(BackupTest);

TEST_P(BackupTest, BackupRestoresOnEveryBackendWithTheSameRows) {
  addSampleRows(db());
  // Taken while the companies were logged in: the restored game has none logged in.
  ASSERT_GE(db().execute(QStringLiteral("update 公司信息 set 状态 = ") + db().dialect().nowText() +
                         QStringLiteral(" || ' token'")),
            1);
  // Counts are taken after the sample rows and the status update, so they include both.
  const QMap<QString, QString> before = rowCounts(db());
  const QString file = game().tempPath(QStringLiteral("backup.db"));
  QString error;
  ASSERT_TRUE(BackupGameDatabase(db(), file, &error)) << error.toStdString();
  // An empty string is the check's way of accepting the file.
  ASSERT_EQ(CheckBackupFile(file, kProgramVersion), "");

  // Each backend restores the same file, so a backup made on one backend must restore on another.
  for (Backend target : testsupport::AvailableBackends()) {
    GameDb other(target);
    // This extra row is not in the backup; equal counts after the restore prove that the restore
    // replaces the target's rows rather than adding to them.
    other.db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U9"), 1});  // replaced by the restore
    // A restore is refused while the game is open (see the kGameInUse test below), so the target's
    // own connection is closed first.
    other.db().close();
    ASSERT_TRUE(RestoreGameDatabase(other.settings(), file, kProgramVersion, &error)) << error.toStdString();
    auto restored = other.connect();
    EXPECT_EQ(rowCounts(*restored), before);
    // Every status had been set to the time plus ' token' before the backup; none of them may
    // survive the restore.
    EXPECT_EQ(restored->scalar(QStringLiteral("select count(*) from 公司信息 where coalesce(状态, '') <> ''")), "0");
    EXPECT_EQ(restored->scalar(QStringLiteral("select 消息内容 from 记录消息")), "it's \"quoted\"\nline 2");
    EXPECT_EQ(restored->scalar(QStringLiteral("select sum(现金) from 记录现金")), "12.5");
    const auto photo = restored->queryValues(QStringLiteral("select 照片 from 公司员工表 where 姓名 = '张三'"));
    ASSERT_EQ(photo.size(), 1);
    EXPECT_EQ(photo[0][0].toByteArray(), QByteArray("\x00\xff\xd8 photo", 10));
    // Auto-numbering continues after the restored rows.
    const QString maxId = restored->scalar(QStringLiteral("select max(序号) from 记录现金"));
    restored->insertRow(QStringLiteral("记录现金"), {QStringLiteral("U2"), 1});
    // Compared as integers, so a new row numbered 10 beats 9 even though "10" sorts below "9" as
    // text.
    EXPECT_GT(restored->scalar(QStringLiteral("select max(序号) from 记录现金")).toInt(), maxId.toInt());
  }
}

TEST_P(BackupTest, ABackupHoldsTheGameAsOfOneMomentWhileATeamBooks) {
  // A team's booking writes two tables in one transaction, committed on its own connection after
  // the first of the two was copied and before the second is.
  const QStringList booked = {QStringLiteral("记录现金"), QStringLiteral("记录消息")};
  const QMap<QString, QString> before = rowCounts(db());
  // A second connection, so the booking commits independently of the connection the backup reads
  // through.
  auto team = game().connect();
  bool bookedMeanwhile = false;
  // BackupGameDatabase calls this with table names. It books only once, on the first name that is
  // one of the two booked tables; bookedMeanwhile stops any repeat.
  const auto book = [&](const QString& table) {
    if (bookedMeanwhile || !booked.contains(table)) return;
    Transaction booking(*team);
    team->insertRow(booked[0], {QStringLiteral("U1"), 12.5});
    team->insertRow(booked[1], {"U1", "付款", "0", "S1", "2026-01-01 10:00:00", "0"});
    booking.commit();
    bookedMeanwhile = true;
  };
  const QString file = game().tempPath(QStringLiteral("backup.db"));
  QString error;
  ASSERT_TRUE(BackupGameDatabase(db(), file, &error, book)) << error.toStdString();
  // Proves the hook really ran during the backup, so the count comparison below means something.
  ASSERT_TRUE(bookedMeanwhile);
  // The live game now has the two booked rows.
  ASSERT_NE(rowCounts(db()), before);
  Database copy(DbSettings::standaloneFile(file, true));
  ASSERT_TRUE(copy.open(&error)) << error.toStdString();
  // The copy matches the counts taken before the booking, so the backup contains neither booked
  // row, not even the one in the table copied second.
  EXPECT_EQ(rowCounts(copy), before);
}

// SQLite: a copy of the standard game database; PostgreSQL: restored from it.
TEST_P(BackupTest, AFreshGameDatabaseHasEveryIndexAndKey) { expectIndexesAndKeys(db()); }

TEST_P(BackupTest, ABackupWithoutIndexesRestoresAndTheGameGetsThem) {
  const QString file = game().tempPath(QStringLiteral("backup.db"));
  QString error;
  ASSERT_TRUE(BackupGameDatabase(db(), file, &error)) << error.toStdString();
  {
    // The block ends old before the file is checked, so nothing else has the file open during the
    // check.
    Database old(DbSettings::standaloneFile(file, false));
    ASSERT_TRUE(old.open(&error));
    for (const Table& t : Schema::game().tables())
      for (const Index& i : t.indexes) old.execute(old.dialect().dropIndex(i));
    ASSERT_EQ(testsupport::IndexNames(old), QStringList());
  }
  // A backup without indexes still passes the check.
  ASSERT_EQ(CheckBackupFile(file, kProgramVersion), "");
  for (Backend target : testsupport::AvailableBackends()) {
    GameDb other(target);
    other.db().close();
    ASSERT_TRUE(RestoreGameDatabase(other.settings(), file, kProgramVersion, &error)) << error.toStdString();
    // After the restore, the target has every index and key again, and the keys still refuse
    // duplicates.
    expectIndexesAndKeys(*other.connect());
  }
}

TEST_P(BackupTest, BadFilesAreRefusedAndTheGameStays) {
  addSampleRows(db());
  const QMap<QString, QString> before = rowCounts(db());
  const QString good = game().tempPath(QStringLiteral("good.db"));
  QString error;
  ASSERT_TRUE(BackupGameDatabase(db(), good, &error));

  QFile in(good);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  // Writes the bytes under the temporary path and returns that path; a failed open or write is not
  // checked here.
  auto write = [&](const QString& name, const QByteArray& content) {
    const QString path = game().tempPath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
  };
  // The first half of a valid backup.
  const QString truncated = write(QStringLiteral("truncated.db"), bytes.left(bytes.size() / 2));
  const QString foreign = write(QStringLiteral("foreign.db"), QByteArray("PK\x03\x04 not a game database"));
  // A zero-length file.
  const QString empty = write(QStringLiteral("empty.db"), QByteArray());
  // A SQLite file that is no game database.
  const QString otherSqlite = game().tempPath(QStringLiteral("other.db"));
  {
    Database other(DbSettings::standaloneFile(otherSqlite, false));
    ASSERT_TRUE(other.open(&error));
    // A valid SQLite file that holds only one unrelated table.
    other.execute(QStringLiteral("create table t (x text)"));
  }
  // A game database of another version.
  const QString oldVersion = game().tempPath(QStringLiteral("old.db"));
  QFile::copy(good, oldVersion);
  {
    DbSettings s;
    s.sqliteFile = oldVersion;
    Database old(s);
    ASSERT_TRUE(old.open(&error));
    old.execute(QStringLiteral("update 规则库_重要参数 set 数据库版本 = 'V5.00'"));
  }

  // Row data damaged after the backup was made, and a backup without its digest.
  const QString damaged = game().tempPath(QStringLiteral("damaged.db"));
  const QString undigested = game().tempPath(QStringLiteral("undigested.db"));
  // Each copy gets one change: damaged alters cash values, so its digest no longer matches;
  // undigested loses its digest table altogether.
  for (const auto& [path, change] : {std::pair{damaged, QStringLiteral("update 记录现金 set 现金 = 99")},
                                     std::pair{undigested, QStringLiteral("drop table 备份校验")}}) {
    ASSERT_TRUE(QFile::copy(good, path));
    Database file(DbSettings::standaloneFile(path, false));
    ASSERT_TRUE(file.open(&error));
    file.execute(change);
  }
  EXPECT_EQ(CheckBackupFile(damaged, kProgramVersion), QStringLiteral("备份文件的内容已损坏: 记录现金"));
  EXPECT_EQ(CheckBackupFile(undigested, kProgramVersion), QStringLiteral("备份文件没有内容校验数据，无法确认其完整"));
  // The shipped standard game carries its digest too.
  EXPECT_EQ(CheckBackupFile(testsupport::StandardGameDbPath(), kProgramVersion), "");

  // With the live connection closed, a refused restore cannot be put down to the game being in
  // use.
  db().close();  // so that only the file decides
  for (const QString& bad :
       {truncated, foreign, empty, otherSqlite, oldVersion, damaged, undigested, game().tempPath("missing.db")}) {
    // Covers every bad file, including one that was never created. The check must complain, the
    // restore must fail, and a fresh connection must find the game's row counts unchanged.
    EXPECT_NE(CheckBackupFile(bad, kProgramVersion), "") << bad.toStdString();
    EXPECT_FALSE(RestoreGameDatabase(game().settings(), bad, kProgramVersion, &error)) << bad.toStdString();
    EXPECT_EQ(rowCounts(*game().connect()), before) << bad.toStdString();
  }
  EXPECT_EQ(CheckBackupFile(oldVersion, kProgramVersion), QStringLiteral("软件版本与数据库版本不相符！"));
}

TEST_P(BackupTest, RemovedGameDatabaseNoLongerExistsAndRestoreCreatesIt) {
  const QString file = game().tempPath(QStringLiteral("backup.db"));
  QString error;
  ASSERT_TRUE(BackupGameDatabase(db(), file, &error));
  DbSettings settings = game().settings();
  // The freshly set up game exists.
  ASSERT_TRUE(GameDatabaseExists(settings, &error));
  // Not while another program has the game open: it would go on booking into a removed game.
  EXPECT_FALSE(DropGameDatabase(settings, &error));
  EXPECT_EQ(error, kGameInUse);
  EXPECT_FALSE(RestoreGameDatabase(settings, file, kProgramVersion, &error));
  EXPECT_EQ(error, kGameInUse);
  // The refused removal and the refused restore left the game in use and writable.
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), 1});
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 记录现金 where 公司 = 'U1'")), "1");
  db().close();
  // With the connection closed, the removal goes through.
  ASSERT_TRUE(DropGameDatabase(settings, &error)) << error.toStdString();
  EXPECT_FALSE(GameDatabaseExists(settings, &error));
  // A game that is absent is reported as false with no error text.
  EXPECT_EQ(error, "");
  // A restore creates the removed game afresh.
  ASSERT_TRUE(RestoreGameDatabase(settings, file, kProgramVersion, &error)) << error.toStdString();
  EXPECT_TRUE(GameDatabaseExists(settings, &error));
}

// Game files and backups hold password hashes: only their owner may read them.
TEST_P(BackupTest, GameFilesAndBackupsAreTheOwnersOnly) {
  const QString file = game().tempPath(QStringLiteral("backup.db"));
  QString error;
  ASSERT_TRUE(BackupGameDatabase(db(), file, &error)) << error.toStdString();
  const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
  const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  // No group or other permission bit is set on the backup.
  EXPECT_EQ((QFile::permissions(file) & others).toInt(), 0);

  // The directory and the files restored into it are removed when dir goes out of scope.
  QTemporaryDir dir;
  const DbSettings restored = DbSettings::fromServer(".", "", dir.path());
  ASSERT_TRUE(RestoreGameDatabase(restored, file, kProgramVersion, &error)) << error.toStdString();
  Database game(restored);
  ASSERT_TRUE(game.open(&error)) << error.toStdString();
  // A write, so the write-ahead log file and the shared-memory file exist next to the game file.
  game.insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), 1});
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    ASSERT_TRUE(QFile::exists(restored.sqliteFile + suffix)) << suffix.toStdString();
    // Masking with both owner and other bits means any extra bit shows up; only owner read and
    // write may remain.
    EXPECT_EQ((QFile::permissions(restored.sqliteFile + suffix) & (ownerOnly | others)).toInt(),
              QFileDevice::Permissions(ownerOnly).toInt())
        << suffix.toStdString();
  }
}

}  // namespace

// The digest check against changes that leave every table's columns and the version alone.
namespace {

void BackUpSampleRows(Database& db, const QString& path) {
  addSampleRows(db);
  QString error;
  ASSERT_TRUE(BackupGameDatabase(db, path, &error)) << error.toStdString();
}

// A digest row of one table gone, or one empty text turned into NULL: either file is refused, and a
// restore from it leaves the game as it was.
TEST_P(BackupTest, AMissingDigestRowOrAnEmptyTextTurnedNullIsRefused) {
  const QString good = game().tempPath(QStringLiteral("digested.db"));
  BackUpSampleRows(db(), good);
  const QMap<QString, QString> before = rowCounts(db());
  QString error;
  // Each case gives a file name, one statement that changes the copy, and the refusal text
  // expected for it.
  const struct {
    const char *name, *change, *refusal;
  } cases[] = {
      {"digest-row.db", "delete from 备份校验 where 表名 = '记录现金'", "备份文件的内容已损坏: 记录现金"},
      {"empty-to-null.db", "update 公司员工表 set 描述 = null where 描述 = ''", "备份文件的内容已损坏: 公司员工表"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = game().tempPath(QString::fromUtf8(c.name));
    ASSERT_TRUE(QFile::copy(good, path));
    {
      Database file(DbSettings::standaloneFile(path, false));
      ASSERT_TRUE(file.open(&error)) << error.toStdString();
      // Exactly one row must change; otherwise the case would not damage the file the way its name
      // says.
      ASSERT_EQ(file.execute(QString::fromUtf8(c.change)), 1);
    }
    // The refusal names the table whose digest no longer matches.
    EXPECT_EQ(CheckBackupFile(path, kProgramVersion), QString::fromUtf8(c.refusal));
    EXPECT_FALSE(RestoreGameDatabase(game().settings(), path, kProgramVersion, &error));
    // The refused restore left the live game's row counts as they were.
    EXPECT_EQ(rowCounts(*game().connect()), before);
  }
}

}  // namespace
