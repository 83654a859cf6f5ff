#pragma once
// The instructor's manual backup: the portable backup file of the whole game (common/Backup.h),
// named by an optional description and a default name, in the backup folder or, saved "locally",
// in the instructor's home folder.
#include <QDateTime>
#include <QString>

namespace common {
class Database;
}

namespace instructor {

// "zi备份_" + version + " " + opening time "MMdd-HHmm" + " " + company count + "组".
QString DefaultBackupName(const QString& version, const QDateTime& opened, int companyCount);

// A typed description as part of a file name: separators, wildcards, control characters and
// leading dots removed, so the file stays in the folder chosen.
QString DescriptionForFileName(const QString& description);

// Between a typed description and the default name, so the two stay apart in the file name.
inline const QString kDescriptionSeparator = QStringLiteral("_");
// The extension of every backup file the instructor's program writes (the automatic ones too).
inline const QString kBackupExtension = QStringLiteral(".bak");

// folder + the cleaned description and the separator (when there is a description) + the default
// name + ".bak".
QString BackupPath(const QString& folder, const QString& description, const QString& defaultName);

// Writes the backup file; "" when written, else why not.
QString MakeBackup(common::Database& db, const QString& path);

}  // namespace instructor
