/*
 * Backs the order editor: searching, loading, adding, changing and deleting rows of 市场订单, and the
 * same for 竞拍订单. Each write checks the form and returns a refusal text before it opens a
 * transaction; checks that need the database, such as a taken number, run inside it, and returning
 * early skips the commit. Order numbers carry the year, market letter and product in their first
 * four characters, as in "3LP2-1"; the Number* helpers rewrite those characters and
 * NextAuctionNumber appends the next serial free in both tables.
 */
#include "orders/OrderEditor.h"

#include <cmath>
#include <optional>

#include "common/Database.h"
#include "common/Numbers.h"
#include "orders/AuctionOrderRow.h"
#include "orders/Markets.h"

namespace orders {

// The refusal is the box name followed by the fixed text: "数量" gives "数量必须是数字".
QString NotANumber(const QString& field) { return field + QStringLiteral("必须是数字"); }

QString YearOutsideGame(int gameYears) { return QStringLiteral("年度必须在1到%1之间").arg(gameYears); }

namespace {

QString Flag(bool ticked) { return ticked ? QStringLiteral("1") : QStringLiteral(""); }

// A box's text as a bound value: never null (a null text would be stored as NULL).
QString Text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// Both order tables hold numbers of one kind: an award copies the auction number into 市场订单.
bool NumberTaken(common::Database& db, const QString& number) {
  // A number found in either table counts as taken, since an awarded auction number reappears in
  // 市场订单.
  return !db.scalar(QStringLiteral("select 订单号 from 市场订单 where 订单号 = ? union "
                                   "select 订单号 from 竞拍订单 where 订单号 = ?"),
                    {number, number})
              .isEmpty();
}

// A whole number typed in a box (blanks around it allowed).
bool IsWhole(double value) { return std::floor(value) == value; }

// "" when the year box names a year of the game (1 to gameYears), else the refusal.
QString CheckYear(const QString& year, int gameYears) {
  const std::optional<double> y = common::ParseNumber(year);
  // With gameYears 6, "2.5", "0" and "7" are all refused.
  return y && IsWhole(*y) && *y >= 1 && *y <= gameYears ? QString() : YearOutsideGame(gameYears);
}

// "" for an order quantity: a whole number of units, at least 1.
QString CheckQuantity(double quantity) { return IsWhole(quantity) && quantity >= 1 ? QString() : kBadQuantity; }

// This order fixes the cell indexes used later: 2 is the quantity, 3 the price and 4 the total.
const QString kMarketOrderColumns =
    QStringLiteral("订单号, 产品, 数量, 单价, 总额, 账期, 条件1, 市场, 年度, 条件2, 条件3");

}  // namespace

// ---------------------------------------------------------------- market orders

const QStringList& SearchCategories() {
  // The list also acts as the set of column names LoadMarketOrders may splice into its query text.
  static const QStringList kCategories{QStringLiteral("年度"), QStringLiteral("市场"),  QStringLiteral("账期"),
                                       QStringLiteral("产品"), QStringLiteral("条件1"), QStringLiteral("条件2"),
                                       QStringLiteral("条件3")};
  return kCategories;
}

// An unknown category gives an empty list.
QStringList SearchValues(const QString& category, int years) {
  QStringList values;
  if (category == QStringLiteral("年度")) {
    for (int y = 1; y <= years; ++y) values << QString::number(y);
  } else if (category == QStringLiteral("市场")) {
    for (const Market& m : kMarkets) values << m.name;
  } else if (category == QStringLiteral("账期")) {
    values = {"1", "2", "3", "4"};
  } else if (category == QStringLiteral("产品")) {
    values = {"P1", "P2", "P3", "P4", "P5"};
  } else if (category == QStringLiteral("条件1")) {
    // The delivery windows as the order tables store them; " " finds the orders of the whole year.
    values = {" ", "1", "2", "3", "4", "1-2", "1-3"};
  } else if (category == QStringLiteral("条件2") || category == QStringLiteral("条件3")) {
    values = {" ", "1"};
  }
  return values;
}

QVector<MarketOrderCells> LoadMarketOrders(common::Database& db, const QVector<SearchClause>& clauses) {
  QString where;
  QVariantList params;
  for (const SearchClause& clause : clauses) {
    // Unknown names are skipped, so only listed column names reach the query text; the values
    // themselves are bound as parameters.
    if (!SearchCategories().contains(clause.first)) continue;  // only the table's own columns
    where += QStringLiteral(" and trim(coalesce(%1, '')) = ?").arg(clause.first);
    params << clause.second.trimmed();
  }
  // Sorted by year, market rank, product and number.
  const auto rows = db.queryValues(QStringLiteral("select %1 from 市场订单 where 1=1%2 order by 年度, %3, 产品, 订单号")
                                       .arg(kMarketOrderColumns, where, MarketRankByName(QStringLiteral("市场"))),
                                   params);
  QVector<MarketOrderCells> cells;
  for (const auto& row : rows) {
    MarketOrderCells c;
    for (int i = 0; i < row.size(); ++i) c << common::ValueToText(row[i]);
    // Cell 3 is the price, shown with one decimal.
    c[3] = common::FormatPattern(common::LeadingNumber(c[3]), QStringLiteral("0.0"));
    cells << c;
  }
  return cells;
}

std::pair<QString, QString> OrderSums(const QVector<MarketOrderCells>& rows) {
  double quantity = 0, total = 0;
  for (const MarketOrderCells& row : rows) {
    // Cells missing from a short row read as "", which adds nothing to the sums.
    quantity += common::LeadingNumber(row.value(2));
    total += common::LeadingNumber(row.value(4));
  }
  return {common::FormatNumber(quantity), common::FormatNumber(total)};
}

QString OrderAmount(const QString& quantity, const QString& price) {
  const double product = common::LeadingNumber(quantity) * common::LeadingNumber(price);
  // Drop the binary error of the product (5 x 4.3 = 21.4999...) before taking the half up.
  const double exact = std::round(product * 1e6) / 1e6;
  // Halves go up: 3 × 2.5 = 7.5 gives 8, and 5 × 4.3 first cleans to 21.5 and then gives 22.
  return common::FormatNumber(std::floor(exact + 0.5));
}

namespace {

// The numbers of the form, parsed; a refusal names the first box that holds no number, then the
// first that holds one out of its range: 数量 whole and at least 1, 单价 above 0, 账期 a whole number
// of quarters from 0 (cash) to 4.
struct FormNumbers {
  double quantity = 0, price = 0, total = 0;
  QString term;  // as stored: the whole number's text
};
// Refusals are checked in a fixed order: 数量, 单价 and 总额 not numbers, then the term range, the
// quantity rule, a price of 0 or below. The total only has to be a number and is not compared with
// quantity × price.
std::optional<FormNumbers> ParseForm(const MarketOrderForm& form, QString* refusal) {
  const std::optional<double> q = common::ParseNumber(form.quantity);
  const std::optional<double> p = common::ParseNumber(form.price);
  const std::optional<double> t = common::ParseNumber(form.total);
  const std::optional<double> term = common::ParseNumber(form.term);
  if (!q)
    *refusal = NotANumber(QStringLiteral("数量"));
  else if (!p)
    *refusal = NotANumber(QStringLiteral("单价"));
  else if (!t)
    *refusal = NotANumber(QStringLiteral("总额"));
  else if (!term || !IsWhole(*term) || *term < 0 || *term > 4)
    *refusal = kBadTerm;
  else if (const QString quantity = CheckQuantity(*q); !quantity.isEmpty())
    *refusal = quantity;
  else if (*p <= 0)
    *refusal = kBadPrice;
  // The refusal text must come in empty, as both callers pass a fresh QString.
  if (!refusal->isEmpty()) return std::nullopt;
  return FormNumbers{*q, *p, *t, common::FormatNumber(*term)};
}

bool Incomplete(const MarketOrderForm& f) {
  // Year, market and window are not required here; an empty window stands for the whole year.
  for (const QString* box : {&f.number, &f.product, &f.quantity, &f.price, &f.total, &f.term})
    if (box->isEmpty()) return true;
  return false;
}

}  // namespace

QString AddMarketOrder(common::Database& db, const MarketOrderForm& form, int gameYears) {
  if (Incomplete(form)) return kOrderIncomplete;
  QString refusal;
  const std::optional<FormNumbers> n = ParseForm(form, &refusal);
  if (!n) return refusal;
  // The number has to agree with the form: in "3LP2-1" the first character is the year "3", the
  // second the market letter and characters 3 and 4 the product.
  if (form.number.left(1) != form.year) return kNumberYearMismatch;
  const Market* market = MarketByName(form.market);
  if (!market || form.number.mid(1, 1) != QString(market->letter)) return kNumberMarketMismatch;
  if (form.number.mid(2, 2) != form.product) return kNumberProductMismatch;
  if (const QString year = CheckYear(form.year, gameYears); !year.isEmpty()) return year;
  common::Transaction tx(db);
  // The check for a taken number runs inside the transaction, just before the insert.
  if (NumberTaken(db, form.number)) return kNumberTaken;
  // Values are positional; the four empty texts leave the award columns blank, and the ISO ticks
  // are stored as "1" or "".
  db.insertRow(QStringLiteral("市场订单"),
               {Text(form.number), Text(form.product), n->quantity, n->price, n->total, n->term,
                Text(form.window), Text(form.market), Text(form.year), Text({}), Text({}), Text({}), Text({}),
                Flag(form.iso9000), Flag(form.iso14000)});
  tx.commit();
  return kOrderAdded;
}

// The row is found by the number chosen in the grid; the number itself is never rewritten here,
// and the form's number is not checked against the year, market or product.
QString ChangeMarketOrder(common::Database& db, const QString& chosenNumber, const MarketOrderForm& form,
                          int gameYears) {
  if (Incomplete(form)) return kOrderIncomplete;
  if (chosenNumber.isEmpty()) return kChooseRowToChange;
  QString refusal;
  const std::optional<FormNumbers> n = ParseForm(form, &refusal);
  if (!n) return refusal;
  if (const QString year = CheckYear(form.year, gameYears); !year.isEmpty()) return year;
  common::Transaction tx(db);
  const int changed =
      db.execute(QStringLiteral("update 市场订单 set 产品 = ?, 数量 = ?, 单价 = ?, 总额 = ?, 账期 = ?, 条件1 = ?, "
                                "条件2 = ?, 条件3 = ?, 市场 = ?, 年度 = ? where 订单号 = ?"),
                 {Text(form.product), n->quantity, n->price, n->total, n->term, Text(form.window),
                  Flag(form.iso9000), Flag(form.iso14000), Text(form.market), Text(form.year), chosenNumber});
  // No matching row means another edit removed it; returning here skips the commit.
  if (changed == 0) return kOrderGone;
  tx.commit();
  return kOrderChanged;
}

namespace {

// Shared by both delete paths; only the table and the text for an empty number differ.
QString DeleteOrder(common::Database& db, const QString& table, const QString& number, const QString& noNumber) {
  if (number.isEmpty()) return noNumber;
  common::Transaction tx(db);
  if (db.execute(QStringLiteral("delete from %1 where 订单号 = ?").arg(table), {number}) == 0) return kOrderGone;
  tx.commit();
  return kOrderDeleted;
}

}  // namespace

QString DeleteMarketOrder(common::Database& db, const QString& number) {
  return DeleteOrder(db, QStringLiteral("市场订单"), number, kChooseOrder);
}

// ---------------------------------------------------------------- auction orders

QVector<AuctionOrderCells> LoadAuctionOrders(common::Database& db, const AuctionSearch* search) {
  QString where;
  QVariantList params;
  if (search) {
    const std::pair<const char*, const QString*> lists[3] = {
        {"年度", &search->year}, {"市场", &search->market}, {"产品", &search->product}};
    // Empty search boxes add no condition, and the column names come from this fixed list.
    for (const auto& [column, value] : lists)
      if (!value->isEmpty()) {
        where += QStringLiteral(" and %1 = ?").arg(QString::fromUtf8(column));
        params << *value;
      }
    // "9K+14K" requires both certificates; "9K" alone filters on 条件2 only and does not exclude
    // orders that also need 14K.
    if (search->certificate == QLatin1String("9K") || search->certificate == QLatin1String("9K+14K"))
      where += QStringLiteral(" and 条件2 = '1'");
    if (search->certificate == QLatin1String("14K") || search->certificate == QLatin1String("9K+14K"))
      where += QStringLiteral(" and 条件3 = '1'");
  }
  const common::TextRows rows =
      db.query(QStringLiteral("select 订单号, 市场, 产品, 数量, 条件2, 条件3, 年度 from 竞拍订单 where 1=1%1 "
                              "order by 年度, %2, 产品, 订单号")
                   .arg(where, MarketRankByName(QStringLiteral("市场"))),
               params);
  // Cells keep the select order, so index 3 is the quantity that AuctionQuantitySum adds up.
  return {rows.begin(), rows.end()};
}

QString AuctionQuantitySum(const QVector<AuctionOrderCells>& rows) {
  double sum = 0;
  for (const AuctionOrderCells& row : rows) sum += common::LeadingNumber(row.value(3));
  return common::FormatNumber(sum);
}

// "3LP2-1" with year "4" becomes "4LP2-1".
QString NumberWithYear(const QString& number, const QString& year) { return year + number.mid(1); }

QString NumberWithMarket(const QString& number, const QString& market) {
  const Market* m = MarketByName(market);
  return number.left(1) + (m ? QString(m->letter) : QString()) + number.mid(2);
}

QString NumberWithProduct(const QString& number, const QString& product) {
  // Characters 3 and 4 are swapped: "3LP2-1" with "P4" becomes "3LP4-1".
  return number.left(2) + product + number.mid(4);
}

QString NewAuctionPlaceholder(common::Database& db) {
  // The X characters mark a number whose year, market and product are still unset; HasPlaceholder
  // refuses such a number until those have been written in.
  return QStringLiteral("XXXX-") + db.scalar(QStringLiteral("select count(*) from 竞拍订单"));
}

QString NextAuctionNumber(common::Database& db, const QString& prefix) {
  const QString head = prefix + QLatin1Char('-');
  // Only numbers starting with the same five characters count, from both tables: with 3LP2-1 and
  // 3LP2-4 present the answer is 3LP2-5, and with none it is 3LP2-1.
  const common::TextRows rows =
      db.query(QStringLiteral("select 订单号 from 竞拍订单 where substr(订单号, 1, 5) = ? union "
                              "select 订单号 from 市场订单 where substr(订单号, 1, 5) = ?"),
               {head, head});
  int highest = 0;
  for (const common::TextRow& row : rows) {
    bool whole = false;
    const int serial = row.value(0).mid(head.size()).toInt(&whole);
    // A tail that is not a whole number, such as "1a", is ignored when finding the highest serial.
    if (whole) highest = std::max(highest, serial);
  }
  return head + QString::number(highest + 1);
}

namespace {

// A number is still a placeholder while any of its first four characters is X, or while it has
// fewer than four characters.
bool HasPlaceholder(const QString& number) { return number.left(4).contains(QLatin1Char('X')) || number.size() < 4; }

// The quantity of an auction order's panel, or the refusal: a whole number of units, at least 1, in a
// year of the game.
std::optional<double> AuctionQuantity(const AuctionOrderForm& form, int gameYears, QString* refusal) {
  const std::optional<double> quantity = common::ParseNumber(form.quantity);
  *refusal = quantity ? CheckQuantity(*quantity) : kBadQuantity;
  if (refusal->isEmpty()) *refusal = CheckYear(form.year, gameYears);
  return refusal->isEmpty() ? quantity : std::nullopt;
}

}  // namespace

QString AddAuctionOrder(common::Database& db, AuctionOrderForm& form, int gameYears) {
  if (HasPlaceholder(form.number)) return kAuctionNeedsPrefix;
  QString refusal;
  const std::optional<double> quantity = AuctionQuantity(form, gameYears, &refusal);
  if (!quantity) return refusal;
  common::Transaction tx(db);
  // Whatever serial was typed, the number is rebuilt from its first four characters, and the form
  // gets the new number back.
  form.number = NextAuctionNumber(db, form.number.left(4));
  // Not awarded yet: no state, company, amount, window, term or timer.
  InsertAuctionOrderRow(db, {form.number, Text(form.market), Text(form.product), *quantity, Flag(form.iso9000),
                             Flag(form.iso14000), Text({}), Text({}), QVariant(), Text({}), QVariant(),
                             Text(form.year), Text({})});
  tx.commit();
  return kOrderAdded;
}

QString ChangeAuctionOrder(common::Database& db, const QString& chosenNumber, AuctionOrderForm& form,
                           int gameYears) {
  if (chosenNumber.isEmpty()) return kChooseRowToChange;
  QString refusal;
  const std::optional<double> quantity = AuctionQuantity(form, gameYears, &refusal);
  if (!quantity) return refusal;
  common::Transaction tx(db);
  // The number changes only when the typed one differs: a placeholder falls back to the chosen
  // number, a taken one such as 3LP4-1 gets the next free serial of its prefix, and any other is
  // used as typed.
  if (form.number != chosenNumber && (HasPlaceholder(form.number) || NumberTaken(db, form.number)))
    form.number = HasPlaceholder(form.number) ? chosenNumber : NextAuctionNumber(db, form.number.left(4));
  const int changed = db.execute(
      QStringLiteral("update 竞拍订单 set 订单号 = ?, 年度 = ?, 市场 = ?, 产品 = ?, 数量 = ?, 条件2 = ?, 条件3 = ? "
                     "where 订单号 = ?"),
      {form.number, Text(form.year), Text(form.market), Text(form.product), *quantity, Flag(form.iso9000),
       Flag(form.iso14000), chosenNumber});
  // No row with the chosen number means it was removed meanwhile; returning skips the commit.
  if (changed == 0) return kOrderGone;
  tx.commit();
  return kOrderChanged;
}

QString DeleteAuctionOrder(common::Database& db, const QString& chosenNumber) {
  return DeleteOrder(db, QStringLiteral("竞拍订单"), chosenNumber, kChooseRowToDelete);
}

}  // namespace orders
