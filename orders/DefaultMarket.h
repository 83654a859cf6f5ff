#pragma once
// The market the program ships for a new class: a nine-year forecast and auction orders given per
// company (data/orders/default-forecast.tsv and default-auctions.tsv), scaled to a class of N
// companies, with the orders drawn by the generator from a fixed seed. The order files
// data/orders/9年_N组_市场订单.csv are this market exported (tool makeorderfiles).
#include <QString>
#include <QVector>
#include <cstdint>

namespace common {
class Database;
}

namespace orders {

// A forecast row with the quantity one company's share of the market.
struct DefaultForecastRow {
  int year = 0;
  QString letter, product;
  double perCompany = 0;
  QString price;  // mean unit price, one decimal
};

// An auction order, its quantity one company's share.
struct DefaultAuction {
  int year = 0;
  QString letter, product;
  double perCompany = 0;
  QString iso9000, iso14000;  // "1" or ""
};

// The tab-separated files, a header line first. common::DbError names a malformed line.
QVector<DefaultForecastRow> ParseDefaultForecast(const QString& tsv);
QVector<DefaultAuction> ParseDefaultAuctions(const QString& tsv);

// The seed of the shipped file for N companies.
inline uint64_t ShippedSeed(int companies) { return 20260000u + uint64_t(companies); }

// Replaces the forecast, the market orders and the auction orders by the default market for this
// many companies: quantities are the shares × N rounded (at least 1 for an auction order), orders
// drawn with the generator's default settings from ShippedSeed. One transaction; common::DbError
// when a forecast row's product or market is disabled or the generator refuses.
void WriteDefaultMarket(common::Database& db, const QVector<DefaultForecastRow>& forecast,
                        const QVector<DefaultAuction>& auctions, int companies);

}  // namespace orders
