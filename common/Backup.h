#pragma once
// Backups of the game database: one SQLite file of every table, whatever the backend, so a backup
// made on a classroom server opens on a laptop and the other way round.
#include <QString>
#include <functional>

#include "common/Database.h"
#include "common/DbSettings.h"

namespace common {

// "" when the file is a whole game database of this program version whose rows match the content
// digest written when it was made, else why it is not.
QString CheckBackupFile(const QString& path, const QString& programVersion);

// Writes the content digest of every table of the schema into the backup file being made (its own
// table beside the game's), in the caller's transaction. Every backup, the standard one included,
// carries it.
void WriteBackupDigest(Database& file);

// Runs after each table's rows were copied, with the table's name (tests write to the game there).
using TableCopied = std::function<void(const QString& table)>;

// Writes every table of the open game database, as of one moment, into a new SQLite file at path
// (written aside and renamed into place, so a failure never leaves a half file under that name),
// readable by its owner only (it holds password hashes).
bool BackupGameDatabase(Database& source, const QString& path, QString* error, const TableCopied& tableCopied = {});

// Replaces the game database described by target with the backup file's content. The file is checked
// first; refused (kGameInUse) while another program has the game open; the game database (created
// when missing) changes in one transaction, so a bad file or a failure half-way leaves the old game
// as it was. The restored game has no company logged in.
bool RestoreGameDatabase(const DbSettings& target, const QString& path, const QString& programVersion, QString* error);

}  // namespace common
