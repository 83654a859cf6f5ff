// A server game's statements run on libpq without Qt's driver: what they read and send must be what
// the driver would read and send, value for value and type for type.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <functional>

#include "common/PostgresStatements.h"
#include "tests/support/GameDb.h"

using namespace common;

namespace {

const QString kDriverConnection = QStringLiteral("driver-reference");

// Runs `use` with a connection of Qt's driver of its own to the test's game database.
void WithTheDriver(const DbSettings& settings, const std::function<void(QSqlDatabase&)>& use) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kDriverConnection);
    Dialect(Backend::Postgres).configureConnection(db, settings);
    ASSERT_TRUE(db.open());
    // The game's connections reach libpq the same way: without it they would run on the driver.
    ASSERT_NE(PostgresHandle(db), nullptr);
    use(db);
  }
  QSqlDatabase::removeDatabase(kDriverConnection);
}

// The statement's rows through Qt's driver; false when it fails.
bool Read(QSqlDatabase& db, const QString& sql, const QVariantList& params, QVector<ValueRow>* rows) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) return false;
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
  if (!q.exec()) return false;
  while (q.next()) {
    ValueRow row;
    for (int c = 0; c < q.record().count(); ++c) row << q.value(c);
    rows->append(row);
  }
  return true;
}

void ExpectSameValues(const ValueRow& raw, const ValueRow& driver, const QString& what) {
  ASSERT_EQ(raw.size(), driver.size()) << what.toStdString();
  for (int c = 0; c < raw.size(); ++c) {
    EXPECT_EQ(raw[c].typeId(), driver[c].typeId()) << what.toStdString() << " column " << c;
    EXPECT_EQ(raw[c].isNull(), driver[c].isNull()) << what.toStdString() << " column " << c;
    const bool bothNaN =
        raw[c].typeId() == QMetaType::Double && std::isnan(raw[c].toDouble()) && std::isnan(driver[c].toDouble());
    if (!bothNaN)
      EXPECT_EQ(raw[c], driver[c]) << what.toStdString() << " column " << c << ": " << ValueToText(raw[c]).toStdString()
                                   << " / " << ValueToText(driver[c]).toStdString();
  }
}

class PostgresStatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::PostgresAvailable()) GTEST_SKIP() << "no PostgreSQL server named (MERIDEX_TEST_PG)";
    game_ = std::make_unique<testsupport::GameDb>(Backend::Postgres);
  }
  std::unique_ptr<testsupport::GameDb> game_;
};

// Values of every type the game's statements read, nulls of each type, an aggregate and a statement
// without values; and each row handed to a reader holds the same values.
TEST_F(PostgresStatementsTest, ValuesAreReadAsQtsDriverReadsThem) {
  const QString stored = QStringLiteral(
      "select null, 12, cast(-5 as smallint), cast(9007199254740993 as bigint), cast(-3 as bigint), "
      "cast(-3.25 as numeric), cast(0.1 as numeric), cast(123456789.125 as numeric(18,3)), cast(1e300 as float8), "
      "cast('NaN' as numeric), cast('-Infinity' as float8), '现金 ''R1''', cast('' as varchar), "
      "cast(E'\\\\x00ff27' as bytea), cast('' as bytea), true, false, date '2026-12-14', "
      "timestamp '2026-12-14 05:06:07.123', time '05:06:07', cast(null as numeric), cast(null as text), "
      "cast(null as bytea), cast(null as boolean), cast(null as integer), cast(null as bigint) "
      "union all select 1, count(*), 2, 3, 4, sum(序号), 6, 7, 8, 9, 10, '11', '12', null, null, null, null, null, "
      "null, null, null, null, null, null, null, null from 业务链");
  Database& db = game_->db();
  const QVector<ValueRow> raw = db.queryValues(stored);
  QVector<ValueRow> viewed;
  db.readRows(stored, {}, [&](const CellView* cells, int count) {
    ValueRow row;
    for (int c = 0; c < count; ++c) row << CellValue(cells[c]);
    viewed << row;
  });
  WithTheDriver(game_->settings(), [&](QSqlDatabase& driver) {
    QVector<ValueRow> reference;
    ASSERT_TRUE(Read(driver, stored, {}, &reference));
    ASSERT_EQ(raw.size(), reference.size());
    for (int r = 0; r < raw.size(); ++r) {
      ExpectSameValues(raw[r], reference[r], QStringLiteral("row %1").arg(r));
      // A cell is its value; only the integer's width and a null's type are not told apart.
      for (int c = 0; c < raw[r].size(); ++c) {
        EXPECT_EQ(viewed[r][c].isNull(), reference[r][c].isNull()) << r << "," << c;
        EXPECT_EQ(ValueToText(viewed[r][c]), ValueToText(reference[r][c])) << r << "," << c;
      }
    }
  });
}

// Values of every kind sent into text, numeric, integer and bytea columns are stored as the driver
// stores them, and a statement that only echoes its value gives it back as the driver's does.
TEST_F(PostgresStatementsTest, ValuesAreSentAsQtsDriverSendsThem) {
  Database& db = game_->db();
  db.execute(QStringLiteral("create table 参照 (序 integer, 文本 text, 数 numeric, 整数 integer, 字节 bytea)"));
  const QVariantList sent = {QVariant(),
                             QVariant(QMetaType::fromType<QString>()),
                             QString(),
                             QStringLiteral(""),
                             QStringLiteral("原材料 'R1' \"甲\" \\ ?"),
                             QStringLiteral("12.50"),
                             5,
                             -7,
                             Q_INT64_C(9007199254740993),
                             2.5,
                             0.1,
                             -1e-7,
                             1e20,
                             -0.0,
                             1.0 / 3,
                             true,
                             QByteArray("a\0b'\\", 5),
                             QByteArray(),
                             QByteArray("")};
  const QStringList columns = {QStringLiteral("文本"), QStringLiteral("数"), QStringLiteral("整数"),
                               QStringLiteral("字节")};
  WithTheDriver(game_->settings(), [&](QSqlDatabase& driver) {
    int row = 0;
    for (const QVariant& value : sent) {
      for (const QString& column : columns) {
        const QString insert = QStringLiteral("insert into 参照 (序, %1) values (?, ?)").arg(column);
        const int ours = ++row, theirs = ++row;
        bool oursStored = true;
        try {
          db.execute(insert, {ours, value});
        } catch (const DbError&) {
          oursStored = false;
        }
        QSqlQuery q(driver);
        q.prepare(insert);
        q.bindValue(0, theirs);
        q.bindValue(1, value);
        const bool theirsStored = q.exec();
        const QString what = QStringLiteral("%1 into %2").arg(QString::fromLatin1(value.typeName()), column);
        // The driver writes a number or a truth value as a typed literal: the server casts a number
        // into an integer column (2.5 becomes 3) and refuses either in a bytes column. Sent as text,
        // a number that is not whole is refused by an integer column and both are stored as their
        // text's bytes; every other value is stored, or refused, alike.
        const bool typedLiteral = IsNumericValue(value) || value.typeId() == QMetaType::Bool;
        if (!typedLiteral || (column != QStringLiteral("整数") && column != QStringLiteral("字节")))
          EXPECT_EQ(oursStored, theirsStored) << what.toStdString();
        if (!oursStored || !theirsStored) continue;
        QVector<ValueRow> stored;
        const QString read = QStringLiteral("select %1 from 参照 where 序 = ?").arg(column);
        ASSERT_TRUE(Read(driver, read, {ours}, &stored));
        ASSERT_TRUE(Read(driver, read, {theirs}, &stored));
        ExpectSameValues(stored[0], stored[1], what);
      }
      QVector<ValueRow> echoed;
      const QString echo = QStringLiteral("select ?");
      ASSERT_TRUE(Read(driver, echo, {value}, &echoed));
      ExpectSameValues(db.queryValues(echo, {value}).value(0), echoed.value(0),
                       QStringLiteral("echo of %1").arg(QString::fromLatin1(value.typeName())));
    }
  });
}

// A statement that fails inside a transaction raises DbError with the server's message; the
// transaction is undone as a whole and the connection, and the same prepared statement, go on working.
TEST_F(PostgresStatementsTest, AFailedStatementLeavesTheConnectionClean) {
  Database& db = game_->db();
  db.execute(QStringLiteral("create table 金额 (值 integer check (值 >= 0))"));
  const QString insert = QStringLiteral("insert into 金额 values (?)");
  try {
    Transaction t(db);
    EXPECT_EQ(db.execute(insert, {3}), 1);
    db.execute(insert, {-1});
    ADD_FAILURE() << "a refused row was stored";
  } catch (const DbError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("金额"))) << error.message().toStdString();
  }
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from 金额")), "0");
  EXPECT_EQ(db.execute(insert, {4}), 1);
  EXPECT_EQ(db.execute(QStringLiteral("update 金额 set 值 = 值 + ? where 值 > ?"), {1, 0}), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select sum(值) from 金额 where 值 > ?"), {0}), "5");
  EXPECT_THROW(db.queryValues(QStringLiteral("select ? from 没有的表"), {1}), DbError);
  EXPECT_THROW(db.queryValues(QStringLiteral("select ?, ?"), {1}), DbError);
  // Several statements in one text without values, as a schema script sends them.
  db.execute(QStringLiteral("insert into 金额 values (6); insert into 金额 values (7)"));
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from 金额")), "3");
}

// Reads sent ahead are answered from what the server gave when they were sent, once each; a read not
// sent ahead leaves them kept, a change, a transaction's begin or the end of their scope drops them,
// and so does sending ahead others.
TEST_F(PostgresStatementsTest, ReadsSentAheadAreAnsweredOnceUntilAChange) {
  Database& db = game_->db();
  db.execute(QStringLiteral("create table 库存 (公司 text, 数量 numeric)"));
  db.execute(QStringLiteral("insert into 库存 values ('U1', 1), ('U2', 2)"));
  const QString read = QStringLiteral("select sum(数量) from 库存 where 公司 = ?");
  const QString count = QStringLiteral("select count(*) from 库存 where 公司 <> ?");
  EXPECT_EQ(db.scalar(read, {"U1"}), "1");  // prepared by its first run
  EXPECT_EQ(db.scalar(count, {"U9"}), "2");
  const auto other = game_->connect();

  {
    const ReadsAhead ahead = db.readAhead({{read, {"U1"}}, {read, {"U2"}}, {count, {"U9"}}});
    other->execute(QStringLiteral("update 库存 set 数量 = 数量 + 10"));
    EXPECT_EQ(db.scalar(read, {"U2"}), "2");   // as sent ahead
    EXPECT_EQ(db.scalar(read, {"U3"}), "");    // not sent ahead: read now
    EXPECT_EQ(db.scalar(read, {"U1"}), "1");   // still kept
    EXPECT_EQ(db.scalar(read, {"U1"}), "11");  // once only
    db.execute(QStringLiteral("update 库存 set 数量 = 数量 where 公司 = ?"), {"U0"});
    EXPECT_EQ(db.scalar(count, {"U9"}), "2");  // the change dropped it; read now
    EXPECT_EQ(db.scalar(read, {"U2"}), "12");
  }
  {
    const ReadsAhead ahead = db.readAhead({{read, {"U1"}}});
    other->execute(QStringLiteral("update 库存 set 数量 = 数量 + 10"));
  }
  EXPECT_EQ(db.scalar(read, {"U1"}), "21");  // what was left went with its scope

  // Sent ahead again, a read already kept stays as it was sent (it is not sent again); what is kept
  // for a read not named again goes.
  {
    const ReadsAhead first = db.readAhead({{read, {"U1"}}, {read, {"U2"}}});
    other->execute(QStringLiteral("update 库存 set 数量 = 数量 + 10"));
    const ReadsAhead second = db.readAhead({{read, {"U1"}}, {count, {"U9"}}});
    EXPECT_EQ(db.scalar(read, {"U1"}), "21");
    EXPECT_EQ(db.scalar(read, {"U2"}), "32");
    EXPECT_EQ(db.scalar(count, {"U9"}), "2");
  }

  // A transaction's begin drops what was kept before it: inside, reads are made under its lock.
  {
    const ReadsAhead before = db.readAhead({{read, {"U1"}}});
    other->execute(QStringLiteral("update 库存 set 数量 = 数量 + 10"));
    Transaction transaction(db, QStringLiteral("U1"));
    EXPECT_EQ(db.scalar(read, {"U1"}), "41");
  }

  // A read that fails is not kept: asked for, it fails with the server's message.
  const ReadsAhead ahead = db.readAhead({{QStringLiteral("select 1 / cast(? as integer)"), {0}}, {read, {"U1"}}});
  EXPECT_THROW(db.scalar(QStringLiteral("select 1 / cast(? as integer)"), {0}), DbError);
  EXPECT_EQ(db.scalar(read, {"U1"}), "41");
}

// Statements sent together run in order, each reporting the rows it changed; the first that fails
// stops the rest and raises its message, and kept reads are dropped.
TEST_F(PostgresStatementsTest, StatementsSentTogetherRunInOrderUntilOneFails) {
  Database& db = game_->db();
  db.execute(QStringLiteral("create table 余额 (公司 text, 值 integer check (值 >= 0))"));
  const QString insert = QStringLiteral("insert into 余额 values (?, ?)");
  const QString add = QStringLiteral("update 余额 set 值 = 值 + ? where 公司 = ?");
  const QString sum = QStringLiteral("select sum(值) from 余额 where 公司 <> ?");
  EXPECT_EQ(db.scalar(sum, {""}), "");
  const ReadsAhead ahead = db.readAhead({{sum, {""}}});
  EXPECT_EQ(db.executeAll({{insert, {"U1", 1}}, {insert, {"U1", 2}}, {add, {10, "U1"}}, {add, {1, "U9"}}}),
            (QVector<int>{1, 1, 2, 0}));
  EXPECT_EQ(db.scalar(sum, {""}), "23");
  try {
    Transaction t(db);
    db.executeAll({{add, {1, "U1"}}, {insert, {"U2", -1}}, {insert, {"U3", 5}}});
    ADD_FAILURE() << "a refused row was stored";
  } catch (const DbError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("余额"))) << error.message().toStdString();
  }
  EXPECT_EQ(db.scalar(sum, {""}), "23");
  EXPECT_EQ(db.executeAll({{add, {1, "U1"}}}), QVector<int>{2});
}

// A transaction's begin travels with its first statement, whichever way that one is sent: what the
// transaction wrote stays unseen by another connection until the commit, and a rollback undoes it.
// A transaction that sent nothing ends without a word, and the connection is out of it.
TEST_F(PostgresStatementsTest, ATransactionsBeginTravelsWithItsFirstStatement) {
  Database& db = game_->db();
  db.execute(QStringLiteral("create table 余额 (公司 text, 值 integer check (值 >= 0))"));
  const QString count = QStringLiteral("select count(*) from 余额 where 公司 = ?");
  const QString insert = QStringLiteral("insert into 余额 values (?, 1)");
  EXPECT_EQ(db.scalar(count, {""}), "0");  // prepared
  const auto other = game_->connect();
  const auto seen = [&](const QString& company) { return other->scalar(count, {company}); };
  struct FirstStatement {
    const char* how;
    std::function<void(const QString& company)> write;
  };
  const FirstStatement firsts[] = {
      {"with values", [&](const QString& c) { db.execute(insert, {c}); }},
      {"together with others",
       [&](const QString& c) {
         db.executeAll({{insert, {c}}, {insert, {c}}});
       }},
      {"after reads sent ahead",
       [&](const QString& c) {
         const ReadsAhead ahead = db.readAhead({{count, {c}}});
         EXPECT_EQ(db.scalar(count, {c}), "0");
         db.execute(insert, {c});
       }},
      {"without values",
       [&](const QString& c) { db.execute(QStringLiteral("insert into 余额 values ('%1', 1)").arg(c)); }},
      {"through the driver",
       [&](const QString& c) {
         db.insertFullRows(QStringLiteral("规则库_取整"), {{c, c, c, c, c, c, c}});
         db.execute(insert, {c});
       }},
  };
  int n = 0;
  for (const FirstStatement& first : firsts) {
    const QString undone = QStringLiteral("U%1").arg(++n), kept = QStringLiteral("K%1").arg(n);
    {
      Transaction t(db);
      first.write(undone);
      EXPECT_EQ(seen(undone), "0") << first.how;
    }
    EXPECT_EQ(db.scalar(count, {undone}), "0") << first.how;
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from 规则库_取整 where 违约罚款 = ?"), {undone}), "0")
        << first.how;
    Transaction t(db);
    first.write(kept);
    t.commit();
    EXPECT_NE(seen(kept), "0") << first.how;
  }

  // Nothing sent: nothing to end, and the next statement stands on its own.
  {
    Transaction t(db);
    t.commit();
  }
  { Transaction t(db); }
  EXPECT_FALSE(db.inTransaction());
  db.execute(insert, {"A"});
  EXPECT_EQ(seen("A"), "1");

  // A first statement that fails: the rollback leaves the connection clean.
  try {
    Transaction t(db);
    db.execute(QStringLiteral("insert into 余额 values (?, -1)"), {"B"});
    ADD_FAILURE() << "a refused row was stored";
  } catch (const DbError&) {
  }
  db.execute(insert, {"B"});
  EXPECT_EQ(seen("B"), "1");
}

}  // namespace
