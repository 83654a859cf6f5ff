#pragma once
// Where a program keeps its files: the data folder (setting "DATA" of section "PATH" in config.ini,
// default "Meridex" under the user's home) holds the embedded game database and the backup folder
// "zi数据备份/" with its snapshot sub-folder "csv/".
#include <QString>

#include "common/ProgramContext.h"

namespace common {

// Fills DataFolder and BackupFolder from the settings file and creates both folders.
void InitFolders(ProgramContext& ctx);

// The standard game database shipped beside the program ("standard-game.db").
QString StandardGameDatabase(const ProgramContext& ctx);

}  // namespace common
