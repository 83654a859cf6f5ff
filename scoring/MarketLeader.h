#pragma once
// The leader of a market in a year: the company whose taken orders of that market and year add up
// to the largest total. A tie at the top has no leader; a leader that defaulted on an order of that
// market and year is marked.
#include <QString>

namespace common {
class Database;
}

namespace scoring {

// "" when no company has a balance sheet of that year, when nobody took an order there or when the
// top is tied; else the code, or the code + "违约" + CR + "取消资格" after a default.
QString MarketLeaderOf(common::Database& db, const QString& market, int year);

}  // namespace scoring
