#pragma once
// The forecast of one market as the forecast editor shows it: quantity and price of every year and
// product, each placed by its own year, and the save of those cells. Also the description of each
// market the editor shows above its charts.
#include <QString>
#include <QVector>
#include <array>

namespace common {
class Database;
}

namespace orders {

// Cells of years 1..years (row y - 1) and products P1..P5 (column p - 1); "" where no row exists.
// Prices carry one decimal ("5.0").
struct ForecastCells {
  int years = 0;
  QVector<std::array<QString, 5>> quantity, price;
};

ForecastCells LoadForecast(common::Database& db, const QString& letter, int years);

// The prices of one product by year (index y - 1), 0 where no row exists.
QVector<double> LoadForecastPrices(common::Database& db, const QString& letter, int product, int years);

// Writes every cell of the market (empty quantity "0", empty price "0.0"): a row per year and
// product, updated where it exists. Refused, with nothing written, when a cell holds no number:
// the answer names it ("第2年P3的单价必须是数字"); "" on success. One transaction.
QString SaveForecast(common::Database& db, const QString& letter, const ForecastCells& cells);

// "    本地市场将会持续发展，..." for the letter; "" for any other text.
QString MarketDescription(const QString& letter);

}  // namespace orders
