#pragma once
// One company's operation records (记录操作) as the operation-log window shows them: a grid of
// one year, the details of one record and the text of the export over all years.
#include <QString>
#include <QStringList>
#include <QVector>

namespace common {
class Database;
}

namespace views {

// Grid headers: "序号", "季度", "业务名称", "操作时间", "内容", "报表是否平".
const QStringList& OperationLogHeaders();
// The company's records of the year (text, e.g. "2") in the order of 序号, one row of six cells
// each: the running number from 1, 季度, 当前业务, 时间, 当前窗体 + "-->" + 摘要, 报表是否平.
QVector<QStringList> LoadOperationLog(common::Database& db, const QString& company, const QString& year);
// The content of a record with each "：" and "，" turned into a line break (CR LF).
QString OperationContentLines(const QString& content);
// The export: "公司：" + company, "序号，第X年---第X季度，业务内容", two empty lines, then per record
// of every year "n，第Y年---第Q季度，摘要"; lines end with CR LF.
QString OperationLogExportText(common::Database& db, const QString& company);

}  // namespace views
