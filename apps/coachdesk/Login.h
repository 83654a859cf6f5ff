#pragma once
// The instructor's start-up and login as plain routines. The login window only gathers the texts of
// its controls and calls these; every message goes through the context's message routine.
#include <QString>
#include <QStringList>
#include <functional>

#include "common/DbSettings.h"
#include "common/LoginSettings.h"
#include "common/ProgramContext.h"
#include "platform/ui/FileChooser.h"

class QWidget;

namespace coach {

// A second start's message.
inline const QString kAlreadyRunning = QStringLiteral("教师端Meridex系统已经启动");
// The name of the standard game database in the backup folder, from which a new user restores it.
inline const QString kStandardBackupName = QStringLiteral("standard-game.db");

// The start-up's warning when the operating system is no server edition (its name does not contain
// "Server", case counting); "" when none is due.
QString OsWarning(const QString& productName);

// Puts a copy of the standard game database shipped beside the program into the backup folder,
// when it is missing there or older than the shipped one.
void OfferStandardBackup(const common::ProgramContext& ctx);

enum class LoginOutcome {
  LoggedIn,       // the shared connection is open and the post-login steps have run
  FocusPassword,  // refused; the password box takes the focus
  Refused,        // refused; the window stays as it is
  EndProgram,     // the shared connection could not be opened: the program ends
};

// What runs once the shared connection is open: the computer-opponent plan and the main window.
using AfterLogin = std::function<void(common::ProgramContext&)>;

// The login with the server box's text and the typed instructor password.
LoginOutcome InstructorLogin(common::ProgramContext& ctx, const QString& server, const QString& password,
                             const AfterLogin& afterLogin);

// 恢复数据: replaces (or creates) the game database from a chosen backup file. True when restored.
bool RestoreGame(common::ProgramContext& ctx, const QString& server, platform::FileChooser& files,
                 QWidget* parent = nullptr);

// 删除数据: removes the game database after the instructor agrees. True when removed.
bool RemoveGame(common::ProgramContext& ctx, const QString& server);

}  // namespace coach
