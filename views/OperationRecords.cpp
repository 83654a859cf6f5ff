/*
 * Reads one company's 记录操作 rows and shapes them for the operation-log window and its export. The
 * export text comes from the shared JournalExportText, fed from 记录操作 in place of the journal.
 */
#include "views/OperationRecords.h"

#include "common/Database.h"
#include "views/ExportText.h"

namespace views {

const QStringList& OperationLogHeaders() {
  static const QStringList headers = {QStringLiteral("序号"),     QStringLiteral("季度"), QStringLiteral("业务名称"),
                                      QStringLiteral("操作时间"), QStringLiteral("内容"), QStringLiteral("报表是否平")};
  return headers;
}

QVector<QStringList> LoadOperationLog(common::Database& db, const QString& company, const QString& year) {
  const auto records = db.query(QStringLiteral("select 季度, 当前业务, 时间, 当前窗体, 摘要, 报表是否平 from 记录操作 "
                                               "where 公司 = ? and 年度 = ? order by 序号"),
                                {company, year});
  QVector<QStringList> rows;
  // The running number is taken before each append, so it counts 1, 2, 3, ... whatever gaps the
  // stored 序号 has.
  for (const auto& r : records)
    rows << QStringList{QString::number(rows.size() + 1), r[0], r[1], r[2], r[3] + QStringLiteral("-->") + r[4], r[5]};
  return rows;
}

QString OperationContentLines(const QString& content) {
  QString lines = content;
  // Only the full-width "：" and "，" break lines: "甲：乙，丙" gives three lines, while ASCII ":" and
  // "," stay.
  lines.replace(QStringLiteral("："), QStringLiteral("\r\n"));
  lines.replace(QStringLiteral("，"), QStringLiteral("\r\n"));
  return lines;
}

QString OperationLogExportText(common::Database& db, const QString& company) {
  return JournalExportText(
      company,
      db.query(QStringLiteral("select 年度, 季度, 摘要 from 记录操作 where 公司 = ? order by 序号"), {company}));
}

}  // namespace views
