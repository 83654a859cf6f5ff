// A game server that restarts, stops or drops off the network: the connection notices at its next
// statement, nothing of a transaction it cut off is kept, and the first statement after the
// server's return goes on. Only a server connection can be lost.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QSet>
#include <QSqlDatabase>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "common/Database.h"
#include "common/PostgresStatements.h"
#include "common/ProgramContext.h"
#include "common/Routines.h"
#include "platform/OpenTransactions.h"
#include "tests/support/GameDb.h"
#include "tests/support/ServerOutage.h"

using namespace common;
using namespace std::chrono_literals;

namespace {

class LostConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::PostgresAvailable()) GTEST_SKIP() << "no PostgreSQL server named (MERIDEX_TEST_PG)";
    game_ = std::make_unique<testsupport::GameDb>(Backend::Postgres);
    db().setReopenPause(0ms);
  }
  Database& db() { return game_->db(); }
  const DbSettings& settings() const { return game_->settings(); }
  QString count(Database& db, const QString& text) {
    return db.scalar(QStringLiteral("select count(*) from 记录消息 where 消息内容 = ?"), {text});
  }
  void note(Database& db, const QString& text) {
    db.execute(QStringLiteral("insert into 记录消息(用户编号,消息内容) values('U1',?)"), {text});
  }
  // The server process that serves the connection.
  static qint64 serverProcess(Database& db) {
    return db.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
  }
  // The server processes of the programs' connections to the game, as `looker` sees them listed. A
  // connection is listed before its program holds it open; one that has ended may still be listed for
  // a moment after.
  QSet<qint64> serverProcesses(Database& looker) {
    QSet<qint64> processes;
    for (const TextRow& row : looker.query(QStringLiteral("select pid from pg_stat_activity where datname = ? and "
                                                          "backend_type = 'client backend'"),
                                           {settings().database}))
      processes.insert(row.value(0).toLongLong());
    return processes;
  }

  std::unique_ptr<testsupport::GameDb> game_;
};

// A server that restarts ends its connections as it stops, and says so: the next statement outside a
// transaction opens the connection again before it is sent, and goes on.
TEST_F(LostConnectionTest, AConnectionTheServerEndedIsOpenedAgainByTheNextStatement) {
  const QString rules = db().scalar(QStringLiteral("select count(*) from 规则库_重要参数 where 1 = ?"), {1});
  testsupport::DropConnections(settings());
  EXPECT_TRUE(db().isOpen());
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 规则库_重要参数 where 1 = ?"), {1}), rules);
  Transaction t(db());
  note(db(), QStringLiteral("回来了"));
  t.commit();
  EXPECT_EQ(count(*game_->connect(), QStringLiteral("回来了")), "1");

  testsupport::DropConnections(settings());
  Transaction next(db());  // its begin waits for its first statement
  note(db(), QStringLiteral("又回来了"));
  next.commit();
  EXPECT_EQ(count(*game_->connect(), QStringLiteral("又回来了")), "1");
}

// A program's seconds that send their reads ahead: the reads that run into a connection the server
// ended leave it to the lost-server path like any statement. The context stays open, and its next
// read opens the connection again (it was "not open" for good before).
TEST_F(LostConnectionTest, AConnectionEndedUnderReadsSentAheadIsOpenedAgain) {
  ProgramContext ctx;
  ctx.DbConnection = game_->connect();
  ctx.DbConnection->setReopenPause(0ms);
  const auto second = [&] {
    const ReadsAhead ahead = ctx.db().readAhead({SelectionStopRead()});
    return IsSelectionStopped(ctx);
  };
  const bool stopped = second();
  testsupport::DropConnections(settings());
  EXPECT_TRUE(ctx.DbConnection->isOpen());
  for (int s = 0; s < 2; ++s) EXPECT_EQ(second(), stopped);
  {
    testsupport::ServerOutage outage(settings());
    EXPECT_THROW(second(), LostConnection);
    EXPECT_NO_THROW(ctx.db());
  }
  EXPECT_EQ(second(), stopped);
}

// Two connections: the one cut off in the middle of its transaction keeps nothing of it, whether the
// loss shows at a statement or at the commit; a statement it runs after catching the failure never
// goes to a new connection outside the transaction; and the other program then writes unhindered.
TEST_F(LostConnectionTest, ATransactionCutOffBooksNothing) {
  for (const bool atCommit : {false, true}) {
    SCOPED_TRACE(atCommit ? "lost at the commit" : "lost at a statement");
    const QString first = atCommit ? QStringLiteral("甲1") : QStringLiteral("乙1");
    const QString second = atCommit ? QStringLiteral("甲2") : QStringLiteral("乙2");
    auto other = game_->connect();
    {
      Transaction t(db());
      note(db(), first);
      if (atCommit) note(db(), second);
      testsupport::DropConnections(settings());
      if (!atCommit) {
        EXPECT_THROW(note(db(), second), LostConnection);
        EXPECT_THROW(note(db(), QStringLiteral("半截")), LostConnection);  // the caller went on regardless
        EXPECT_TRUE(db().inTransaction());
      }
      // The server ended the connection before the commit was sent: certainly not done.
      try {
        t.commit();
        ADD_FAILURE() << "the commit of a transaction cut off went through";
      } catch (const LostConnection& e) {
        EXPECT_EQ(e.message(), common::kServerUnreachable);
      }
      EXPECT_FALSE(db().inTransaction());
    }
    EXPECT_EQ(other->scalar(QStringLiteral("select 1")), "1");  // ended while idle: it goes on without a word
    for (const QString& text : {first, second, QStringLiteral("半截")}) {
      EXPECT_EQ(count(*other, text), "0") << qPrintable(text);
      EXPECT_EQ(count(db(), text), "0") << qPrintable(text);
    }
    Transaction write(*other);
    note(*other, QStringLiteral("另一家"));
    write.commit();
    EXPECT_EQ(count(db(), QStringLiteral("另一家")), QString::number(atCommit ? 2 : 1));
  }
}

// A connection that breaks while the server commits (here: the server ends it while the commit runs
// a deferred check) leaves the outcome unknown to the program: it says the action may have been done,
// to be looked at before it is done again, and holds no transaction open. A change sent outside a
// transaction (an insert, an update such as the login's claim or the presence stamp, a delete)
// commits as it runs and says the same; a read cut off says only that it was not done.
TEST_F(LostConnectionTest, AChangeCutOffOnItsWaySaysItMayHaveBeenDone) {
  db().execute(QStringLiteral("create table commit_wait (x integer)"));
  db().execute(QStringLiteral("insert into commit_wait values (0)"));
  db().execute(
      QStringLiteral("create function commit_wait_sleep() returns trigger language plpgsql as "
                     "$$ begin perform pg_sleep(30); return null; end $$"));
  db().execute(
      QStringLiteral("create constraint trigger commit_wait_check after insert or update or delete on commit_wait "
                     "deferrable initially deferred for each row execute function commit_wait_sleep()"));
  struct Case {
    const char* name;
    std::function<void(Database&)> action;
    QString said;
  } cases[] = {
      {"the commit of a transaction",
       [](Database& db) {
         Transaction t(db);
         db.execute(QStringLiteral("insert into commit_wait values (1)"));
         t.commit();
       },
       kCommitUnknown},
      {"an insert outside a transaction",
       [](Database& db) { db.execute(QStringLiteral("insert into commit_wait values (?)"), {2}); }, kCommitUnknown},
      {"an update outside a transaction",
       [](Database& db) { db.execute(QStringLiteral("update commit_wait set x = ? where x = 0"), {3}); },
       kCommitUnknown},
      {"a delete outside a transaction",
       [](Database& db) { db.execute(QStringLiteral("delete from commit_wait where x = ?"), {0}); }, kCommitUnknown},
      {"a read", [](Database& db) { db.scalar(QStringLiteral("select pg_sleep(30)")); }, kServerUnreachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 team = serverProcess(db());
    std::atomic<bool> ended{false};
    std::thread server([&] {
      auto watcher = game_->connect();
      while (!ended && watcher->scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = ? and "
                                                      "wait_event = 'PgSleep'"),
                                       {team}) != QStringLiteral("1"))
        std::this_thread::sleep_for(20ms);
      testsupport::DropConnections(settings(), team);
    });
    try {
      c.action(db());
      ADD_FAILURE() << "an action whose connection the server ended went through";
    } catch (const LostConnection& e) {
      EXPECT_EQ(e.message(), c.said);
    }
    EXPECT_FALSE(db().inTransaction());
    ended = true;
    server.join();
    EXPECT_EQ(db().query(QStringLiteral("select x from commit_wait")), TextRows{{"0"}});  // the server undid it
  }
}

// A connection opened again is the one the program had: its statements of play are prepared on it,
// and its write transactions still run the login's check, so a company taken over meanwhile books
// nothing after the server's return either.
TEST_F(LostConnectionTest, AConnectionOpenedAgainIsPreparedAndChecksItsWritesAsBefore) {
  const QString prepared = QStringLiteral("select count(*) from pg_prepared_statements");
  const QString freshCount = game_->connect()->scalar(prepared);
  ASSERT_GT(freshCount.toInt(), 0);
  db().setWriteCheck({{QStringLiteral("select 1 from 记录消息 where 消息内容 = ?"), {QStringLiteral("接管")}},
                      QStringLiteral("已被接管")});
  note(*game_->connect(), QStringLiteral("接管"));
  testsupport::DropConnections(settings());
  EXPECT_EQ(db().scalar(prepared), freshCount);
  testsupport::DropConnections(settings());
  try {
    Transaction t(db());
    note(db(), QStringLiteral("接管之后"));
    t.commit();
    ADD_FAILURE() << "a write of a company taken over went through";
  } catch (const DbError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("已被接管"));
  }
  EXPECT_TRUE(db().writeRefused());
  EXPECT_EQ(count(db(), QStringLiteral("接管之后")), "0");
}

// A transaction the server cut off counts as open until its owner ends it (no box may wait inside
// it), and its end, a rollback or a commit, never opens a connection just to send it, whether a
// statement ran into the break before or the end is the first to: the server undid the transaction
// with the connection, and a server that does not answer would hold the click until the connect
// timeout. The next statement opens a connection again. Told by the server's processes, since one
// just ended may still be listed for a moment.
TEST_F(LostConnectionTest, TheEndOfATransactionCutOffOpensNoConnection) {
  for (const bool noticed : {true, false}) {
    for (const bool byCommit : {false, true}) {
      SCOPED_TRACE(std::string(byCommit ? "ended by a commit" : "ended by a rollback") +
                   (noticed ? ", after a statement ran into the break" : ", the first to meet the break"));
      auto other = game_->connect();
      const QSet<qint64> before = serverProcesses(*other);
      const qint64 team = serverProcess(db());
      db().begin();
      note(db(), QStringLiteral("截断"));
      testsupport::DropConnections(settings(), team);
      if (noticed) {
        EXPECT_THROW(note(db(), QStringLiteral("截断")), LostConnection);
      }
      EXPECT_TRUE(platform::TransactionOpen());
      if (byCommit)
        EXPECT_THROW(db().commit(), LostConnection);
      else
        EXPECT_NO_THROW(db().rollback());
      EXPECT_FALSE(db().inTransaction());
      EXPECT_FALSE(platform::TransactionOpen());
      EXPECT_EQ(serverProcesses(*other) - before, QSet<qint64>()) << "a connection was opened to end it";
      EXPECT_EQ(count(*other, QStringLiteral("截断")), "0");
      EXPECT_EQ(count(db(), QStringLiteral("截断")), "0");
      EXPECT_FALSE(before.contains(serverProcess(db()))) << "the next statement did not open a connection";
    }
  }
}

// While the server does not answer, statements and transactions fail at once with the same text and
// try to reconnect at most once a pause; the first statement after its return goes on.
TEST_F(LostConnectionTest, WhileTheServerIsAwayNothingRunsAndItsReturnIsNoticed) {
  db().begin();
  note(db(), QStringLiteral("撤回"));
  testsupport::ServerOutage outage(settings());
  EXPECT_NO_THROW(db().rollback());  // the server undid it with the connection: nothing to reach it for
  EXPECT_FALSE(db().inTransaction());
  EXPECT_THROW(db().scalar(QStringLiteral("select 1")), LostConnection);
  EXPECT_THROW(db().scalar(QStringLiteral("select 1")), LostConnection);  // the attempt to reconnect fails
  EXPECT_THROW(Transaction t(db()), LostConnection);
  EXPECT_FALSE(db().inTransaction());

  db().setReopenPause(1h);
  EXPECT_THROW(db().scalar(QStringLiteral("select 1")), LostConnection);  // starts the pause
  outage.end();
  EXPECT_THROW(db().scalar(QStringLiteral("select 1")), LostConnection);  // within the pause: no attempt
  db().setReopenPause(0ms);
  Transaction t(db());
  note(db(), QStringLiteral("恢复"));
  t.commit();
  EXPECT_EQ(count(*game_->connect(), QStringLiteral("恢复")), "1");
  EXPECT_EQ(count(db(), QStringLiteral("撤回")), "0");
}

// A network that stops answering mid-statement would hold the program until the system gives up, a
// quarter of an hour later: a connection bounds that wait to seconds (the settings libpq applies).
TEST_F(LostConnectionTest, ANetworkThatStopsAnsweringIsGivenUpWithinSeconds) {
  {
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("network-bounds"));
    Dialect(Backend::Postgres).configureConnection(connection, settings());
    ASSERT_TRUE(connection.open());
    PQconninfoOption* options = PQconninfo(PostgresHandle(connection));
    ASSERT_NE(options, nullptr);
    QHash<QString, QString> values;
    for (PQconninfoOption* o = options; o->keyword; ++o)
      values[QString::fromLatin1(o->keyword)] = o->val ? QString::fromLatin1(o->val) : QString();
    PQconninfoFree(options);
    EXPECT_EQ(values.value(QStringLiteral("connect_timeout")), "5");
    EXPECT_EQ(values.value(QStringLiteral("tcp_user_timeout")), "15000");
    EXPECT_EQ(values.value(QStringLiteral("keepalives")), "1");
    EXPECT_LE(values.value(QStringLiteral("keepalives_idle")).toInt() +
                  values.value(QStringLiteral("keepalives_interval")).toInt() *
                      values.value(QStringLiteral("keepalives_count")).toInt(),
              30);
    EXPECT_GT(values.value(QStringLiteral("keepalives_idle")).toInt(), 0);
    connection.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("network-bounds"));
}

}  // namespace
