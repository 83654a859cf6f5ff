// The embedded game's statements run on SQLite without Qt's driver: what they read and bind must be
// what the driver would read and bind, value for value and type for type.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "tests/support/GameDb.h"

using namespace common;

namespace {

// The same statement through Qt's driver, on its own connection to the file.
QVector<ValueRow> ThroughTheDriver(const QString& file, const QString& sql, const QVariantList& params) {
  QVector<ValueRow> rows;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("driver-reference"));
    db.setDatabaseName(file);
    if (!db.open()) return rows;
    QSqlQuery q(db);
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
    if (q.exec())
      while (q.next()) {
        ValueRow row;
        for (int c = 0; c < q.record().count(); ++c) row << q.value(c);
        rows << row;
      }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("driver-reference"));
  return rows;
}

TEST(SqliteStatementsTest, ValuesAreReadAndBoundAsQtsDriverDoes) {
  testsupport::GameDb game(Backend::Sqlite);
  const QVariantList bound = {QVariant(),
                              QVariant(QString()),
                              QString(),
                              QStringLiteral(""),
                              QStringLiteral("原材料 'R1' \"甲\""),
                              5,
                              Q_INT64_C(9007199254740993),
                              2.5,
                              true,
                              QByteArray("a\0b", 3),
                              QByteArray(),
                              QByteArray("")};
  for (const QVariant& value : bound) {
    const QString sql = QStringLiteral("select ?, typeof(?)");
    const QVector<ValueRow> raw = game.db().queryValues(sql, {value, value});
    const QVector<ValueRow> driver = ThroughTheDriver(game.settings().sqliteFile, sql, {value, value});
    ASSERT_EQ(raw.size(), 1);
    ASSERT_EQ(driver.size(), 1);
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(raw[0][c].typeId(), driver[0][c].typeId()) << value.typeName() << " column " << c;
      EXPECT_EQ(raw[0][c].isNull(), driver[0][c].isNull()) << value.typeName() << " column " << c;
      EXPECT_EQ(raw[0][c], driver[0][c]) << value.typeName() << " column " << c;
    }
  }
  // Stored values of every kind, and a statement without values.
  const QString stored =
      QStringLiteral("select null, 12, -3.25, '现金', x'00ff', x'', 1e300 union all select 1,2,3,4,5,6,7");
  const QVector<ValueRow> raw = game.db().queryValues(stored);
  EXPECT_EQ(raw, ThroughTheDriver(game.settings().sqliteFile, stored, {}));
  for (int c = 0; c < raw[0].size(); ++c)
    EXPECT_EQ(raw[0][c].typeId(), ThroughTheDriver(game.settings().sqliteFile, stored, {})[0][c].typeId()) << c;
}

// A kept statement that fails while it runs is left neither in progress nor broken: the transaction
// around it commits, and the same statement runs again.
TEST(SqliteStatementsTest, AFailedStatementLeavesTheConnectionClean) {
  testsupport::GameDb game(Backend::Sqlite);
  Database& db = game.db();
  db.execute(QStringLiteral("create temp table 金额 (值 integer check (值 >= 0))"));
  const QString insert = QStringLiteral("insert into 金额 values (?)");
  {
    Transaction t(db);
    EXPECT_EQ(db.execute(insert, {3}), 1);
    EXPECT_THROW(db.execute(insert, {-1}), DbError);
    EXPECT_EQ(db.execute(insert, {4}), 1);
    t.commit();
  }
  EXPECT_EQ(db.scalar(QStringLiteral("select sum(值) from 金额 where 值 > ?"), {0}), "7");
  EXPECT_THROW(db.queryValues(QStringLiteral("select ? from 没有的表"), {1}), DbError);
  EXPECT_THROW(db.queryValues(QStringLiteral("select ?, ?"), {1}), DbError);
}

}  // namespace
