// The statements of play are prepared when a program's connection to a game server opens: a
// statement the server cannot prepare stops the preparing, and play would pay for every statement
// after it at its first use again.
#include <gtest/gtest.h>

#include "common/PreparedAhead.h"
#include "tests/support/GameDb.h"

namespace {

class PreparedAheadTest : public testsupport::BackendTest {};
MERIDEX_ON_BACKENDS(PreparedAheadTest);

TEST_P(PreparedAheadTest, EveryStatementOfPlayIsPreparedAsTheConnectionOpens) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "SQLite prepares each statement at first use";
  const QStringList declared = common::StatementsPreparedAhead(common::Backend::Postgres);
  ASSERT_FALSE(declared.isEmpty());
  auto connection = game().connect();
  EXPECT_EQ(connection->scalar(QStringLiteral("select count(*) from pg_prepared_statements")).toLongLong(),
            declared.size());
}

TEST_P(PreparedAheadTest, ReadsAndUpdatesArePlannedAtLoginAndChangeNothing) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "SQLite plans each statement as it prepares it";
  db().execute(QStringLiteral("insert into 记录现金 (公司, 现金) values (null, 5), ('U1', 7)"));
  const common::TextRows cashBefore = db().query(QStringLiteral("select 公司, 现金 from 记录现金 order by 序号"));

  auto connection = game().connect();
  // Each read and each update of play has its plan already; an insert waits for its first use.
  const auto count = [&](const QString& condition) {
    return connection->scalar(QStringLiteral("select count(*) from pg_prepared_statements where ") + condition)
        .toLongLong();
  };
  const QString readsAndUpdates = QStringLiteral("statement ~* '^(select|update) '");
  EXPECT_GT(count(readsAndUpdates), 20);
  EXPECT_EQ(count(readsAndUpdates + QStringLiteral(" and generic_plans = 0")), 0);
  EXPECT_EQ(count(QStringLiteral("statement ~* '^insert ' and generic_plans > 0")), 0);
  EXPECT_EQ(db().query(QStringLiteral("select 公司, 现金 from 记录现金 order by 序号")), cashBefore);
}

}  // namespace
