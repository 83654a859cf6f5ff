/*
 * Turns the two shipped tab-separated tables of per-company shares into rows and writes them as a
 * class's whole default market. Both parsers read through DataLines, which skips the header line
 * and blank lines and demands a fixed number of cells, then check each line's year (1 to 9) and
 * market letter, naming the file line in a common::DbError. WriteDefaultMarket then replaces 市场预测
 * with the scaled forecast, lets the generator draw the market orders from it, and rewrites 竞拍订单
 * with serially numbered auction orders, all under one transaction committed only at the end.
 */
#include "orders/DefaultMarket.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "common/Database.h"
#include "common/Numbers.h"
#include "orders/Markets.h"
#include "orders/OrderMake.h"

namespace orders {
namespace {

// The data lines of a tab-separated text, each split into exactly `columns` cells.
QVector<QStringList> DataLines(const QString& tsv, int columns) {
  QVector<QStringList> lines;
  const QStringList all = tsv.split(QLatin1Char('\n'));
  // Index 0 is the header line, so data starts at 1; n + 1 below turns the index into a 1-based
  // file line number, so the first data line is reported as 第2行.
  for (int n = 1; n < all.size(); ++n) {
    QString line = all[n];
    // Chopping a trailing carriage return lets files saved with CRLF line ends split into the same
    // cells as LF files.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.isEmpty()) continue;
    const QStringList cells = line.split(QLatin1Char('\t'));
    if (cells.size() != columns) throw common::DbError(QStringLiteral("第%1行：应有%2列").arg(n + 1).arg(columns));
    lines << cells;
  }
  return lines;
}

// The whole-number test refuses 2.5 even though it lies between 1 and 9; 0 and 10 fail the range
// test.
int YearOf(const QString& text, int line) {
  const auto year = common::ParseNumber(text);
  if (!year || *year < 1 || *year > 9 || *year != int(*year))
    throw common::DbError(QStringLiteral("第%1行：年度%2不在1到9之间").arg(line).arg(text));
  return int(*year);
}

void CheckMarket(const QString& letter, int line) {
  if (!MarketByLetter(letter)) throw common::DbError(QStringLiteral("第%1行：没有市场%2").arg(line).arg(letter));
}

// The share is multiplied by the class size and then rounded, for example 1.4 per company × 6
// companies = 8.4, which gives 8.
qlonglong Scaled(double perCompany, int companies) { return qlonglong(common::RoundHalfEven(perCompany * companies)); }

}  // namespace

QVector<DefaultForecastRow> ParseDefaultForecast(const QString& tsv) {
  QVector<DefaultForecastRow> rows;
  int n = 1;
  for (const QStringList& c : DataLines(tsv, 5)) {
    ++n;
    CheckMarket(c[1], n);
    rows << DefaultForecastRow{YearOf(c[0], n), c[1], c[2], common::LeadingNumber(c[3]), c[4]};
  }
  return rows;
}

QVector<DefaultAuction> ParseDefaultAuctions(const QString& tsv) {
  QVector<DefaultAuction> rows;
  int n = 1;
  for (const QStringList& c : DataLines(tsv, 6)) {
    ++n;
    CheckMarket(c[1], n);
    rows << DefaultAuction{YearOf(c[0], n), c[1], c[2], common::LeadingNumber(c[3]), c[4], c[5]};
  }
  return rows;
}

void WriteDefaultMarket(common::Database& db, const QVector<DefaultForecastRow>& forecast,
                        const QVector<DefaultAuction>& auctions, int companies) {
  // Every write below belongs to this transaction; a throw on any step skips the commit at the
  // end.
  common::Transaction transaction(db);
  db.execute(QStringLiteral("delete from 市场预测"));
  for (const DefaultForecastRow& r : forecast)
    db.insertRow(QStringLiteral("市场预测"), {QString::number(r.year), r.letter, r.product,
                                              QString::number(Scaled(r.perCompany, companies)), r.price});
  // The generator's own view of the forecast must count every row just written; fewer rows means
  // it leaves some out, and the whole write is refused.
  if (GeneratorForecast(db).size() != forecast.size())
    throw common::DbError(QStringLiteral("市场预测中有未启用的产品或市场"));
  // The seed depends only on the class size, so the same N always draws the same market orders.
  auto source = SeededSource(ShippedSeed(companies));
  const QString result = GenerateOrders(db, companies, GeneratorSettings{}, *source);
  // Any answer other than kGenerated is the generator's refusal text, thrown unchanged.
  if (result != kGenerated) throw common::DbError(result);

  db.execute(QStringLiteral("delete from 竞拍订单"));
  const QString none = QStringLiteral("");  // never a null text, which would be stored as NULL
  const auto text = [&none](const QString& s) { return s.isNull() ? none : s; };
  QHash<QString, int> serials;  // per year, market and product
  for (const DefaultAuction& a : auctions) {
    const QString prefix = QString::number(a.year) + a.letter + a.product;
    // Serials restart at 1 for each year, letter and product, in file order: two year-3 L P2
    // auctions become 3LP2-1 and 3LP2-2.
    const QString number = prefix + QLatin1Char('-') + QString::number(++serials[prefix]);
    // max keeps a tiny share from vanishing: 0.1 per company × 4 companies rounds to 0 and is
    // stored as 1.
    db.insertRow(QStringLiteral("竞拍订单"), {number, MarketByLetter(a.letter)->name, a.product,
                                              std::max<qlonglong>(1, Scaled(a.perCompany, companies)), text(a.iso9000),
                                              text(a.iso14000), none, none, 0, none, 0, QString::number(a.year), none});
  }
  transaction.commit();
}

}  // namespace orders
