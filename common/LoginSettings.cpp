#include "common/LoginSettings.h"

#include <QFileInfo>
#include <stdexcept>

namespace common {

using platform::Icon;

namespace {

const QString kSection = QStringLiteral("DB");
const QString kPresetPassword = QStringLiteral("********");

platform::Messages& messagesOf(const ProgramContext& ctx) {
  if (!ctx.messages) throw std::logic_error("the program context has no message routine");
  return *ctx.messages;
}

}  // namespace

QStringList ServerList(const QString& server) {
  if (server == QLatin1String(".")) return {server};
  return {server, QStringLiteral(".")};
}

DbSettings GameSettings(const ProgramContext& ctx, const QString& server) {
  return DbSettings::fromServer(server, ctx.DatabasePassword, ctx.DataFolder, ctx.DatabaseName);
}

bool LoadLoginSettings(ProgramContext& ctx, QString* server, const QString& missingMessage) {
  if (!QFileInfo(ctx.settingsFile()).isFile()) {
    messagesOf(ctx).show(missingMessage, Icon::Information);
    return false;
  }
  *server = ReadIni(ctx, kSection, QStringLiteral("IP"));
  ctx.DatabasePassword = ReadIni(ctx, kSection, QStringLiteral("PASS"));
  return true;
}

void SaveServer(ProgramContext& ctx, const QString& server) {
  WriteIni(ctx, kSection, QStringLiteral("IP"), server);
  ctx.ServerName = server;
}

void AskDatabasePassword(ProgramContext& ctx) {
  const std::optional<QString> answer =
      messagesOf(ctx).secret(QStringLiteral("请输入数据库的密码"), QStringLiteral("密码输入"), kPresetPassword);
  if (!answer || *answer == kPresetPassword) return;
  WriteIni(ctx, kSection, QStringLiteral("PASS"), *answer);
  ctx.DatabasePassword = *answer;
}

}  // namespace common
