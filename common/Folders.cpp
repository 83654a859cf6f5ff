/*
 * Settles the program's data and backup folders from the settings file, and names the standard
 * game file beside the program.
 */
#include "common/Folders.h"

#include <QDir>

namespace common {

void InitFolders(ProgramContext& ctx, const QString& seat) {
  QString data = ReadIni(ctx, QStringLiteral("PATH"), QStringLiteral("DATA"));
  if (data.isEmpty()) data = QDir::home().filePath(QStringLiteral("Meridex"));
  ctx.DataFolder = QDir(data).absolutePath();
  ctx.BackupFolder = QDir(ctx.DataFolder).filePath(QStringLiteral("zi数据备份")) + QLatin1Char('/');
  if (!seat.isEmpty()) ctx.BackupFolder += QStringLiteral("座位") + seat + QLatin1Char('/');
  // mkpath also creates every missing parent, so this one call makes the data folder and the
  // backup folder too.
  QDir().mkpath(ctx.BackupFolder + QStringLiteral("csv"));
}

QString StandardGameDatabase(const ProgramContext& ctx) {
  return QDir(ctx.ProgramFolder).filePath(QStringLiteral("standard-game.db"));
}

}  // namespace common
