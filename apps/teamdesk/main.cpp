// teamdesk: the program of one playing team.
#include <QApplication>
#include <QLabel>

#include "common/Folders.h"
#include "common/ProgramContext.h"
#include "platform/ui/DialogMessages.h"
#include "statements/AutoStatements.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::DialogMessages messages;
  common::ProgramContext ctx;
  ctx.messages = &messages;
  rules::RuleBook ruleBook;  // the program's rule objects, beside its context
  statements::InstallAutoStatementCalculator(ctx, ruleBook);  // answers every operation record's balance question
  ctx.ProgramFolder = QCoreApplication::applicationDirPath();
  common::InitFolders(ctx);
  ctx.ServerName = common::ReadIni(ctx, QStringLiteral("DB"), QStringLiteral("IP"));
  ctx.DatabasePassword = common::ReadIni(ctx, QStringLiteral("DB"), QStringLiteral("PASS"));
  ctx.ConnectionString = common::DbSettings::fromServer(ctx.ServerName, ctx.DatabasePassword, ctx.DataFolder, ctx.DatabaseName);
  if (!common::OpenDatabase(ctx)) return 1;
  QLabel label(QStringLiteral("学生端 %1\n游戏数据库: %2").arg(ctx.ProgramVersion, ctx.ConnectionString.describe()));
  label.setWindowTitle(QStringLiteral("Meridex系统"));
  label.resize(480, 160);
  label.show();
  return app.exec();
}
