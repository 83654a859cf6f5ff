// teamdesk: the program of one playing team. Start-up: one instance per user and seat ("--seat N",
// for several teams on one machine), the data, backup and snapshot folders, then the login window; a
// successful login opens the office.
#include <QApplication>
#include <QPointer>
#include <memory>

#include "apps/teamdesk/TeamDesk.h"
#include "common/Folders.h"
#include "common/ProgramContext.h"
#include "common/Version.h"
#include "common/ui/ShowFormCentered.h"
#include "platform/SingleInstance.h"
#include "platform/UnattendedMessages.h"
#include "platform/ui/DialogMessages.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/WindowRaise.h"
#include "rules/RuleBook.h"
#include "statements/AutoStatements.h"
#include "team/shell/OfficeMessages.h"
#include "team/shell/Seat.h"
#include "team/shell/TeamLogin.h"
#include "team/shell/ui/Form1.h"
#include "team/shell/ui/T1login.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("teamdesk"));
  platform::InstallQtChineseTranslations();

  // A run without a person at the screen (MERIDEX_UNATTENDED set, e.g. by a test that starts the
  // program) writes its messages to the standard output instead of showing them.
  std::unique_ptr<platform::Messages> screen;
  if (qEnvironmentVariableIsSet("MERIDEX_UNATTENDED"))
    screen = std::make_unique<platform::UnattendedMessages>();
  else
    screen = std::make_unique<platform::DialogMessages>();
  team::OfficeMessages messages(*screen);

  common::ProgramContext ctx;
  ctx.messages = &messages;
  ctx.ProgramVersion = common::kProgramVersion;
  ctx.ProgramTitle = QStringLiteral("Meridex（学生端）");
  rules::RuleBook ruleBook;
  statements::InstallAutoStatementCalculator(ctx, ruleBook);

  const team::SeatChoice seat = team::SeatFromArguments(QCoreApplication::arguments());
  if (!seat.error.isEmpty()) {
    ctx.messages->show(seat.error, platform::Icon::Critical);
    return 2;
  }
  platform::SingleInstance instance(team::InstanceKey(seat.seat));
  if (!instance.acquire()) {
    instance.askRunningToRaise();
    ctx.messages->show(team::kAlreadyRunning, platform::Icon::Information);
    return 0;
  }

  ctx.ProgramFolder = QCoreApplication::applicationDirPath();
  common::InitFolders(ctx, seat.seat);  // the data folder and the (seat's) backup folder with its "csv/"
  ctx.DatabaseName = QStringLiteral("新zi");

  platform::DialogFileChooser files;
  teamapp::TeamDesk desk(ctx, ruleBook, files);
  team::T1login login(ctx);
  QPointer<team::Form1> office;
  login.loadRules = [&ruleBook](common::ProgramContext& c) { rules::LoadTeamRules(c.db(), ruleBook); };
  login.afterLogin = [&office, &ruleBook, &desk, &messages, &login](common::ProgramContext& c) {
    office = new team::Form1(c, ruleBook, desk);
    office->setAttribute(Qt::WA_DeleteOnClose);
    // Another login took the company over: this program logs in anew, the office goes.
    office->backToLogin = [&login] { login.show(); };
    messages.bubbles = [&office](const QString& department, const QString& text) {
      if (office) office->ShowManagerBubble(department, text);
    };
    office->Form_Load();
    common::ShowFormCentered(office, QStringLiteral("0"));
  };

  // A later start asks this one to come to the front: the office once there is one, else the login.
  QObject::connect(&instance, &platform::SingleInstance::raiseRequested, &login, [&login, &office] {
    qInfo("teamdesk: brought to the front at the request of another start");
    QWidget* window = office ? static_cast<QWidget*>(office) : (login.isVisible() ? &login : nullptr);
    platform::BringToFront(window);
  });

  if (!login.Form_Load()) return 0;
  login.show();
  const int exitCode = app.exec();
  messages.bubbles = nullptr;
  delete office;
  return exitCode;
}
