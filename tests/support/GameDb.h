#pragma once
// A fresh game database for one test, made from the standard game database: a temporary SQLite
// file always, and a database of its own on the test PostgreSQL server when the environment names
// one (MERIDEX_TEST_PG="host:port", MERIDEX_TEST_PG_PASS).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/Database.h"
#include "common/DbSettings.h"
#include "common/ProgramContext.h"
#include "platform/Messages.h"

namespace testsupport {

// Every backend (the suites are listed the same whether or not a server is named; the PostgreSQL
// cases skip when none is) and the backends available in this run.
std::vector<common::Backend> Backends();
std::vector<common::Backend> AvailableBackends();
std::string BackendName(const ::testing::TestParamInfo<common::Backend>& info);
bool PostgresAvailable();
// Settings of a database with this name on the test server.
common::DbSettings PostgresSettings(const QString& database);
// A name no other test uses.
QString UniqueName(const QString& prefix);
QString StandardGameDbPath();
// The names of the indexes in the game database, in lower case (the server folds unquoted names).
QStringList IndexNames(common::Database& db);
// A folder of the test run to keep pictures and files a person may want to look at.
QString ArtifactFolder();

class GameDb {
 public:
  explicit GameDb(common::Backend backend);
  ~GameDb();
  GameDb(const GameDb&) = delete;
  GameDb& operator=(const GameDb&) = delete;

  const common::DbSettings& settings() const { return settings_; }
  common::Database& db() { return *db_; }             // a connection opened for the test
  std::unique_ptr<common::Database> connect() const;  // one more connection
  QString tempPath(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  common::DbSettings settings_;
  std::unique_ptr<common::Database> db_;
};

// Tests parameterised over the backends, each with a fresh game database.
class BackendTest : public ::testing::TestWithParam<common::Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == common::Backend::Postgres && !PostgresAvailable())
      GTEST_SKIP() << "no PostgreSQL server named (MERIDEX_TEST_PG)";
    game_ = std::make_unique<GameDb>(GetParam());
  }
  void TearDown() override { game_.reset(); }
  common::Database& db() { return game_->db(); }
  GameDb& game() { return *game_; }

 private:
  std::unique_ptr<GameDb> game_;
};

// A fresh game database with a program's context on it: a connection of its own and scripted
// messages.
class ProgramTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    ctx.DbConnection = game().connect();
    ctx.messages = &messages;
  }
  void TearDown() override {
    ctx.DbConnection.reset();
    BackendTest::TearDown();
  }

  platform::ScriptedMessages messages;
  common::ProgramContext ctx;
};

#define MERIDEX_ON_BACKENDS(Suite) \
  INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::ValuesIn(::testsupport::Backends()), ::testsupport::BackendName)

}  // namespace testsupport

namespace common {
// Readable backend names in test output.
inline void PrintTo(Backend backend, std::ostream* os) {
  *os << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL");
}
}  // namespace common
