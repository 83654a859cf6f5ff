#include <gtest/gtest.h>
#include <libpq-events.h>
#include <sqlite3.h>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <atomic>
#include <functional>
#include <latch>
#include <optional>
#include <thread>

#include "common/InstructorPassword.h"
#include "common/PostgresStatements.h"
#include "common/ProgramContext.h"
#include "common/RoundByRule.h"
#include "common/Schema.h"
#include "common/SqliteStatements.h"
#include "platform/OpenTransactions.h"
#include "tests/support/GameDb.h"
#include "tests/support/LockWaits.h"

using namespace common;
using testsupport::BackendTest;

namespace {

class DatabaseTest : public BackendTest {};
MERIDEX_ON_BACKENDS(DatabaseTest);

TEST_P(DatabaseTest, EveryTableListsItsColumnsInTheDefinedOrder) {
  for (const Table& t : Schema::game().tables()) {
    QStringList expected;
    for (const QString& name : t.columnNames()) expected << name.toLower();  // the server folds case
    QStringList actual;
    for (const QString& name : db().columnNames(QStringLiteral("select * from %1 limit 0").arg(t.name)))
      actual << name.toLower();
    EXPECT_EQ(actual, expected) << t.name.toStdString();
  }
  for (const View& v : Schema::game().views())
    EXPECT_NO_THROW(db().query(QStringLiteral("select * from %1").arg(v.name))) << v.name.toStdString();
}

TEST_P(DatabaseTest, TypedTextWithQuotesRoundTrips) {
  const QString text = QStringLiteral("O'Brien's \"公司\"; drop table 公司信息; --");
  db().insertRow(QStringLiteral("记录消息"), {QStringLiteral("U1"), text, QStringLiteral("0"), QStringLiteral("S1"),
                                              QStringLiteral("2026-01-01 10:00:00"), QStringLiteral("0")});
  EXPECT_EQ(db().scalar(QStringLiteral("select 消息内容 from 记录消息 where 消息内容 = ?"), {text}), text);
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 公司信息")), "1");
}

TEST_P(DatabaseTest, NumericColumnStoresTheSameNumberFromTextOrNumber) {
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), QStringLiteral("5")});
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U2"), 5});
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U3"), QStringLiteral("")});  // "" is 0
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U4"), 2.5});
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 记录现金 where 现金 = 5")), "2");
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 记录现金 where 现金 = ?"), {QStringLiteral("5")}), "2");
  EXPECT_EQ(db().scalar(QStringLiteral("select 现金 from 记录现金 where 公司 = 'U1'")), "5");
  EXPECT_EQ(db().scalar(QStringLiteral("select 现金 from 记录现金 where 公司 = 'U3'")), "0");
  EXPECT_EQ(db().scalar(QStringLiteral("select sum(现金) from 记录现金")), "12.5");
  db().execute(QStringLiteral("update 记录现金 set 现金 = 现金 - ? where 公司 = 'U1'"), {QStringLiteral("1.5")});
  EXPECT_EQ(db().scalar(QStringLiteral("select 现金 from 记录现金 where 公司 = 'U1'")), "3.5");
  // A number into a text column is stored in the general format, never as "5.0".
  db().insertRow(QStringLiteral("系统参数"), {5.0, 7});
  EXPECT_EQ(db().query(QStringLiteral("select 年度业务点, 业务停止点 from 系统参数 where 年度业务点 = '5'")),
            (TextRows{{QStringLiteral("5"), QStringLiteral("7")}}));
  EXPECT_THROW(db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U5"), QStringLiteral("5x")}), DbError);
}

TEST_P(DatabaseTest, CompaniesSortByTheirNumber) {
  for (const char* code : {"U10", "U2", "U1", "U11"})
    db().insertRow(QStringLiteral("记录现金"), {QString::fromLatin1(code), 0});
  const TextRows rows = db().query(QStringLiteral("select 公司 from 记录现金 order by %1")
                                       .arg(db().dialect().companyNumber(QStringLiteral("公司"))));
  QStringList order;
  for (const TextRow& r : rows) order << r[0];
  EXPECT_EQ(order, (QStringList{"U1", "U2", "U10", "U11"}));
}

TEST_P(DatabaseTest, FailureInsideATransactionLeavesNothing) {
  const QString before = db().scalar(QStringLiteral("select count(*) from 记录现金"));
  try {
    Transaction t(db());
    db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), 10});
    {
      Transaction inner(db());  // an operation calling another joins its transaction
      db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U2"), 10});
      inner.commit();
    }
    db().execute(QStringLiteral("update no_such_table set x = 1"));
    t.commit();
    FAIL() << "the statement should have failed";
  } catch (const DbError&) {
  }
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 记录现金")), before);
  EXPECT_FALSE(db().inTransaction());

  // An inner rollback dooms the outer transaction as well.
  db().begin();
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U3"), 10});
  { Transaction inner(db()); }  // left without commit
  EXPECT_THROW(db().commit(), DbError);
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 记录现金")), before);
}

// A commit that the database refuses (here a deferred key check, which SQLite reports at COMMIT
// and leaves its transaction open for) ends the transaction in the guard: the caller only catches
// the error, nothing is kept, and the next transaction starts on a clean connection.
TEST_P(DatabaseTest, ARefusedCommitEndsTheTransactionInTheGuard) {
  if (db().backend() == Backend::Sqlite) db().execute(QStringLiteral("pragma foreign_keys = on"));
  db().execute(QStringLiteral("create temp table 上级 (编号 integer primary key)"));
  db().execute(
      QStringLiteral("create temp table 下级 (上级编号 integer references 上级 (编号) deferrable initially deferred)"));
  {
    Transaction t(db());
    db().execute(QStringLiteral("insert into 下级 values (1)"));
    EXPECT_THROW(t.commit(), DbError);
    EXPECT_FALSE(db().inTransaction());
  }
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 下级")), "0");

  Transaction next(db());
  db().execute(QStringLiteral("insert into 上级 values (1)"));
  db().execute(QStringLiteral("insert into 下级 values (1)"));
  next.commit();
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 下级")), "1");
}

// A connection's write check refuses each write transaction while it finds a row, whatever the
// transaction sends first (on a server the statements after the check in the same round trip run
// and are undone); a snapshot is not checked, and once the row is gone writes go through.
TEST_P(DatabaseTest, AWriteCheckThatFindsARowRefusesTheWriteAndBooksNothing) {
  db().execute(QStringLiteral("create table 闸门 (状态 text)"));
  db().execute(QStringLiteral("insert into 闸门 values ('关')"));
  db().setWriteCheck({{QStringLiteral("select 1 from 闸门 where 状态 = ?"), {QStringLiteral("关")}}, "不能写"});
  const QString count = QStringLiteral("select count(*) from 记录现金");
  const QString before = db().scalar(count);
  const QString insert = QStringLiteral("insert into 记录现金 (公司, 现金) values (?, ?)");
  const struct {
    const char* what;
    std::function<void()> first;
  } cases[] = {
      {"statements sent together",
       [&] {
         db().executeAll({{insert, {"U1", 1}}, {insert, {"U2", 2}}});
       }},
      {"one statement",
       [&] {
         db().execute(insert, {"U1", 1});
       }},
      {"a read, then a write",
       [&] {
         db().scalar(count);
         db().execute(insert, {"U1", 1});
       }},
      {"rows of a copy",
       [&] {
         db().insertFullRows(QStringLiteral("记录现金"), {{99, "U1", 1}});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Transaction t(db(), QStringLiteral("U1"));
      c.first();
      t.commit();
      ADD_FAILURE() << "the write went through";
    } catch (const DbError& error) {
      EXPECT_EQ(error.message(), "不能写");
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().scalar(count), before);
  }
  EXPECT_TRUE(db().writeRefused());
  {
    Transaction snapshot(db(), TransactionKind::ReadSnapshot);
    EXPECT_EQ(db().scalar(count), before);
    snapshot.commit();
  }
  game().connect()->execute(QStringLiteral("update 闸门 set 状态 = '开'"));
  Transaction t(db());
  db().execute(insert, {"U1", 1});
  t.commit();
  EXPECT_EQ(db().scalar(count).toInt(), before.toInt() + 1);
}

TEST_P(DatabaseTest, CommittedWorkIsSeenByAnotherConnection) {
  auto other = game().connect();
  {
    Transaction t(db());
    db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), 42});
    EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from 记录现金 where 现金 = 42")), "0");
    t.commit();
  }
  EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from 记录现金 where 现金 = 42")), "1");
}

// The rule row is read once per transaction and read again by the next one: a change another program
// saves (the rule editor's) is never missed for longer than the transaction that read before it.
TEST_P(DatabaseTest, ARowReadOncePerTransactionNeverOutlivesTheTransaction) {
  const QString read = QStringLiteral("select 长贷利息 from 规则库_取整 limit 1");
  auto editor = game().connect();
  const auto save = [&](const QString& rule) {
    editor->execute(QStringLiteral("update 规则库_取整 set 长贷利息 = ?"), {rule});
  };
  const auto onceRead = [&] { return db().queryOncePerTransaction(read).value(0).value(0); };
  save(QStringLiteral("向上"));
  {
    Transaction t(db());
    EXPECT_EQ(onceRead(), QStringLiteral("向上"));
    if (GetParam() == Backend::Postgres) {
      // The server lets the editor commit while the transaction runs (SQLite's writer holds the lock).
      save(QStringLiteral("向下"));
      EXPECT_EQ(onceRead(), QStringLiteral("向上")) << "one value for the whole transaction";
    }
    t.commit();
  }
  save(QStringLiteral("四舍五入"));
  EXPECT_EQ(onceRead(), QStringLiteral("四舍五入")) << "outside a transaction every call reads";
  for (const bool commit : {true, false}) {
    Transaction t(db());
    EXPECT_EQ(onceRead(), QStringLiteral("四舍五入"));
    if (commit) t.commit();
  }
  save(QStringLiteral("向下"));
  Transaction t(db());
  EXPECT_EQ(onceRead(), QStringLiteral("向下")) << "a transaction after a rolled-back one reads again";
}

TEST_P(DatabaseTest, ServerClockIsATimestampText) {
  const QString now = db().scalar(QStringLiteral("select ") + db().dialect().nowText());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(now).hasMatch())
      << now.toStdString();
}

// What a failure says reaches the user: in Chinese like the rest of the program, and the driver's
// reason on one line (the server's come with line breaks and indentation).
TEST_P(DatabaseTest, FailuresSpeakChineseOnOneLine) {
  ProgramContext ctx;
  Database closed(game().settings());
  const std::function<void()> failures[] = {
      [&] { ctx.db(); },
      [&] { closed.execute(QStringLiteral("select 1")); },
      [&] { db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1")}); },
      [&] {
        db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), QStringLiteral("五元")});
      },
      [&] {
        ctx.DbConnection = game().connect();
        RoundByRule(ctx, 1.5, QStringLiteral("利息"));
      },
      [&] {
        db().execute(QStringLiteral("delete from 公司信息 where 公司 = 'S1'"));
        ChangeInstructorPassword(db(), "", "a", "a");
      },
  };
  const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
  for (const auto& failure : failures) {
    try {
      failure();
      ADD_FAILURE() << "no failure";
    } catch (const DbError& e) {
      EXPECT_FALSE(e.message().contains(english)) << e.message().toStdString();
    }
  }
  try {
    db().execute(QStringLiteral("selec 1"));
    ADD_FAILURE() << "no failure";
  } catch (const DbError& e) {
    EXPECT_EQ(e.message(), e.message().simplified());
  }
}

// ---------------------------------------------------------------- one writer at a time

double CashOf(Database& db, const char* company) {
  return db.scalar(QStringLiteral("select 现金 from 记录现金 where 公司 = ?"), {QString::fromUtf8(company)}).toDouble();
}

// A write transaction (game-wide, or of the company's own rows) that read a value and writes it back
// changed is held open while another program's write transaction does the same: the second waits for
// the first and starts from what the first wrote, so neither change is lost.
std::unique_ptr<Transaction> WriteOf(Database& db, const QString& company) {
  return company.isEmpty() ? std::make_unique<Transaction>(db) : std::make_unique<Transaction>(db, company);
}

TEST_P(DatabaseTest, AWriteTransactionWaitsForTheOneOpenAndSeesItsWrite) {
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), 100});
  const struct {
    QString first, second;  // "" a game-wide write, else the company of a company's write
  } cases[] = {{"", ""}, {"U1", ""}, {"", "U1"}, {"U1", "U1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(("first " + c.first + ", second " + c.second).toStdString());
    const double start = CashOf(db(), "U1");
    std::unique_ptr<Transaction> first = WriteOf(db(), c.first);
    const double read = CashOf(db(), "U1");
    std::latch started(1);
    std::atomic<bool> secondDone{false};
    std::string failure;
    std::thread second([&] {
      try {
        const auto other = game().connect();
        started.count_down();
        const std::unique_ptr<Transaction> add = WriteOf(*other, c.second);
        const double seen = CashOf(*other, "U1");
        other->execute(QStringLiteral("update 记录现金 set 现金 = ? where 公司 = 'U1'"), {seen + 10});
        add->commit();
      } catch (const DbError& error) {
        failure = error.message().toStdString();
      }
      secondDone = true;
    });
    started.wait();
    testsupport::WaitUntilAnotherWaitsOrEnded(game().settings(), secondDone);
    db().execute(QStringLiteral("update 记录现金 set 现金 = ? where 公司 = 'U1'"), {read + 1});
    first->commit();
    second.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(CashOf(db(), "U1"), start + 11);
  }
}

// On the server the writes of two companies' own rows go side by side: one held open does not
// hold up the other's.
TEST_P(DatabaseTest, TwoCompaniesWritesDoNotWaitForEachOther) {
  if (GetParam() == Backend::Sqlite) GTEST_SKIP() << "the embedded game has one writer at a time";
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), 100});
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U2"), 7});
  const auto other = game().connect();
  Transaction first(db(), QStringLiteral("U1"));
  db().execute(QStringLiteral("update 记录现金 set 现金 = 现金 + 1 where 公司 = 'U1'"));
  Transaction second(*other, QStringLiteral("U2"));
  other->execute(QStringLiteral("update 记录现金 set 现金 = 现金 + 1 where 公司 = 'U2'"));
  second.commit();
  first.commit();
  EXPECT_EQ(CashOf(db(), "U1"), 101);
  EXPECT_EQ(CashOf(db(), "U2"), 8);
}

// Calls `closing` as the backend's library lets the Qt connection named go: SQLite as it starts to close
// it (before it undoes a transaction left open), libpq as it frees it. False when neither is under it.
bool WhenTheLibraryCloses(const QString& connectionName, std::function<void()>* closing) {
  QSqlDatabase connection = QSqlDatabase::database(connectionName, false);
  if (sqlite3* handle = SqliteHandle(connection)) {
    const auto traced = [](unsigned, void* call, void*, void*) {
      (*static_cast<std::function<void()>*>(call))();
      return 0;
    };
    return sqlite3_trace_v2(handle, SQLITE_TRACE_CLOSE, traced, closing) == SQLITE_OK;
  }
  if (PGconn* handle = PostgresHandle(connection)) {
    const auto event = [](PGEventId id, void*, void* call) {
      if (id == PGEVT_CONNDESTROY) (*static_cast<std::function<void()>*>(call))();
      return 1;
    };
    return PQregisterEventProc(handle, event, "closing", closing) != 0;
  }
  return false;
}

// A program's connection closed, or its Database dropped, while a write transaction is open: nothing
// of the transaction is kept, another program writes the same rows at once, and the program counts
// the transaction open until the connection is closed (while the backend's library closes it, the
// transaction still holds the game's write lock), and no longer after.
TEST_P(DatabaseTest, AConnectionClosedInATransactionKeepsNothingAndHoldsNoLock) {
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), 100});
  const struct {
    const char* name;
    std::function<void(std::unique_ptr<Database>&)> end;
  } endings[] = {
      {"closed", [](std::unique_ptr<Database>& program) { program->close(); }},
      {"destroyed", [](std::unique_ptr<Database>& program) { program.reset(); }},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    std::optional<bool> countedWhileClosing;
    std::function<void()> closing = [&] { countedWhileClosing = platform::TransactionOpen(); };
    const QStringList known = QSqlDatabase::connectionNames();
    std::unique_ptr<Database> program = game().connect();
    QString name;
    for (const QString& connection : QSqlDatabase::connectionNames())
      if (!known.contains(connection)) name = connection;
    ASSERT_TRUE(WhenTheLibraryCloses(name, &closing));
    program->begin();
    program->execute(QStringLiteral("update 记录现金 set 现金 = 现金 + 1 where 公司 = 'U1'"));
    ending.end(program);
    EXPECT_EQ(countedWhileClosing, std::optional<bool>(true));
    EXPECT_FALSE(platform::TransactionOpen());
    EXPECT_EQ(CashOf(db(), "U1"), 100);
    Transaction write(db());
    db().execute(QStringLiteral("update 记录现金 set 现金 = 现金 + 10 where 公司 = 'U1'"));
    write.commit();
    EXPECT_EQ(CashOf(db(), "U1"), 110);
    db().execute(QStringLiteral("update 记录现金 set 现金 = 100 where 公司 = 'U1'"));
  }
}

// While a write transaction is open, another program reads (a plain read and a read snapshot) without
// waiting and sees what was committed; on the server a single statement outside any transaction (a
// presence stamp) does not wait either. A read snapshot sees one moment: a write committed after its
// first read is not in its second.
TEST_P(DatabaseTest, ReadersDoNotWaitForAWriterAndASnapshotStaysAtItsMoment) {
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U1"), 100});
  db().insertRow(QStringLiteral("记录现金"), {QStringLiteral("U2"), 7});
  const auto other = game().connect();
  {
    Transaction writer(db());
    db().execute(QStringLiteral("update 记录现金 set 现金 = 50 where 公司 = 'U1'"));
    EXPECT_EQ(CashOf(*other, "U1"), 100);
    Transaction snapshot(*other, TransactionKind::ReadSnapshot);
    EXPECT_EQ(CashOf(*other, "U1"), 100);
    snapshot.commit();
    if (GetParam() == Backend::Postgres)
      EXPECT_EQ(other->execute(QStringLiteral("update 记录现金 set 现金 = 8 where 公司 = 'U2'")), 1);
    writer.commit();
  }
  Transaction snapshot(*other, TransactionKind::ReadSnapshot);
  EXPECT_EQ(CashOf(*other, "U1"), 50);
  db().execute(QStringLiteral("update 记录现金 set 现金 = 60 where 公司 = 'U1'"));
  EXPECT_EQ(CashOf(*other, "U1"), 50);
  snapshot.commit();
  EXPECT_EQ(CashOf(*other, "U1"), 60);
}

}  // namespace
