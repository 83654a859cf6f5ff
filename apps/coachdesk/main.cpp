// coachdesk: the instructor's program.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "common/Backup.h"
#include "common/Folders.h"
#include "common/GameStore.h"
#include "common/ProgramContext.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::DialogMessages dialogs;
  platform::Messages& messages = dialogs;
  common::ProgramContext ctx;
  ctx.messages = &messages;
  ctx.ProgramFolder = QCoreApplication::applicationDirPath();
  if (common::ReadIni(ctx, QStringLiteral("DB"), QStringLiteral("IP")).isEmpty())
    common::WriteIni(ctx, QStringLiteral("DB"), QStringLiteral("IP"), QStringLiteral("."));
  common::InitFolders(ctx);

  ctx.ServerName = common::ReadIni(ctx, QStringLiteral("DB"), QStringLiteral("IP"));
  ctx.DatabasePassword = common::ReadIni(ctx, QStringLiteral("DB"), QStringLiteral("PASS"));
  ctx.ConnectionString = common::DbSettings::fromServer(ctx.ServerName, ctx.DatabasePassword, ctx.DataFolder, ctx.DatabaseName);

  QString error;
  if (!common::GameDatabaseExists(ctx.ConnectionString, &error)) {
    if (!error.isEmpty()) {
      messages.show(QStringLiteral("数据库连接失败: ") + error, platform::Icon::Exclamation);
      return 1;
    }
    if (!common::RestoreGameDatabase(ctx.ConnectionString, common::StandardGameDatabase(ctx), ctx.ProgramVersion, &error)) {
      messages.show(error, platform::Icon::Exclamation);
      return 1;
    }
  }
  if (!common::OpenDatabase(ctx)) return 1;
  ctx.CompanyCount = static_cast<int16_t>(
      ctx.db().scalar(QStringLiteral("select 企业数量 from 规则库_重要参数")).toInt());

  QWidget window;
  window.setWindowTitle(QStringLiteral("Meridex系统"));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("教师端 %1\n游戏数据库: %2")
                                   .arg(ctx.ProgramVersion, ctx.ConnectionString.describe())));
  window.resize(480, 160);
  window.show();
  return app.exec();
}
