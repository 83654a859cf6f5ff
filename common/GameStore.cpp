/*
 * Thin entry points that build a Dialect for the settings' backend and forward to it, plus a
 * schema rebuild that runs the dialect's DDL through the caller's Database.
 */
#include "common/GameStore.h"

#include "common/Schema.h"

namespace common {

bool GameDatabaseExists(const DbSettings& settings, QString* error) {
  return Dialect(settings.backend).gameDatabaseExists(settings, error);
}

bool CreateEmptyGameDatabase(const DbSettings& settings, QString* error) {
  return Dialect(settings.backend).createGameDatabase(settings, error);
}

bool DropGameDatabase(const DbSettings& settings, QString* error) {
  return Dialect(settings.backend).dropGameDatabase(settings, error);
}

bool GameDatabaseInUse(const DbSettings& settings, QString* error) {
  return Dialect(settings.backend).gameDatabaseInUse(settings, error);
}

void RecreateSchema(Database& db) {
  const Schema& schema = Schema::game();
  const Dialect& d = db.dialect();
  // Views go first when dropping and last when creating, so no view exists while the tables and
  // indexes are gone or not yet made.
  for (const View& v : schema.views()) db.execute(d.dropView(v.name));
  for (const Table& t : schema.tables()) db.execute(d.dropTable(t.name));
  for (const Table& t : schema.tables()) db.execute(d.createTable(t));
  for (const Table& t : schema.tables())
    for (const Index& i : t.indexes) db.execute(d.createIndex(t, i));
  for (const View& v : schema.views()) db.execute(d.createView(v));
}

}  // namespace common
