#pragma once
// The game database a driver program plays on: a SQLite file, or "postgres:NAME", a database on the
// test server that MERIDEX_TEST_PG names; its password comes from MERIDEX_TEST_PG_PASS, never from
// the command line.
#include <QString>

#include "common/DbSettings.h"

inline common::DbSettings DriverDatabase(const QString& spec) {
  const QString prefix = QStringLiteral("postgres:");
  if (spec.startsWith(prefix))
    return common::DbSettings::fromServer(qEnvironmentVariable("MERIDEX_TEST_PG"),
                                          qEnvironmentVariable("MERIDEX_TEST_PG_PASS"), QString(),
                                          spec.mid(prefix.size()));
  common::DbSettings settings;
  settings.backend = common::Backend::Sqlite;
  settings.sqliteFile = spec;
  return settings;
}
