#pragma once
// What the login windows of both programs share: the server list, the game database a server text
// names, the settings the login reads, saving the server and asking for the database password.
#include <QString>
#include <QStringList>

#include "common/DbSettings.h"
#include "common/ProgramContext.h"

namespace common {

// The drop-down list of the server box: the server of the settings file, then "." ("." once when
// the server is ".").
QStringList ServerList(const QString& server);

// The game database that a server text of the login window names ("." or "": the embedded one in
// the data folder), with the database password of the settings file.
DbSettings GameSettings(const ProgramContext& ctx, const QString& server);

// What each program says when its settings file is missing.
inline const QString kCoachSettingsMissing =
    QStringLiteral("应用程序目录下没有找到配置文件config.ini，请检查其是否存在");
inline const QString kTeamSettingsMissing = QStringLiteral("请检查应用程序目录下config.ini文件是否存在");

// Loading of the login window: reads the server (into *server) and the database password. False,
// after the program's message, when the settings file is missing: the program then ends.
bool LoadLoginSettings(ProgramContext& ctx, QString* server, const QString& missingMessage = kCoachSettingsMissing);

// The server box was left: the server is saved.
void SaveServer(ProgramContext& ctx, const QString& server);

// The 数据库密码 link: asks for the password of the database user and saves it, unless the preset
// answer comes back unchanged or the prompt is cancelled.
void AskDatabasePassword(ProgramContext& ctx);

}  // namespace common
