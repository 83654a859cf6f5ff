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

}  // namespace
