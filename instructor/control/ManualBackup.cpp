/*
 * Composes backup file names and paths from a typed description and a default name, and writes the
 * game backup through common::BackupGameDatabase once the target folder is known to exist.
 */
#include "instructor/control/ManualBackup.h"

#include <QDir>
#include <QFileInfo>

#include "common/Backup.h"
#include "common/Database.h"

namespace instructor {

QString DefaultBackupName(const QString& version, const QDateTime& opened, int companyCount) {
  return QStringLiteral("zi备份_%1 %2 %3组")
      .arg(version, opened.toString(QStringLiteral("MMdd-HHmm")))
      .arg(companyCount);
}

QString DescriptionForFileName(const QString& description) {
  QString clean;
  for (const QChar c : description) {
    // Each control, path or wildcard character is dropped: "a/b:c" becomes "abc".
    if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)) continue;
    clean += c;
  }
  while (clean.startsWith(QLatin1Char('.'))) clean.remove(0, 1);
  return clean;
}

QString BackupPath(const QString& folder, const QString& description, const QString& defaultName) {
  const QString typed = DescriptionForFileName(description);
  const QString name = typed.isEmpty() ? defaultName : typed + kDescriptionSeparator + defaultName;
  return QDir(folder).filePath(name + kBackupExtension);
}

QString MakeBackup(common::Database& db, const QString& path) {
  if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
    return QStringLiteral("文件夹不存在：") + QFileInfo(path).absolutePath();
  QString error;
  // A failure without a message returns the path itself, so a failed backup never answers "".
  if (!common::BackupGameDatabase(db, path, &error)) return error.isEmpty() ? path : error;
  return {};
}

}  // namespace instructor
