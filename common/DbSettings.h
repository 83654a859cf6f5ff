#pragma once
// Where the game database lives: the embedded SQLite file, or a PostgreSQL server of the classroom.
#include <QString>

namespace common {

enum class Backend { Sqlite, Postgres };

struct DbSettings {
  Backend backend = Backend::Sqlite;
  QString sqliteFile;  // embedded: the game database's file
  QString host;        // server: host name or address
  int port = 5432;
  QString user = QStringLiteral("sa");
  QString password;
  QString database = QStringLiteral("新zi");  // the catalog's name
  bool readOnly = false;                      // embedded only: open without changing the file
  bool standalone = false;                    // embedded only: a file handed on whole (a backup, the standard
                                              // game database), so no write-ahead log beside it
  bool create = false;                        // embedded only: opening may create the file. Only a restore, a
                                              // reset and a new backup make a file; a program that merely opens
                                              // the game must never leave an empty one behind

  // The settings file's server text: "." or "" is the embedded database in dataFolder
  // (a file named after the catalog), anything else a PostgreSQL server: "host", "host:port",
  // a bare IPv6 address ("::1") or "[IPv6 address]:port".
  static DbSettings fromServer(const QString& server, const QString& password, const QString& dataFolder,
                               const QString& catalog = QStringLiteral("新zi"));

  // An embedded database file of its own: a backup file or the standard game database (both SQLite
  // files whatever the backend of the game). Opened for writing, it is created when missing.
  static DbSettings standaloneFile(const QString& path, bool readOnly);

  // A readable description for messages; never contains the password.
  QString describe() const;
};

}  // namespace common
