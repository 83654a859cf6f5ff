#pragma once
// The leader of a market in a year: the company whose orders taken there that year add up to the
// highest total. Equal highest totals name no leader. A leader that defaulted on an order of that
// market and year is marked: its code, "违约", a carriage return and "取消资格".
#include <QString>

namespace common {
class Database;
}

namespace orders {

// "" when the year has no balance sheet (it was not played), when no company took an order of that
// market and year, or when the highest totals tie.
QString MarketLeaderOf(common::Database& db, const QString& market, const QString& year);

inline const QString kDisqualifiedMark = QStringLiteral("违约\r取消资格");

}  // namespace orders
