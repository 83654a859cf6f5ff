#pragma once
// Where a program keeps its files: the data folder (setting "DATA" of section "PATH" in config.ini,
// default "Meridex" under the user's home) holds the embedded game database and the backup folder
// "zi数据备份/" with its snapshot sub-folder "csv/".
#include <QString>

#include "common/ProgramContext.h"

namespace common {

// Fills DataFolder and BackupFolder from the settings file and creates both folders. A team program
// started for a seat (several teams on one machine) keeps its own backup folder inside the shared
// one, "zi数据备份/座位<seat>/", so that its snapshots ("csv/") are its own.
void InitFolders(ProgramContext& ctx, const QString& seat = QString());

// The standard game database shipped beside the program ("standard-game.db").
QString StandardGameDatabase(const ProgramContext& ctx);

}  // namespace common
