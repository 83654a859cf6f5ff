/*
 * Ties a program's context to its settings file and its game database. Settings are read from and
 * written to config.ini in ProgramFolder. db() hands out the connection only while it is open.
 * OpenDatabase opens a new Database from ConnectionString and installs the context's write check;
 * only on success does it replace DbConnection and refill the company and market lists.
 */
#include "common/ProgramContext.h"

#include <QDir>

#include "platform/IniFile.h"

namespace common {

QString ProgramContext::settingsFile() const { return QDir(ProgramFolder).filePath(QStringLiteral("config.ini")); }

Database& ProgramContext::db() {
  // With no connection, or one that reports itself not open, this raises kGameNotOpen instead of
  // returning a dangling reference.
  if (!DbConnection || !DbConnection->isOpen()) throw DbError(kGameNotOpen);
  return *DbConnection;
}

QString ReadIni(const ProgramContext& ctx, const QString& section, const QString& key) {
  return platform::readProfileString(ctx.settingsFile(), section, key);
}

void WriteIni(const ProgramContext& ctx, const QString& section, const QString& key, const QString& value) {
  platform::writeProfileString(ctx.settingsFile(), section, key, value, /*ownerOnly=*/true);
}

void BuildCompanyIds(ProgramContext& ctx) {
  // With CompanyCount 3 the list becomes "", "U1", "U2", "U3", so a company's number indexes its
  // id directly.
  ctx.CompanyIds = QStringList{QString()};
  for (int i = 1; i <= ctx.CompanyCount; ++i) ctx.CompanyIds << QStringLiteral("U%1").arg(i);
}

void InitMarketNames(ProgramContext& ctx) {
  ctx.MarketNames = QStringList{QString(),
                                QStringLiteral("本地"),
                                QStringLiteral("区域"),
                                QStringLiteral("国内"),
                                QStringLiteral("亚洲"),
                                QStringLiteral("国际")};
}

bool OpenDatabase(ProgramContext& ctx) {
  auto connection = std::make_unique<Database>(ctx.ConnectionString);
  QString error;
  const bool ok = connection->open(&error);
  // On failure ctx keeps its previous DbConnection, CompanyIds and MarketNames untouched.
  if (!ok) {
    if (ctx.messages) ctx.messages->show(QStringLiteral("数据库连接失败: ") + error, platform::Icon::Exclamation);
    return false;
  }
  connection->setWriteCheck(ctx.TransactionCheck);
  ctx.DbConnection = std::move(connection);
  BuildCompanyIds(ctx);
  InitMarketNames(ctx);
  return true;
}

}  // namespace common
