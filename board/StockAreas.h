#pragma once
// The stock, development and expense areas of the board, and the open orders of layout Xq.
// Indexed sets run 0..4 in the order P1..P5, R1..R5, or 本地, 区域, 国内, 亚洲, 国际.
#include <QString>
#include <array>

#include "board/BoardContext.h"

namespace common {
class Database;
}

namespace board {

// Five stocks (raw materials or products); a stock of 0 shows neither picture nor figure, and a
// company without a stock row shows nothing.
struct StockArea {
  std::array<double, 5> counts{};
  bool shown(int i) const { return counts.at(size_t(i)) != 0; }
};
StockArea ReadRawStock(common::Database& db, const BoardContext& board);
StockArea ReadProductStock(common::Database& db, const BoardContext& board);

// 记录研发 flags "1": finished products (P1..P5), developed markets, certificates (ISO9000, ISO14000).
struct DevelopmentArea {
  std::array<bool, 5> products{};
  std::array<bool, 5> markets{};
};
DevelopmentArea ReadDevelopment(common::Database& db, const BoardContext& board);

// The ten expense categories of the board, in the order of kExpenseLabels.
inline constexpr int kExpenseCategories = 10;
extern const std::array<const char*, kExpenseCategories> kExpenseLabels;  // "S管理费", ...

// The year's expenses by category, and what has been invested so far in each product, market and
// certificate (over every year of the game).
struct ExpenseArea {
  std::array<double, kExpenseCategories> categories{};
  std::array<double, 5> productRnd{};
  std::array<double, 5> markets{};
  std::array<double, 2> iso{};  // ISO9000, ISO14000

  bool shown(int category) const { return categories.at(size_t(category)) != 0; }
  // The tax figure is hidden in a year without income tax; the hint explains why.
  bool taxHintShown() const { return !shown(kExpenseCategories - 1); }
};
ExpenseArea ReadExpenses(common::Database& db, const BoardContext& board);

// Undelivered quantities of the orders the company holds, by product (layout Xq).
struct OpenOrdersArea {
  std::array<double, 5> quantities{};
  bool shown(int i) const { return quantities.at(size_t(i)) != 0; }
};
OpenOrdersArea ReadOpenOrders(common::Database& db, const BoardContext& board);

}  // namespace board
