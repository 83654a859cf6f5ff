#pragma once
// The two rich-text exports of the company views (the journal of the ledger sheet, the operation
// log): their text, their file name and the writing of the file.
#include <QDateTime>
#include <QString>

#include "common/Database.h"
#include "common/ProgramContext.h"

namespace views {

// "公司：" + company, "序号，第X年---第X季度，业务内容", two empty lines, then one line per row
// (年度, 季度, 摘要): n + "，第" + 年度 + "年---第" + 季度 + "季度，" + 摘要. Lines end with CR LF.
QString JournalExportText(const QString& company, const common::TextRows& rows);

// The kinds of export, as their file names carry them.
inline const QString kJournalExport = QStringLiteral("公司业务流程导出");
inline const QString kOperationLogExport = QStringLiteral("公司操作流程导出");

// company + kind + month-day-hour-minute-second + ".rtf", the numbers without leading zeros
// ("U3公司业务流程导出7-15-9-5-0.rtf"): the seconds keep two exports of one minute apart, and the
// writer keeps two of one second apart.
QString ExportFileName(const QString& company, const QString& kind, const QDateTime& now);

// Writes the text as a rich-text file into the folder (aside, then renamed into place), never over
// an existing file: one of that name gives "name(2).rtf" (then "(3)", ...). Returns "" and sets
// *path to the file written on success, else the reason.
QString WriteRtfExport(const QString& folder, const QString& fileName, const QString& text, QString* path = nullptr);

// Writes the text of a company's export into the data folder under the name of `now`, then tells
// the outcome through the context's messages: "业务导出完毕" with the file written, or why no file was
// written.
void ExportAndTell(common::ProgramContext& ctx, const QString& company, const QString& kind, const QString& text,
                   const QDateTime& now);

}  // namespace views
