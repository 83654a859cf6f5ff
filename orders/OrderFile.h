#pragma once
// The order file: a game's market orders, auction orders and, on request, its forecast as one text
// file in GBK with CR LF line ends. Sections, in this order: the header "*09*" + the company count
// with two digits + "***市场订单*****" and one line per market order; "*****竞拍订单*****" and one
// line per auction order; "*****市场预测*****" and, only when the forecast goes with it, one line per
// forecast row. A row is its table's values in column order, each between single quotes, joined by
// commas: '3','D','P2','12','5.0'.
#include <QByteArray>
#include <QString>

namespace common {
class Database;
struct ProgramContext;
}  // namespace common

namespace orders {

inline const QString kImportDone = QStringLiteral("市场订单数据导入完毕");
inline const QString kExportDone = QStringLiteral("市场订单数据导出完毕");
inline const QString kImportFailed = QStringLiteral("订单导入过程出现错误，请检查导入文件的合法性");
inline const QString kExportFailed = QStringLiteral("订单导出过程出现错误");

// The name the export proposes: years + "年_" + companies + "组_市场订单.csv".
QString DefaultOrderFileName(const QString& years, int companyCount);

// The file's bytes for the tables as they stand. A value holding a single quote cannot be written
// (nothing would read it back): common::DbError naming the row.
QByteArray OrderFileBytes(common::Database& db, int companyCount, bool withForecast);
// Writes those bytes to path, aside and then renamed into place: the file is complete or untouched.
// common::DbError with a description on any failure.
void ExportOrderFile(common::Database& db, const QString& path, int companyCount, bool withForecast);

// Replaces each table whose section line the file holds by the file's rows of years up to maxYear
// (a row's year is the leading number of its first value); an auction order's empty 总额 and 账期 stay
// empty. The forecast section is read only with
// withForecast; without it reading stops there. One transaction: on a line that is not a section
// line nor a row of its section's table (wrong count of values, a value the table refuses), on an
// empty line, a row before any section or a file that cannot be read, nothing changes and
// common::DbError names the line ("第3行：...").
void ImportOrderFile(common::Database& db, const QString& path, int maxYear, bool withForecast);
// The same with the game's year limit ctx.OperatingYears (the reset's importer).
void ImportOrderFile(common::ProgramContext& ctx, const QString& path, bool withForecast);

}  // namespace orders
