/*
 * Turns rows of text into the CR LF export text, names the file after the moment of export, and
 * writes the text as an RTF file beside any earlier exports. ExportAndTell chains these steps:
 * ExportFileName, then WriteRtfExport, which picks a free name through FreePath and encodes
 * through RtfDocument, then one message about the outcome.
 */
#include "views/ExportText.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/Messages.h"
#include "views/RtfWriter.h"

namespace views {

QString JournalExportText(const QString& company, const common::TextRows& rows) {
  const QString crlf = QStringLiteral("\r\n");
  QString text = QStringLiteral("公司：") + company + crlf + QStringLiteral("序号，第X年---第X季度，业务内容") + crlf +
                 crlf + crlf;
  // The running number starts at 1 and follows the order of the rows given, not any stored 序号.
  int n = 0;
  for (const auto& row : rows)
    text += QString::number(++n) + QStringLiteral("，第") + row.value(0) + QStringLiteral("年---第") + row.value(1) +
            QStringLiteral("季度，") + row.value(2) + crlf;
  return text;
}

QString ExportFileName(const QString& company, const QString& kind, const QDateTime& now) {
  const QDate d = now.date();
  const QTime t = now.time();
  // The name carries no year, so an export at the same month, day and second of another year gets
  // the same name; only FreePath keeps the two apart.
  return company + kind +
         QStringLiteral("%1-%2-%3-%4-%5.rtf").arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second());
}

namespace {
// The file name in the folder, or, when a file of that name is there (an export of the same
// second), the first free "name(2).rtf", "name(3).rtf", ...
QString FreePath(const QDir& folder, const QString& fileName) {
  QString target = folder.filePath(fileName);
  // completeBaseName drops only the last suffix: "A7-15-9-5-0.rtf" gives stem "A7-15-9-5-0" and
  // suffix "rtf", so the second try is "A7-15-9-5-0(2).rtf".
  const QFileInfo info(fileName);
  const QString stem = info.completeBaseName(), suffix = info.suffix();
  for (int n = 2; QFileInfo::exists(target); ++n)
    target = folder.filePath(QStringLiteral("%1(%2)").arg(stem).arg(n) +
                             (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
  return target;
}
}  // namespace

QString WriteRtfExport(const QString& folder, const QString& fileName, const QString& text, QString* path) {
  if (!QDir().mkpath(folder)) return QStringLiteral("无法创建文件夹 ") + folder;
  const QString target = FreePath(QDir(folder), fileName);
  // QSaveFile replaces the target only on commit, so an early return leaves no partial file
  // behind.
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  const QByteArray bytes = RtfDocument(text);
  if (file.write(bytes) != bytes.size() || !file.commit()) return file.errorString();
  // *path is set only on success; on failure the caller's path stays as it was.
  if (path) *path = target;
  return QString();
}

void ExportAndTell(common::ProgramContext& ctx, const QString& company, const QString& kind, const QString& text,
                   const QDateTime& now) {
  QString path;
  const QString failure = WriteRtfExport(ctx.DataFolder, ExportFileName(company, kind, now), text, &path);
  if (failure.isEmpty())
    ctx.messages->show(platform::NamingFile(QStringLiteral("业务导出完毕"), path), platform::Icon::Information);
  else
    ctx.messages->show(QStringLiteral("业务导出失败：") + failure, platform::Icon::Exclamation);
}

}  // namespace views
