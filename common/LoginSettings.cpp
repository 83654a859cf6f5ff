/*
 * Reads and writes the DB section of the settings file (server address IP and database password
 * PASS) and turns a failed connection into a message for the user. LoadLoginSettings checks that
 * the file is there, rereads the password, then reads the server. AskDatabasePassword and
 * SaveServer write back and update the context. Every message goes through the context's message
 * routine, and its absence raises a logic error.
 */
#include "common/LoginSettings.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "platform/IniFile.h"

namespace common {

using platform::Icon;

namespace {

const QString kSection = QStringLiteral("DB");
// Offered as the preset answer of the password prompt. An answer equal to it means the user kept
// the stored password.
const QString kPresetPassword = QStringLiteral("********");

platform::Messages& messagesOf(const ProgramContext& ctx) {
  if (!ctx.messages) throw std::logic_error("the program context has no message routine");
  return *ctx.messages;
}

}  // namespace

QStringList ServerList(const QString& server) {
  // The list always ends with ".": e.g. "db1" gives {"db1", "."}, while "." alone gives {"."} with
  // no duplicate.
  if (server == QLatin1String(".")) return {server};
  return {server, QStringLiteral(".")};
}

DbSettings GameSettings(const ProgramContext& ctx, const QString& server) {
  return DbSettings::fromServer(server, ctx.DatabasePassword, ctx.DataFolder, ctx.DatabaseName);
}

QString SettingsUnreadableMessage(const QString& path) {
  return QStringLiteral("无法读取配置文件：%1\n请确认当前用户有权读取这个文件。").arg(QDir::toNativeSeparators(path));
}

bool LoadLoginSettings(ProgramContext& ctx, QString* server, const QString& missingMessage) {
  if (!QFileInfo(ctx.settingsFile()).isFile()) {
    messagesOf(ctx).show(missingMessage, Icon::Information);
    return false;
  }
  // A missing file only prompts the user with the caller's text. An unreadable one is refused
  // inside RereadDatabasePassword with its own message.
  if (!RereadDatabasePassword(ctx)) return false;
  *server = ReadIni(ctx, kSection, QStringLiteral("IP"));
  return true;
}

bool RereadDatabasePassword(ProgramContext& ctx) {
  const QString path = ctx.settingsFile();
  // Only a file that exists but cannot be read is an error. A missing file still goes on to
  // ReadIni.
  if (QFileInfo::exists(path) && !platform::profileReadable(path)) {
    messagesOf(ctx).show(SettingsUnreadableMessage(path), Icon::Critical);
    return false;
  }
  ctx.DatabasePassword = ReadIni(ctx, kSection, QStringLiteral("PASS"));
  return true;
}

namespace {

// The likely cause of a refused or failed connection to a PostgreSQL server, read from its text.
QString LikelyCause(const DbSettings& settings, const QString& serverText) {
  // Cases are matched on lower-cased text in a fixed order, and the first match wins: e.g. a text
  // holding both "password authentication failed" and "timeout" is reported as a wrong password.
  const QString text = serverText.toLower();
  const QString address = QStringLiteral("%1:%2").arg(settings.host).arg(settings.port);
  const auto has = [&](const char* part) { return text.contains(QLatin1String(part)); };
  if (has("no pg_hba.conf entry"))
    return QStringLiteral("服务器的访问列表（pg_hba.conf）不允许本机连接：请在服务器的pg_hba.conf中为本机的地址加一行，"
                          "然后让服务器重新读取它。");
  if (has("password authentication failed") || has("no password supplied") || has("fe_sendauth"))
    return QStringLiteral("数据库密码不对或没有填写：请点“数据库密码”输入服务器上数据库用户%1的密码"
                          "（它保存在config.ini的[DB]段PASS=）。")
        .arg(settings.user);
  if (has("role \"") && has("does not exist"))
    return QStringLiteral("服务器上没有数据库用户%1：请在服务器上建立它。").arg(settings.user);
  if (has("database \"") && has("does not exist"))
    return QStringLiteral("服务器上还没有游戏数据库“%1”：请教师先在教师端登录窗口用“恢复数据”建立它。")
        .arg(settings.database);
  if (has("connection refused") || has("could not connect") || has("translate host name") || has("timeout") ||
      has("timed out") || has("no route to host") || has("unreachable") || has("name or service not known"))
    return QStringLiteral("无法连接服务器%1：请检查服务器地址是否正确，数据库服务器是否已经启动并在网络上监听。")
        .arg(address);
  return QStringLiteral("无法连接服务器%1：请检查服务器地址、数据库密码和服务器的访问列表（pg_hba.conf）。").arg(address);
}

}  // namespace

QString ConnectionFailureText(const DbSettings& settings, const QString& serverText) {
  const QString failed = QStringLiteral("登录失败！");
  // Only PostgreSQL texts are interpreted. Other backends show the driver text as it is, after the
  // heading.
  if (settings.backend != Backend::Postgres) return failed + serverText;
  return failed + LikelyCause(settings, serverText) + QStringLiteral("\n\n") + serverText.trimmed();
}

void ShowConnectionFailure(const ProgramContext& ctx, const DbSettings& settings, const QString& serverText) {
  messagesOf(ctx).show(ConnectionFailureText(settings, serverText),
                       settings.backend == Backend::Postgres ? Icon::Critical : Icon::Information);
}

void SaveServer(ProgramContext& ctx, const QString& server) {
  WriteIni(ctx, kSection, QStringLiteral("IP"), server);
  ctx.ServerName = server;
}

void AskDatabasePassword(ProgramContext& ctx) {
  const std::optional<QString> answer =
      messagesOf(ctx).secret(QStringLiteral("请输入数据库的密码"), QStringLiteral("密码输入"), kPresetPassword);
  // Cancelling, or confirming the preset, leaves both the file and the context as they were.
  if (!answer || *answer == kPresetPassword) return;
  // The context takes the new password only after the owner-only write succeeded, so a failed
  // write leaves the file and the context in agreement.
  if (!platform::writeProfileString(ctx.settingsFile(), kSection, QStringLiteral("PASS"), *answer, /*ownerOnly=*/true)) {
    messagesOf(ctx).show(QStringLiteral("无法写入配置文件：%1\n数据库密码没有保存。")
                             .arg(QDir::toNativeSeparators(ctx.settingsFile())),
                         Icon::Critical);
    return;
  }
  ctx.DatabasePassword = *answer;
}

}  // namespace common
