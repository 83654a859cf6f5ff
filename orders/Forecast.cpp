/*
 * Reads and writes one market's rows of 市场预测 for the forecast editor and holds the fixed
 * description text of each market. Stored rows are placed into a years × five grid by Place, which
 * drops rows whose year or product falls outside it, and prices are reformatted to one decimal on
 * load. SaveForecast checks every cell before it opens its transaction and then updates or inserts
 * one row per year and product, so a refused save leaves the table untouched.
 */
#include "orders/Forecast.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "orders/OrderEditor.h"

namespace orders {

namespace {

// Reads the text's leading number and formats it with one decimal, so a stored "5" shows as "5.0".
QString OneDecimal(const QString& stored) { return common::FormatPattern(common::LeadingNumber(stored), "0.0"); }

// Year and product index (0-based) of a forecast row, or false when it lies outside the grid.
bool Place(const QString& year, const QString& product, int years, int* y, int* p) {
  // Year " 3 " becomes row 2 and product "P3" column 2; a year above the grid, "P6" or "Q3"
  // returns false.
  bool ok = false;
  *y = year.trimmed().toInt(&ok) - 1;
  if (!ok || *y < 0 || *y >= years) return false;
  *p = product.mid(1).toInt(&ok) - 1;
  return ok && product.startsWith(QLatin1Char('P')) && *p >= 0 && *p < 5;
}

}  // namespace

ForecastCells LoadForecast(common::Database& db, const QString& letter, int years) {
  ForecastCells cells;
  cells.years = years;
  cells.quantity.resize(years);
  cells.price.resize(years);
  const common::TextRows rows =
      db.query(QStringLiteral("select 年度, 产品, 产量, 单价 from 市场预测 where 市场 = ?"), {letter});
  for (const common::TextRow& row : rows) {
    int y = 0, p = 0;
    // Rows outside the grid are skipped; if two rows land on one cell, the later one overwrites
    // the earlier.
    if (!Place(row[0], row[1], years, &y, &p)) continue;
    cells.quantity[y][p] = row[2];
    cells.price[y][p] = OneDecimal(row[3]);
  }
  return cells;
}

QVector<double> LoadForecastPrices(common::Database& db, const QString& letter, int product, int years) {
  QVector<double> prices(years, 0.0);
  const common::TextRows rows = db.query(QStringLiteral("select 年度, 单价 from 市场预测 where 市场 = ? and 产品 = ?"),
                                         {letter, QStringLiteral("P%1").arg(product)});
  for (const common::TextRow& row : rows) {
    int y = 0, p = 0;
    // The product text is rebuilt from the argument, so a product outside 1..5 places nothing and
    // every year stays 0.
    if (Place(row[0], QStringLiteral("P%1").arg(product), years, &y, &p))
      prices[y] = common::LeadingNumber(OneDecimal(row[1]));
  }
  return prices;
}

QString SaveForecast(common::Database& db, const QString& letter, const ForecastCells& cells) {
  const auto cellText = [](const QString& text, const char* empty) {
    return text.trimmed().isEmpty() ? QString::fromLatin1(empty) : text.trimmed();
  };
  // Every cell is checked before anything is written; an empty cell counts as its default text and
  // always passes.
  for (int y = 0; y < cells.years; ++y)
    for (int p = 0; p < 5; ++p) {
      const QString where = QStringLiteral("第%1年P%2的").arg(y + 1).arg(p + 1);
      if (!common::ParseNumber(cellText(cells.quantity[y][p], "0"))) return NotANumber(where + QStringLiteral("产量"));
      if (!common::ParseNumber(cellText(cells.price[y][p], "0.0"))) return NotANumber(where + QStringLiteral("单价"));
    }
  common::Transaction tx(db);
  for (int p = 0; p < 5; ++p)
    for (int y = 0; y < cells.years; ++y) {
      const QString year = QString::number(y + 1), product = QStringLiteral("P%1").arg(p + 1);
      const QString q = cellText(cells.quantity[y][p], "0"), pr = cellText(cells.price[y][p], "0.0");
      // Update first; when no row of that year, market and product exists the count is 0 and the
      // row is inserted instead.
      const int updated =
          db.execute(QStringLiteral("update 市场预测 set 产量 = ?, 单价 = ? where 年度 = ? and 市场 = ? and 产品 = ?"),
                     {q, pr, year, letter, product});
      if (updated == 0) db.insertRow(QStringLiteral("市场预测"), {year, letter, product, q, pr});
    }
  tx.commit();
  return {};
}

QString MarketDescription(const QString& letter) {
  static const char* kTexts[5][2] = {
      {"L",
       "    "
       "本地市场将会持续发展，客户对低端产品的需求可能要下滑。伴随着需求的减少，低端产品的价格很有可能会逐步走低。后"
       "几年，随着高端产品的成熟，市场对P3、P4产品的需求将会逐渐增大。同时随着时间的推移，客户的质量意识将不断提高，"
       "后几年可能会对厂商是否通过了ISO9000认证和ISO14000认证有更多的要求。"},
      {"R",
       "    区域市场的客户对P系列产品的喜好相对稳定，因此市场需求量的波动也很有可能会比较平稳。因其紧邻本地市场，所以"
       "产品需求量的走势可能与本地市场相似，价格趋势也应大致一样。该市场的客户比较乐于接受新的事物，因此对于高端产品"
       "也会比较有兴趣，但由于受到地域的限制，该市场的需求总量非常有限。并且这个市场上的客户相对比较挑剔，因此在后几"
       "年客户会对厂商是否通过了ISO9000认证和ISO14000认证有较高的要求。"},
      {"D",
       "    因P1产品带有较浓的地域色彩，估计国内市场对P1产品不会有持久的需求。但P2产品因为更适合于国内市场，所以估计需"
       "求会一直比较平稳。随着对P系列产品新技术的逐渐认同，估计对P3产品的需求会发展较快，但这个市场上的客户对P4产品"
       "却并不是那么认同。当然，对于高端产品来说，客户一定会更注重产品的质量保证。"},
      {"I",
       "    这个市场上的客户喜好一向波动较大，不易把握，所以对P1产品的需求可能起伏较大，估计P2产品的需求走势也会与P1相"
       "似。但该市场对新产品很敏感，因此估计对P3、P4产品的需求会发展较快，价格也可能不菲。另外，这个市场的消费者很看"
       "中产品的质量，所以在后几年里，如果厂商没有通过ISO9000和ISO14000的认证，其产品可能很难销售。"},
      {"C",
       "    进入国际市场可能需要一个较长的时期。有迹象表明，目前这一市场上的客户对P1产品已经有所认同，需求也会比较旺盛"
       "。对于P2产品，客户将会谨慎地接受，但仍需要一段时间才能被市场所接受。对于新兴的技术，这一市场上的客户将会以观"
       "望为主，因此对于P3和P4产品的需求将会发展极慢。因为产品需求主要集中在低端，所以客户对于ISO的要求并不如其他几"
       "个市场那么高，但也不排除在后期会有这方面的需求。"}};
  // Only an exact one-letter match finds a text; lower-case or longer input falls through to the
  // empty answer.
  for (const auto& [l, text] : kTexts)
    if (letter == QLatin1String(l)) return QString::fromUtf8(text);
  return {};
}

}  // namespace orders
