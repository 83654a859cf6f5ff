/*
 * Checks how the program context handles settings and opens the database. It checks settings read
 * back with ReadIni after WriteIni into a temporary program folder, and how DbSettings::fromServer
 * picks SQLite or Postgres and splits the host from the port. It checks that OpenDatabase turns
 * away a missing or empty game, fills the company and market lists from a real game, and reports a
 * server that does not answer. Each test builds its own ProgramContext with scripted messages, so
 * the shown text and caption can be checked.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "common/GameStore.h"
#include "common/ProgramContext.h"
#include "tests/support/GameDb.h"

using namespace common;

namespace {

TEST(ProgramContext, SettingsFileRoundTrip) {
  QTemporaryDir dir;
  ProgramContext ctx;
  ctx.ProgramFolder = dir.path();
  // The temporary folder starts empty, so this first read shows that a key not yet written reads
  // as an empty string.
  EXPECT_EQ(ReadIni(ctx, "DB", "IP"), "");
  WriteIni(ctx, "DB", "IP", ".");
  EXPECT_EQ(ReadIni(ctx, "DB", "IP"), ".");
  // Writing IP must not create other keys: PASS in the same section still reads empty.
  EXPECT_EQ(ReadIni(ctx, "DB", "PASS"), "");
}

TEST(ProgramContext, ServerTextChoosesTheBackend) {
  // Server text "." selects the embedded SQLite game, whose file lies in the given data folder.
  const DbSettings local = DbSettings::fromServer(".", "", "/data");
  EXPECT_EQ(local.backend, Backend::Sqlite);
  EXPECT_EQ(local.sqliteFile, QStringLiteral("/data/新zi.db"));
  // An empty server text falls back to SQLite as well.
  EXPECT_EQ(DbSettings::fromServer("", "", "/data").backend, Backend::Sqlite);
  // Any other text means a Postgres server. The test expects the port to be split off, the user to
  // default to sa and the database name to be the SQLite file's base name.
  const DbSettings server = DbSettings::fromServer("10.0.0.5:5433", "pw", "/data");
  EXPECT_EQ(server.backend, Backend::Postgres);
  EXPECT_EQ(server.host, "10.0.0.5");
  EXPECT_EQ(server.port, 5433);
  EXPECT_EQ(server.user, "sa");
  EXPECT_EQ(server.database, QStringLiteral("新zi"));
  // The password must not appear in describe(), so the description can be shown without revealing
  // it.
  EXPECT_FALSE(server.describe().contains("pw"));
}

TEST(ProgramContext, ServerTextNamesHostAndPort) {
  struct Case {
    const char* text;
    const char* host;
    int port;
  };
  // The cases cover no port (default 5432), host:port, and bare IPv6 addresses whose colons are
  // not read as a port. They also cover bracketed IPv6 with and without a port, and port 0, which
  // is not taken as a port: the whole text stays the host and the default port applies.
  for (const Case& c : {Case{"db.school", "db.school", 5432}, Case{"db.school:6000", "db.school", 6000},
                        Case{"::1", "::1", 5432}, Case{"fe80::2a:1", "fe80::2a:1", 5432}, Case{"[::1]", "::1", 5432},
                        Case{"[fd00::5]:5433", "fd00::5", 5433}, Case{"10.0.0.5:0", "10.0.0.5:0", 5432}}) {
    const DbSettings s = DbSettings::fromServer(c.text, "", "/data");
    EXPECT_EQ(s.backend, Backend::Postgres) << c.text;
    EXPECT_EQ(s.host, c.host) << c.text;
    EXPECT_EQ(s.port, c.port) << c.text;
  }
}

// A team program started before the instructor's restore finds no game: it says so and leaves no
// file behind, so the restore and the instructor's login still see "no game"; an empty file left by
// an older version is no game either.
TEST(ProgramContext, OpeningAMissingOrEmptyGameCreatesNothing) {
  QTemporaryDir dir;
  const DbSettings settings = DbSettings::fromServer(".", "", dir.path());
  // The first pass has no file at all. The second pass first creates an empty game file with
  // create set, like the one the comment above describes.
  for (const bool emptyFileThere : {false, true}) {
    if (emptyFileThere) {
      DbSettings maker = settings;
      maker.create = true;
      // Opening with create makes the file. The Database is destroyed at the end of the if block,
      // before OpenDatabase runs.
      Database empty(maker);
      QString error;
      ASSERT_TRUE(empty.open(&error)) << error.toStdString();
    }
    platform::ScriptedMessages messages;
    ProgramContext ctx;
    ctx.messages = &messages;
    ctx.ConnectionString = settings;
    // OpenDatabase without create must fail and show the fixed missing-database message.
    EXPECT_FALSE(OpenDatabase(ctx));
    EXPECT_EQ(messages.last(), QStringLiteral("数据库连接失败: 没有发现标准数据库,请使用数据恢复功能!"));
    // No file appears where none was, and an existing empty file is left in place.
    EXPECT_EQ(QFileInfo::exists(settings.sqliteFile), emptyFileThere);
    QString error;
    // GameDatabaseExists counts both cases as no game without reporting an error.
    EXPECT_FALSE(GameDatabaseExists(settings, &error));
    EXPECT_EQ(error, "");
  }
}

TEST(ProgramContext, OpenDatabaseFillsCompanyIdsAndMarketNames) {
  testsupport::GameDb game(Backend::Sqlite);
  platform::ScriptedMessages messages;
  ProgramContext ctx;
  ctx.messages = &messages;
  ctx.ConnectionString = game.settings();
  // With six companies, CompanyIds holds an empty entry at index 0, then U1..U6, so index n is
  // company n. MarketNames likewise puts its five markets at 1..5.
  ctx.CompanyCount = 6;
  ASSERT_TRUE(OpenDatabase(ctx));
  EXPECT_EQ(ctx.CompanyIds, (QStringList{"", "U1", "U2", "U3", "U4", "U5", "U6"}));
  EXPECT_EQ(ctx.MarketNames, (QStringList{"", "本地", "区域", "国内", "亚洲", "国际"}));
  // A successful open shows no messages at all.
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(ProgramContext, OpenDatabaseReportsAServerThatDoesNotAnswer) {
  platform::ScriptedMessages messages;
  ProgramContext ctx;
  ctx.messages = &messages;
  // A loopback address on port 1 is used so the connection attempt fails.
  ctx.ConnectionString = DbSettings::fromServer("127.0.0.1:1", "x", QString());
  ctx.CompanyCount = 6;
  EXPECT_FALSE(OpenDatabase(ctx));
  ASSERT_EQ(messages.shown.size(), 1);
  // Exactly one message is shown: the connection-failure prefix followed by more text, so the
  // reason for the failure is kept.
  EXPECT_TRUE(messages.last().startsWith(QStringLiteral("数据库连接失败: "))) << messages.last().toStdString();
  EXPECT_GT(messages.last().size(), QStringLiteral("数据库连接失败: ").size());
  EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Meridex系统"));
  // A failed open leaves both lists unfilled.
  EXPECT_TRUE(ctx.CompanyIds.isEmpty());
  EXPECT_TRUE(ctx.MarketNames.isEmpty());
}

}  // namespace
