#pragma once
// The order editor's work on the two order tables: listing and searching the market orders and the
// auction orders, and adding, changing and deleting single orders. Each function answers with the
// message the editor shows ("订单追加完毕" on success, a refusal otherwise); every write is one
// transaction, and typed values go in as bound values, numbers parsed first.
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

namespace common {
class Database;
}

namespace orders {

inline const QString kOrderAdded = QStringLiteral("订单追加完毕");
inline const QString kOrderChanged = QStringLiteral("订单修改完毕");
inline const QString kOrderDeleted = QStringLiteral("订单删除完毕");
inline const QString kOrderIncomplete = QStringLiteral("订单信息填写不完整");
inline const QString kNumberYearMismatch = QStringLiteral("订单编号定义“年度”与操作不符");
inline const QString kNumberMarketMismatch = QStringLiteral("订单编号定义“市场”与操作不符");
inline const QString kNumberProductMismatch = QStringLiteral("订单编号定义“产品”与操作不符");
inline const QString kNumberTaken = QStringLiteral("订单编号重复，请修改后重新追加");
inline const QString kChooseOrder = QStringLiteral("请选择订单");
inline const QString kConfirmDelete = QStringLiteral("要删除此订单吗？");
inline const QString kBadSearch = QStringLiteral("请正确设定检索条件");
inline const QString kChooseRowToChange = QStringLiteral("请选择要修改的行");
inline const QString kChooseRowToDelete = QStringLiteral("请选择要删除的行");
inline const QString kAuctionNeedsPrefix = QStringLiteral("新增加的订单需要确认市场、产品和年度");
inline const QString kNoSearchSet = QStringLiteral("请设定检索条件");
// An order that another program deleted since the grid was loaded.
inline const QString kOrderGone = QStringLiteral("此订单已不存在");
inline const QString kBadTerm = QStringLiteral("账期必须是0到4的整数");
inline const QString kBadQuantity = QStringLiteral("数量必须是大于0的整数");
inline const QString kBadPrice = QStringLiteral("单价必须大于0");
// A typed number that is not one: "单价必须是数字".
QString NotANumber(const QString& field);
// A year that is not one of the game's: "年度必须在1到6之间".
QString YearOutsideGame(int gameYears);

// ---------------------------------------------------------------- market orders

// The grid row of a market order: 订单号, 产品, 数量, 单价 (one decimal), 总额, 账期, 交货期 (条件1),
// 市场, 年度, 9K (条件2), 14K (条件3).
using MarketOrderCells = QStringList;

// One search clause: a column of 市场订单 (年度, 市场, 账期, 产品, 条件1, 条件2, 条件3) equal to a value;
// blanks around the value and the stored text do not count, so " " finds the empty ones.
using SearchClause = std::pair<QString, QString>;

// The categories of the search and the values each offers (years 1..years).
const QStringList& SearchCategories();
QStringList SearchValues(const QString& category, int years);

// The orders that meet every clause, by year, market rank, product and number.
QVector<MarketOrderCells> LoadMarketOrders(common::Database& db, const QVector<SearchClause>& clauses);

// The sums of the 数量 and 总额 cells of the rows, in the general number format.
std::pair<QString, QString> OrderSums(const QVector<MarketOrderCells>& rows);

// The amount of an order: the whole number nearest to 数量 x 单价, a half going up (3 x 5.5 = 17),
// each read by its leading number; computed on the decimals as written, so 5 x 4.3 gives 22.
QString OrderAmount(const QString& quantity, const QString& price);

// The edit boxes of the market-order tab; lists without a selection are "".
struct MarketOrderForm {
  QString number, product, quantity, price, total, term, window, market, year;
  bool iso9000 = false, iso14000 = false;
};

// 添加: the tests in the editor's order (complete, numbers and their ranges, the number's year,
// market and product, the year one of the game's 1..gameYears, not taken in either order table),
// then the insert. The ranges: 账期 a whole number from 0 to 4, 数量 a whole number from 1, 单价
// above 0.
QString AddMarketOrder(common::Database& db, const MarketOrderForm& form, int gameYears);
// 修改: the order of the chosen number takes the boxes (its number stays), after the tests of 添加
// but those of the number.
QString ChangeMarketOrder(common::Database& db, const QString& chosenNumber, const MarketOrderForm& form,
                          int gameYears);
// 删除 (asked first by the window): the order of that number.
QString DeleteMarketOrder(common::Database& db, const QString& number);

// ---------------------------------------------------------------- auction orders

// The grid row of an auction order: 订单号, 市场, 产品, 数量, 9K, 14K, 年度.
using AuctionOrderCells = QStringList;

// The search lists of the auction tab; "" = not chosen. certificate: "", "9K", "14K", "9K+14K".
struct AuctionSearch {
  QString year, market, product, certificate;
  bool isEmpty() const { return year.isEmpty() && market.isEmpty() && product.isEmpty() && certificate.isEmpty(); }
};

// Every auction order (search nullptr) or those meeting the search, by year, market rank, product, number.
QVector<AuctionOrderCells> LoadAuctionOrders(common::Database& db, const AuctionSearch* search = nullptr);
// The sum of the 数量 cells.
QString AuctionQuantitySum(const QVector<AuctionOrderCells>& rows);

// The number box kept in step with the panel's lists: the year replaces the first character, the
// market's letter the second (nothing for no market), the product the third and fourth.
QString NumberWithYear(const QString& number, const QString& year);
QString NumberWithMarket(const QString& number, const QString& market);
QString NumberWithProduct(const QString& number, const QString& product);

// The placeholder a new auction order starts from: "XXXX-" and the count of auction orders.
QString NewAuctionPlaceholder(common::Database& db);
// The next free number of a prefix ("2LP1"): the prefix, "-" and one more than the highest serial
// of that prefix in either order table (an award copies the auction number into 市场订单).
QString NextAuctionNumber(common::Database& db, const QString& prefix);

struct AuctionOrderForm {
  QString number, year, market, product, quantity;
  bool iso9000 = false, iso14000 = false;
};

// 确定 adding: refused while the first four characters hold an "X", for a 数量 that is not a whole
// number from 1 and for a year outside 1..gameYears; the number becomes the next free one of its
// prefix, written back into form.number. 总额 and 账期 stay empty until an award.
QString AddAuctionOrder(common::Database& db, AuctionOrderForm& form, int gameYears);
// 确定 changing the chosen auction order, with the tests of 数量 and year; it takes the number of the
// box, or the next free one of that prefix when another order holds it (form.number tells which).
QString ChangeAuctionOrder(common::Database& db, const QString& chosenNumber, AuctionOrderForm& form,
                           int gameYears);
QString DeleteAuctionOrder(common::Database& db, const QString& chosenNumber);

}  // namespace orders
