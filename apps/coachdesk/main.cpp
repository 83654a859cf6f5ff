// coachdesk: the instructor's program. Start-up: one instance per user, the operating-system
// warning, the data and backup folders, then the login window; everything else follows a login.
#include <QApplication>
#include <QPointer>
#include <memory>

#include "apps/coachdesk/CoachDesk.h"
#include "apps/coachdesk/Login.h"
#include "apps/coachdesk/T1login.h"
#include "common/Folders.h"
#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "common/Version.h"
#include "common/ui/ShowFormCentered.h"
#include "instructor/control/ui/Form1.h"
#include "platform/OsProductName.h"
#include "platform/SingleInstance.h"
#include "platform/UnattendedMessages.h"
#include "platform/ui/DialogMessages.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/WindowRaise.h"
#include "rules/RuleBook.h"
#include "statements/AutoStatements.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::InstallQtChineseTranslations();
  QCoreApplication::setApplicationName(QStringLiteral("coachdesk"));

  // A run without a person at the screen (MERIDEX_UNATTENDED set, e.g. by a test that starts the
  // program) writes its messages to the standard output instead of showing them.
  std::unique_ptr<platform::Messages> messages;
  if (qEnvironmentVariableIsSet("MERIDEX_UNATTENDED"))
    messages = std::make_unique<platform::UnattendedMessages>();
  else
    messages = std::make_unique<platform::DialogMessages>();

  common::ProgramContext ctx;
  ctx.messages = messages.get();
  ctx.ProgramVersion = common::kProgramVersion;
  ctx.ProgramTitle = QStringLiteral("Meridex（教师端）");
  rules::RuleBook ruleBook;  // the program's rule objects, beside its context
  // The automatic statements answer every operation record's balance question.
  statements::InstallAutoStatementCalculator(ctx, ruleBook);

  platform::SingleInstance instance(QStringLiteral("meridex-coachdesk"));
  if (!instance.acquire()) {
    instance.askRunningToRaise();
    messages->show(coach::kAlreadyRunning, platform::Icon::Information);
    return 0;
  }

  ctx.OsProductName = platform::OsProductName();
  const QString warning = coach::OsWarning(ctx.OsProductName);
  if (!warning.isEmpty()) messages->show(warning, platform::Icon::Information);

  ctx.ProgramFolder = QCoreApplication::applicationDirPath();
  common::InitFolders(ctx);  // the data folder and the backup folder "zi数据备份/" with its "csv/"
  coach::OfferStandardBackup(ctx);
  ctx.DatabaseName = QStringLiteral("新zi");
  ctx.DatabasePassword.clear();

  platform::DialogFileChooser files;
  coach::T1login login(ctx, files);
  QPointer<coach::Form1> mainWindow;
  coach::CoachDesk desk(ctx, ruleBook);
  login.afterLogin = [&mainWindow, &ruleBook, &desk](common::ProgramContext& c) {
    // The computer-opponent plan loads once, at the login; the main window's loading loads the
    // other rule objects. A DbError here is shown by the login as a failed login.
    rules::LoadBotPlan(c.db(), ruleBook, c.CompanyCount, static_cast<int>(common::LeadingNumber(c.OperatingYears)));
    mainWindow = new coach::Form1(c, ruleBook, desk);
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    mainWindow->Form_Load();
    common::ShowFormCentered(mainWindow, QStringLiteral("0"));
  };

  // A later start asks this one to come to the front: the main window once there is one, else the login.
  QObject::connect(&instance, &platform::SingleInstance::raiseRequested, &login, [&login, &mainWindow] {
    qInfo("coachdesk: brought to the front at the request of another start");
    QWidget* window = mainWindow.data();
    if (!window && login.isVisible()) window = &login;
    platform::BringToFront(window);
  });

  if (!login.Form_Load()) return 0;
  login.show();
  const int exitCode = app.exec();
  delete mainWindow;
  return exitCode;
}
