/*
 * Fills the board's stock, development, expense and open-order areas for one company. Each area is
 * a fixed array indexed 0..4 in product, material or market order. Stock and development read only
 * the first row in 序号 order. Expenses sum the current year's records by type and by item. Open
 * orders total the quantities of the company's unstarted orders for each product.
 */
#include "board/StockAreas.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/TimeCounter.h"
#include "statements/Getters.h"

namespace board {

// The order here has to match the order in which ReadExpenses fills categories, because both are
// read by the same index.
const std::array<const char*, kExpenseCategories> kExpenseLabels = {"S管理费", "S广告费", "S维护费", "S租金", "S转产费",
                                                                    "S利",     "S贴",     "S其他",   "S折旧", "S税金"};

namespace {

StockArea ReadStock(common::Database& db, const QString& sql, const QString& company) {
  StockArea area;
  const common::TextRows rows = db.query(sql, {company});
  // A company with no stock row keeps all counts at 0, so every picture and figure stays hidden.
  if (rows.isEmpty()) return area;
  for (int i = 0; i < 5; ++i) area.counts[size_t(i)] = common::LeadingNumber(rows[0].value(i));
  return area;
}

std::array<bool, 5> Flags(const common::TextRow& row, int from) {
  std::array<bool, 5> flags{};
  // Only the exact text "1" counts as done; empty, "0" or any other text is false.
  for (int i = 0; i < 5; ++i) flags[size_t(i)] = row.value(from + i) == QStringLiteral("1");
  return flags;
}

int ProductIndex(const QString& product) {
  // For example, "P3" gives 2. "P6" gives 5, which is outside 0..4, and "Px" gives −2; both return
  // −1.
  if (product.size() != 2 || product[0] != QLatin1Char('P')) return -1;
  const int i = product[1].digitValue() - 1;
  return i >= 0 && i < 5 ? i : -1;
}

}  // namespace

StockArea ReadRawStock(common::Database& db, const BoardContext& board) {
  return ReadStock(db,
                   QStringLiteral("select R1库存, R2库存, R3库存, R4库存, R5库存 from 记录原材料 where 公司 = ? "
                                  "order by 序号 limit 1"),
                   board.company);
}

StockArea ReadProductStock(common::Database& db, const BoardContext& board) {
  return ReadStock(db,
                   QStringLiteral("select P1库存, P2库存, P3库存, P4库存, P5库存 from 记录产成品 where 公司 = ? "
                                  "order by 序号 limit 1"),
                   board.company);
}

DevelopmentArea ReadDevelopment(common::Database& db, const BoardContext& board) {
  DevelopmentArea area;
  const common::TextRows rows =
      db.query(QStringLiteral("select P1, P2, P3, P4, P5, 本地市场, 区域市场, 国内市场, 亚洲市场, 国际市场 "
                              "from 记录研发 where 公司 = ? order by 序号 limit 1"),
               {board.company});
  if (rows.isEmpty()) return area;  // no row: nothing developed
  area.products = Flags(rows[0], 0);
  area.markets = Flags(rows[0], 5);
  return area;
}

ExpenseArea ReadExpenses(common::Database& db, const BoardContext& board) {
  ExpenseArea area;
  // The year is taken from the time counter, so all quarters of the current year are summed
  // together.
  const int64_t year = common::YearOfTime(board.time);
  const QHash<QString, double> byType = statements::SumExpensesByType(db, board.company, year);
  // A type with no records gives 0, because QHash::value returns a default-constructed double.
  const auto sum = [&](const char* type) { return byType.value(QString::fromUtf8(type)); };
  // The sixth category combines the three kinds of loan interest into one figure.
  area.categories = {sum("管理费用"), sum("广告费"),   sum("维护费"),
                     sum("租金"),     sum("转产费"),   sum("长贷利息") + sum("短贷利息") + sum("高利贷利息"),
                     sum("贴息"),     sum("其他费用"), sum("计提折旧"),
                     sum("应付税金")};
  const auto invested = [&](const char* type, const char* item) {
    // Investments are summed per expense type and item (for example 产品研发 with P1), using the same
    // company and year.
    return statements::SumExpensesByItem(db, board.company, year, QString::fromUtf8(type), QString::fromUtf8(item));
  };
  const char* products[] = {"P1", "P2", "P3", "P4", "P5"};
  const char* markets[] = {"本地", "区域", "国内", "亚洲", "国际"};
  for (size_t i = 0; i < 5; ++i) {
    area.productRnd[i] = invested("产品研发", products[i]);
    area.markets[i] = invested("市场研发", markets[i]);
  }
  area.iso = {invested("认证研发", "ISO9000"), invested("认证研发", "ISO14000")};
  return area;
}

OpenOrdersArea ReadOpenOrders(common::Database& db, const BoardContext& board) {
  OpenOrdersArea area;
  for (const common::TextRow& row :
       db.query(QStringLiteral("select 产品, coalesce(sum(数量), 0) from 市场订单 where coalesce(开始时间, '') = '' "
                               "and 选择公司 = ? group by 产品"),
                {board.company})) {
    const int i = ProductIndex(row.value(0));
    if (i >= 0) area.quantities[size_t(i)] = common::LeadingNumber(row.value(1));  // other products have no slot
  }
  return area;
}

}  // namespace board
