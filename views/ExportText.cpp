#include "views/ExportText.h"

#include <QDir>
#include <QSaveFile>

#include "views/RtfWriter.h"

namespace views {

QString JournalExportText(const QString& company, const common::TextRows& rows) {
  const QString crlf = QStringLiteral("\r\n");
  QString text = QStringLiteral("公司：") + company + crlf + QStringLiteral("序号，第X年---第X季度，业务内容") + crlf +
                 crlf + crlf;
  int n = 0;
  for (const auto& row : rows)
    text += QString::number(++n) + QStringLiteral("，第") + row.value(0) + QStringLiteral("年---第") + row.value(1) +
            QStringLiteral("季度，") + row.value(2) + crlf;
  return text;
}

QString ExportFileName(const QString& company, const QString& kind, const QDateTime& now) {
  const QDate d = now.date();
  const QTime t = now.time();
  return company + kind +
         QStringLiteral("%1-%2-%3-%4-%5.rtf").arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second());
}

QString WriteRtfExport(const QString& folder, const QString& fileName, const QString& text, QString* path) {
  if (!QDir().mkpath(folder)) return QStringLiteral("无法创建文件夹 ") + folder;
  const QString target = QDir(folder).filePath(fileName);
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  const QByteArray bytes = RtfDocument(text);
  if (file.write(bytes) != bytes.size() || !file.commit()) return file.errorString();
  if (path) *path = target;
  return QString();
}

void ExportAndTell(common::ProgramContext& ctx, const QString& company, const QString& kind, const QString& text,
                   const QDateTime& now) {
  const QString failure = WriteRtfExport(ctx.DataFolder, ExportFileName(company, kind, now), text);
  if (failure.isEmpty())
    ctx.messages->show(QStringLiteral("业务导出完毕"), platform::Icon::Information);
  else
    ctx.messages->show(QStringLiteral("业务导出失败：") + failure, platform::Icon::Exclamation);
}

}  // namespace views
