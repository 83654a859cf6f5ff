#pragma once
// The game database as a whole: does it exist, create it empty, remove it (each as the backend's
// dialect does it), lay out its schema.
#include <QString>

#include "common/Database.h"
#include "common/DbSettings.h"

namespace common {

// Whether the game database exists. When the server cannot be asked, returns false and sets *error.
bool GameDatabaseExists(const DbSettings& settings, QString* error);

// Creates the game database without any table (a no-op when it exists); an embedded file is made
// readable by its owner only.
bool CreateEmptyGameDatabase(const DbSettings& settings, QString* error);

// Removes the game database; refused (kGameInUse) while another program has it open.
bool DropGameDatabase(const DbSettings& settings, QString* error);

// Whether another program has the game database open; true with *error when it cannot tell.
bool GameDatabaseInUse(const DbSettings& settings, QString* error);

// Drops every table and view of the schema that exists, then creates them all anew (empty): the
// tables, their indexes and keys, the views; in the caller's transaction.
void RecreateSchema(Database& db);

}  // namespace common
