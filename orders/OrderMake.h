#pragma once
// The random order generator: replaces every market order by orders drawn from the forecast. Each
// forecast row's quantity is split among as many orders as there are companies (normally scattered
// around the even share), each order's price is scattered around the row's mean price, and its
// delivery window, receivable term and certificates are drawn from the instructor's percentages.
// Chance comes from an injected source, so a seed gives the same orders every time.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace common {
class Database;
}

namespace orders {

// Uniform numbers in [0, 1).
class UniformSource {
 public:
  virtual ~UniformSource() = default;
  virtual double next() = 0;
};
// A Mersenne twister from a seed (tests and the shipped order files), or from the clock.
std::unique_ptr<UniformSource> SeededSource(uint64_t seed);
std::unique_ptr<UniformSource> ClockSource();

// The window's inputs as typed. The shares are whole percentages (CheckGeneratorSettings); the two
// spreads are read as their leading number.
struct GeneratorSettings {
  // Delivery shares in percent: "1季度", "2季度", "3季度", "4季度", "1-2季度", "1-3季度"; "全年" is the rest.
  std::array<QString, 6> delivery{"0", "0", "0", "0", "0", "0"};
  // Term shares in percent for 0 to 4 quarters.
  std::array<QString, 5> terms{"10", "10", "30", "30", "20"};
  // Per year 1..9: the percentage of orders requiring ISO9000 and ISO14000.
  std::array<QString, 9> iso9000{"0", "0", "0", "10", "20", "30", "40", "60", "80"};
  std::array<QString, 9> iso14000{"0", "0", "0", "10", "20", "30", "40", "60", "80"};
  bool aboveMeanOnly = true;  // "要求满足大于平均单价": only orders priced above the mean require certificates
  QString quantitySpread = QStringLiteral("2");  // 量差
  QString priceSpread = QStringLiteral("0.2");   // 价差
};

// "全年": 100 minus the six delivery shares, as text (may be negative).
QString WholeYearShare(const GeneratorSettings& settings);

inline const QString kTermsNot100 = QStringLiteral("账期概率之和不为1，请修改");
inline const QString kDeliveryOver100 = QStringLiteral("交货时间之和不为1，请修改");
inline const QString kGenerated = QStringLiteral("产生完毕");

// A share field that holds no whole number: "0账期的百分比必须是整数，请修改".
QString ShareNotWhole(const QString& field);

// The refusal of the settings, "" when they pass: first the first share field (delivery, terms,
// then each year's ISO9000 and ISO14000) that holds no whole number, then the two totals.
QString CheckGeneratorSettings(const GeneratorSettings& settings);

// The market orders that companies have already won, counted per year (年度 as stored), years in
// numeric order. A run replaces them too, so the window asks before it starts one.
struct WonOrders {
  QVector<std::pair<QString, int>> perYear;
  bool isEmpty() const { return perYear.isEmpty(); }
  bool operator==(const WonOrders&) const = default;
};
WonOrders CountWonOrders(common::Database& db);
// The question before a run that deletes won orders, naming how many of which years.
QString WonOrdersQuestion(const WonOrders& won);
// The refusal of a run when the won orders are no longer those the question named.
inline const QString kWonOrdersChanged = QStringLiteral("确认期间企业取得的订单有变化，订单未重新生成，请再次自动生单");

// One forecast row: year, market letter, product, quantity, mean price (as stored).
struct ForecastRow {
  int year = 0;
  QString letter, product, quantity, price;
};

// A generated order: the values of a 市场订单 row that the generator sets.
struct GeneratedOrder {
  QString number, product;
  int64_t quantity = 0;
  int64_t priceTenths = 0;  // unit price in tenths of 万
  int64_t total = 0;
  QString term, window, market;
  int year = 0;
  QString iso9000, iso14000;
};

// The orders of one forecast row for a game of `companies` companies, serials from 01, only
// quantities above 0. Empty with *refusal set when the row's quantity cannot be split (not a whole
// number, negative, or no split adding up within the attempt limit).
QVector<GeneratedOrder> OrdersOfRow(const ForecastRow& row, int companies, const GeneratorSettings& settings,
                                    UniformSource& source, QString* refusal);

// The forecast rows the generator uses: those whose product and market are both enabled, of
// years 1 to 9 and the five market letters, by year, market rank and product.
QVector<ForecastRow> GeneratorForecast(common::Database& db);

// The status line of a row: "第2年本地市场P1产品".
QString RowStatus(const ForecastRow& row);

// Shown before each row is worked on: its index (from 1), the number of rows, its status line.
using GeneratorProgress = std::function<void(int index, int count, const QString& status)>;

// The whole run: checks the settings, draws every row's orders, then in one transaction replaces
// 市场订单 by them and removes the orders whose total is 1 or less. `accepted` are the won orders
// whose loss the instructor accepted: when the orders won at the time of the replacement are
// others, nothing is replaced and the answer is kWonOrdersChanged. Returns kGenerated, or the
// refusal (the orders as they were). A database failure raises common::DbError (nothing changed).
QString GenerateOrders(common::Database& db, int companies, const GeneratorSettings& settings, UniformSource& source,
                       const GeneratorProgress& progress = {}, const WonOrders& accepted = {});

// The attempts at splitting one row before it is refused.
inline constexpr int kSplitAttempts = 100000;

// The chance that one attempt splits `quantity` units among `companies` companies with the spread:
// each company's share is the even share plus the spread times a standard normal draw, rounded to
// a whole number (halves to even) and at least 0, and the shares must add up to the quantity.
double SplitChance(int64_t quantity, int companies, double spread);

// The 量差 the window offers: "0.5", "1", "1.5", "2", "2.5", "3".
const QStringList& OfferedQuantitySpreads();

// Those of the spreads with which every row of a whole number of units above 0 is split within the
// attempt limit, bar a chance below one in a billion (the rows that no spread splits are refused
// whatever the spread, and do not count).
QStringList WorkableQuantitySpreads(const QVector<ForecastRow>& rows, int companies, const QStringList& spreads);

}  // namespace orders
