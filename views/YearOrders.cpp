/*
 * Builds each company's advertising, order amount and order quantity rows for the year's orders
 * grid, and works out which grid columns to hide. LoadYearOrders runs three grouped queries into
 * hashes keyed by company, market and product. It then walks the grid columns and uses the two
 * header rows to map each data column back to its market and product. The header builders,
 * IsOrderSeparatorColumn and HiddenOrderColumns share one layout: a separator at 2 + 6k, and each
 * market owning the five columns after its separator.
 */
#include "views/YearOrders.h"

#include <QHash>
#include <algorithm>

#include "common/Database.h"
#include "common/Numbers.h"

namespace views {

namespace {

// This order fixes the grid's market blocks. It must match the order of marketEnabled in
// HiddenOrderColumns.
const QStringList kMarkets = {QStringLiteral("本地"), QStringLiteral("区域"), QStringLiteral("国内"),
                              QStringLiteral("亚洲"), QStringLiteral("国际")};

// A figure as the grid shows it: empty for zero.
QString Figure(double value) { return value == 0 ? QString() : common::FormatNumber(value); }
// A null value reads as 0; any other value is reduced to the leading number of its text.
double NumberOf(const QVariant& value) {
  return value.isNull() ? 0 : common::LeadingNumber(common::ValueToText(value));
}

// The advertising key has an empty product, as in company|market|, so it never collides with an
// order key.
QString Key(const QString& company, const QString& market, const QString& product = QString()) {
  return company + QLatin1Char('|') + market + QLatin1Char('|') + product;
}

}  // namespace

// A row of 34 texts: 公司 and 项目, then for each market an empty separator and five copies of the
// market name, then an empty separator and 合计.
const QStringList& OrderGridMarketRow() {
  static const QStringList row = [] {
    QStringList r = {QStringLiteral("公司"), QStringLiteral("项目")};
    for (const QString& market : kMarkets) {
      r << QString();
      for (int p = 0; p < 5; ++p) r << market;
    }
    r << QString() << QStringLiteral("合计");
    return r;
  }();
  return row;
}

const QStringList& OrderGridProductRow() {
  static const QStringList row = [] {
    QStringList r = {QStringLiteral("公司"), QStringLiteral("项目")};
    for (int m = 0; m < 5; ++m) {
      r << QString();
      for (int p = 1; p <= 5; ++p) r << QStringLiteral("P%1").arg(p);
    }
    r << QString() << QStringLiteral("合计");
    return r;
  }();
  return row;
}

// True for columns 2 + 6k with k = 0..5; column 33, the totals, is not a separator.
bool IsOrderSeparatorColumn(int col) { return col >= 2 && col <= 32 && (col - 2) % 6 == 0; }

QVector<CompanyYearOrders> LoadYearOrders(common::Database& db, const QStringList& companies, const QString& year) {
  // Advertising per company and market: the first row's P1..P5; the company's total the sum of
  // P1+P2+P3+P4 over its rows, a row with any of these four null adding nothing (as sum() of a
  // null sum skips it).
  QHash<QString, QVector<QVariant>> advertising;
  QHash<QString, double> advertisingTotal;
  for (const auto& row :
       db.queryValues(QStringLiteral("select 公司, 市场, P1, P2, P3, P4, P5 from 广告费 where 年度 = ?"), {year})) {
    const QString company = common::ValueToText(row[0]);
    const QString key = Key(company, common::ValueToText(row[1]));
    // Only the first row seen for a company and market supplies the per-product figures; later
    // rows count only toward the total.
    if (!advertising.contains(key)) advertising.insert(key, row.mid(2, 5).toVector());
    // Checks P1..P4, which are row columns 2..5; P5 never enters the total.
    const bool whole = std::none_of(row.begin() + 2, row.begin() + 6, [](const QVariant& v) { return v.isNull(); });
    if (whole) advertisingTotal[company] += NumberOf(row[2]) + NumberOf(row[3]) + NumberOf(row[4]) + NumberOf(row[5]);
  }
  QHash<QString, std::pair<double, double>> orders;  // per company, market and product
  for (const auto& row :
       db.queryValues(QStringLiteral("select 选择公司, 市场, 产品, sum(总额), sum(数量) from 市场订单 "
                                     "where 年度 = ? group by 选择公司, 市场, 产品"),
                      {year}))
    orders.insert(Key(common::ValueToText(row[0]), common::ValueToText(row[1]), common::ValueToText(row[2])),
                  {NumberOf(row[3]), NumberOf(row[4])});
  QHash<QString, std::pair<double, double>> orderTotals;  // per company
  for (const auto& row : db.queryValues(
           QStringLiteral("select 选择公司, sum(总额), sum(数量) from 市场订单 where 年度 = ? group by 选择公司"),
           {year}))
    orderTotals.insert(common::ValueToText(row[0]), {NumberOf(row[1]), NumberOf(row[2])});

  const QStringList& markets = OrderGridMarketRow();
  const QStringList& products = OrderGridProductRow();
  QVector<CompanyYearOrders> result;
  for (const QString& company : companies) {
    CompanyYearOrders figures;
    figures.company = company;
    // Starts with 34 empty texts. Amount and quantity start as copies of them, so every column not
    // filled below stays empty.
    for (int c = 0; c < kOrderColumns; ++c) figures.advertising << QString();
    figures.amount = figures.quantity = figures.advertising;
    // Walks data columns 3..32 and skips the separators. Each column maps back through the header
    // rows: column 9 is the second market's P1.
    for (int c = 3; c < kOrderTotalColumn; ++c) {
      if (IsOrderSeparatorColumn(c)) continue;
      // "P3" gives 3, which is then used as a 0-based index into the stored P1..P5 values.
      const int product = products[c].mid(1).toInt();
      const auto ad = advertising.constFind(Key(company, markets[c]));
      if (ad != advertising.constEnd()) figures.advertising[c] = Figure(NumberOf(ad->at(product - 1)));
      // A missing key gives {0, 0}, which shows as two empty cells.
      const auto held = orders.value(Key(company, markets[c], products[c]));
      figures.amount[c] = Figure(held.first);
      figures.quantity[c] = Figure(held.second);
    }
    figures.advertising[kOrderTotalColumn] = Figure(advertisingTotal.value(company));
    const auto total = orderTotals.value(company);
    figures.amount[kOrderTotalColumn] = Figure(total.first);
    figures.quantity[kOrderTotalColumn] = Figure(total.second);
    result << figures;
  }
  return result;
}

// Product i sits at column 2 + i + 6m in market m, so P1 is column 3 in the first market and
// column 27 in the fifth. A disabled market i hides columns 6(i−1)+2 through 6(i−1)+7: its
// separator and its five products, which is 2..7 for the first market.
QVector<int> HiddenOrderColumns(const std::array<bool, 5>& productEnabled, const std::array<bool, 5>& marketEnabled) {
  QVector<int> hidden;
  for (int i = 1; i <= 5; ++i)
    if (!productEnabled[i - 1])
      for (int m = 0; m < 5; ++m) hidden << 2 + i + 6 * m;
  for (int i = 1; i <= 5; ++i)
    if (!marketEnabled[i - 1])
      for (int c = 6 * (i - 1) + 2; c <= 6 * (i - 1) + 7; ++c) hidden << c;
  // Sorting and then removing duplicates drops columns hidden by both a product flag and a market
  // flag.
  std::sort(hidden.begin(), hidden.end());
  hidden.erase(std::unique(hidden.begin(), hidden.end()), hidden.end());
  return hidden;
}

}  // namespace views
