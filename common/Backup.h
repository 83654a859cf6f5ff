#pragma once
// Backups of the game database: one SQLite file of every table, whatever the backend, so a backup
// made on a classroom server opens on a laptop and the other way round.
#include <QString>

#include "common/Database.h"
#include "common/DbSettings.h"

namespace common {

// "" when the file is a whole game database of this program version, else why it is not.
QString CheckBackupFile(const QString& path, const QString& programVersion);

// Writes every table of the open game database into a new SQLite file at path (written aside and
// renamed into place, so a failure never leaves a half file under that name).
bool BackupGameDatabase(Database& source, const QString& path, QString* error);

// Replaces the game database described by target with the backup file's content. The file is checked
// first; the game database (created when missing) changes in one transaction, so a bad file or a
// failure half-way leaves the old game as it was.
bool RestoreGameDatabase(const DbSettings& target, const QString& path, const QString& programVersion,
                         QString* error);

}  // namespace common
