#pragma once
// The year's advertising and orders of every company, as the orders-by-company grid shows them:
// 34 columns (0 company, 1 item, then per market a separator and the five products P1..P5, then a
// separator and 33 the totals), three figures per company and column (广告, 总额, 数量).
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace common {
class Database;
}

namespace views {

inline constexpr int kOrderColumns = 34;
inline constexpr int kOrderTotalColumn = 33;

// Header texts of rows 0 (market, or "公司", "项目", "合计") and 1 (product), separators empty.
const QStringList& OrderGridMarketRow();
const QStringList& OrderGridProductRow();
// Columns 2, 8, 14, 20, 26, 32 separate the markets from each other and from the totals.
bool IsOrderSeparatorColumn(int col);

// One company's figures: columns 0..33 of its 广告, 总额 and 数量 rows (columns 0, 1 and the
// separators empty). A non-zero figure in the general number format; zero, null and none empty.
struct CompanyYearOrders {
  QString company;
  QStringList advertising, amount, quantity;
};

// The figures of the companies for the year (text, e.g. "3"). Per market and product: the
// advertising of the company's first 广告费 row of that market and the sums of its orders'
// 总额 and 数量; in column 33 the advertising of P1..P4 over all its rows of the year (P5 and
// the ISO advertising not counted) and the sums of all its orders of the year. A handful of
// grouped queries for the whole year, whatever the number of companies.
QVector<CompanyYearOrders> LoadYearOrders(common::Database& db, const QStringList& companies, const QString& year);

// The columns hidden for the products and markets the rule book disables (flags by product and
// by market, P1..P5 and 本地..国际): a product's column in every market, a market's separator and
// five product columns. Ascending, each once.
QVector<int> HiddenOrderColumns(const std::array<bool, 5>& productEnabled, const std::array<bool, 5>& marketEnabled);

}  // namespace views
