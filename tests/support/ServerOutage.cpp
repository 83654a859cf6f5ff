/*
 * Cuts one game database off on the test server through statements run on the maintenance
 * database. The constructor first refuses new connections and then terminates the existing
 * backends. The ban lasts until end() or the destructor lifts it. DropConnections alone terminates
 * backends without any ban.
 */
#include "tests/support/ServerOutage.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/Database.h"

namespace testsupport {
namespace {

// Statements about the game run on the server's maintenance database, which the outage leaves alone.
void RunOnServer(const common::DbSettings& game, const QString& sql, const QVariantList& params = {}) {
  // A fresh connection for each statement, to "postgres" rather than the game, so it still gets
  // through while the game refuses connections.
  common::DbSettings server = game;
  server.database = QStringLiteral("postgres");
  common::Database db(server);
  QString error;
  if (!db.open(&error)) throw std::runtime_error(("cannot reach the test server: " + error).toStdString());
  db.execute(sql, params);
}

QString Quoted(const QString& name) {
  // Embedded quotes are doubled, so a"b becomes "a""b" and any name stays one identifier. The name
  // cannot be a bound parameter in ALTER DATABASE.
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void AllowConnections(const common::DbSettings& game, bool allow) {
  RunOnServer(game, QStringLiteral("alter database %1 allow_connections %2")
                        .arg(Quoted(game.database), allow ? QStringLiteral("true") : QStringLiteral("false")));
}

}  // namespace

void DropConnections(const common::DbSettings& game, qint64 only) {
  // Waits (up to ten seconds) until each connection has ended.
  RunOnServer(game,
              QStringLiteral("select pg_terminate_backend(pid, 10000) from pg_stat_activity where datname = ? "
                             "and (? = 0 or pid = ?)"),
              {game.database, only, only});
}

ServerOutage::ServerOutage(const common::DbSettings& game, qint64 only) : game_(game) {
  // Refused before terminating, so no program can reconnect between the two steps.
  AllowConnections(game_, false);
  try {
    DropConnections(game_, only);
  } catch (...) {
    AllowConnections(game_, true);  // later tests still reach the game
    throw;
  }
}

ServerOutage::~ServerOutage() {
  try {
    // A destructor must not throw, so a failure to lift the ban is reported as a test failure
    // instead.
    end();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the test server did not let the game's connections in again: " << e.what();
  }
}

void ServerOutage::end() {
  // on_ makes end() run once; the destructor after an explicit end() does nothing.
  if (!on_) return;
  on_ = false;
  AllowConnections(game_, true);
}

}  // namespace testsupport
