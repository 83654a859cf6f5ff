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

// What both programs say when the settings file is there but this account cannot read it.
QString SettingsUnreadableMessage(const QString& path);

// Loading of the login window: reads the server (into *server) and the database password. False,
// after the program's message, when the settings file is missing or cannot be read: the program
// then ends.
bool LoadLoginSettings(ProgramContext& ctx, QString* server, const QString& missingMessage = kCoachSettingsMissing);

// Before each attempt of the login window (login, restore, removal): the database password is read
// again, so an attempt uses the settings file as it is now. False, after the message, when the file
// is there but cannot be read; the attempt then stops.
bool RereadDatabasePassword(ProgramContext& ctx);

// A connection to the game's server that could not be opened, as the login windows say it: "登录失败！"
// and, for a PostgreSQL server, the likely cause in our words (the server's address, the database
// password, the server's access list, the missing game) with the server's own text below it. The
// embedded database keeps the plain "登录失败！" and its reason.
QString ConnectionFailureText(const DbSettings& settings, const QString& serverText);
void ShowConnectionFailure(const ProgramContext& ctx, const DbSettings& settings, const QString& serverText);

// The server box was left: the server is saved.
void SaveServer(ProgramContext& ctx, const QString& server);

// The 数据库密码 link: asks for the password of the database user and saves it, unless the preset
// answer comes back unchanged or the prompt is cancelled. A settings file that cannot be written is
// said, and the password is not taken: each attempt reads it from the file.
void AskDatabasePassword(ProgramContext& ctx);

}  // namespace common
