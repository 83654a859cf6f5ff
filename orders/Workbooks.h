#pragma once
// The workbooks of the market: the order cards (one row per market order on the sheet "订单") and
// the forecast of the five markets in blocks of 13 rows. Both are .xlsx files laid out in code; each
// is written beside its place and renamed into it, so a failure leaves no half file.
#include <QString>

namespace common {
class Database;
}

namespace orders {

inline const QString kForecastExportDone = QStringLiteral("市场预测数据导出完毕");
inline const QString kForecastExportFailed = QStringLiteral("市场预测过程出现错误");

// The name the order-card export proposes: years + "年_" + companies + "组_Pelora订单.xlsx".
QString DefaultOrderCardFileName(const QString& years, int companyCount);

// The text of the certificate column of a card: "9K" for ISO9000, two blanks, "14K" for ISO14000.
QString CertificateText(const QString& iso9000, const QString& iso14000);

// The order cards: under a heading row, order k in row k + 1: k, 年度, 市场, 产品, 数量, 单价, 总额,
// 账期, certificates, 订单号, an empty text (columns 2 to 10 as texts), by year, market rank and
// product. common::DbError with a description on failure.
void WriteOrderCardWorkbook(common::Database& db, const QString& path);

// The forecast of years 1..years: for the market of block offset o (本地 4, 区域 17, 国内 30, 亚洲 43,
// 国际 56), the quantity of year y and product Pp in cell (o + y, 11 + p) and its price with one
// decimal in cell (o + p, 17 + y), counted from 1; texts, empty where the forecast has no row.
void WriteForecastWorkbook(common::Database& db, const QString& path, int years);

}  // namespace orders
