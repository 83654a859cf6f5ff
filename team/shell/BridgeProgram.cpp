/*
 * Picks the bridge program file for the board mode and starts it detached from the program folder.
 * It passes the company code as the only argument and the database settings through a copy of the
 * system environment.
 */
#include "team/shell/BridgeProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace team {

QString BridgeProgramName(const QString& boardMode) {
#ifdef Q_OS_WIN
  const QString suffix = QStringLiteral(".exe");
#else
  const QString suffix;
#endif
  // Two board modes share one program, and any mode not listed gives an empty name.
  if (boardMode == QLatin1String("Zv") || boardMode == QLatin1String("Yb")) return QStringLiteral("fenrak") + suffix;
  if (boardMode == QLatin1String("Kx")) return QStringLiteral("gostel") + suffix;
  if (boardMode == QLatin1String("Xq")) return QStringLiteral("hamvir") + suffix;
  return {};
}

QString StartBridgeProgram(const common::ProgramContext& ctx) {
  const QString name = BridgeProgramName(ctx.BoardMode);
  // A board mode without a bridge counts as success, and nothing is started.
  if (name.isEmpty()) return {};
  const QString path = QDir(ctx.ProgramFolder).filePath(name);
  // The same message covers a file that is missing and one that is not executable.
  if (!QFileInfo(path).isExecutable()) return QStringLiteral("没有找到信息化程序") + name;
  const common::DbSettings& db = ctx.ConnectionString;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Any backend other than Sqlite is passed as "postgres".
  env.insert(QStringLiteral("MERIDEX_DB_BACKEND"),
             db.backend == common::Backend::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres"));
  env.insert(QStringLiteral("MERIDEX_DB_FILE"), db.sqliteFile);
  env.insert(QStringLiteral("MERIDEX_DB_HOST"), db.host);
  env.insert(QStringLiteral("MERIDEX_DB_PORT"), QString::number(db.port));
  env.insert(QStringLiteral("MERIDEX_DB_USER"), db.user);
  env.insert(QStringLiteral("MERIDEX_DB_PASSWORD"), db.password);
  env.insert(QStringLiteral("MERIDEX_DB_NAME"), db.database);
  QProcess process;
  process.setProgram(path);
  process.setArguments({ctx.CurrentCompany});
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(ctx.ProgramFolder);
  // startDetached does not wait for the program, so only a failure to start is reported.
  if (!process.startDetached()) return QStringLiteral("信息化程序") + name + QStringLiteral("无法启动");
  return {};
}

}  // namespace team
