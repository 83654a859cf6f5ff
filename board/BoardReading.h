#pragma once
// A whole board read at once: every area the layout draws on an activation, in one plain struct.
// The board windows copy it into their labels; the benchmark reads it as a class would, every second.
#include <QString>
#include <QVector>
#include <array>
#include <optional>

#include "board/BoardContext.h"
#include "board/BoardSnapshot.h"
#include "board/FactoryAreas.h"
#include "board/MoneyAreas.h"
#include "board/Statements.h"
#include "board/StockAreas.h"

namespace common {
struct ProgramContext;
}
namespace rules {
struct RuleBook;
}

namespace board {

struct BoardReading {
  // The factories chosen (chooser items, "" for a kind the company lacks), their lines and prices.
  QString bigFactory, smallFactory;
  QVector<LineSlot> lines;
  std::optional<QString> bigFactoryPrice, smallFactoryPrice;

  StockArea rawStock, productStock;
  QString cash;
  std::array<MoneySlots, 5> money;  // by MoneyArea
  ExpenseArea expenses;
  DevelopmentArea development;
  盘面信息 snapshot;                  // ISO certificates and materials on order
  OpenOrdersArea openOrders;          // layout Xq
  std::optional<QString> equity;      // layouts Kx and Xq
  std::optional<BalancePanel> panel;  // layout Zv
  bool adDone = false;                // layout Zv

  const MoneySlots& moneyIn(MoneyArea area) const { return money[size_t(area)]; }
  // A market's investment is shown until it is developed; a certificate's until it is obtained.
  bool marketInvestmentShown(int i) const;
  bool isoInvestmentShown(int i) const;
  bool certified(int i) const;
};

// Reads every area of the board for the chosen factories (the layout decides the extra panels).
BoardReading ReadBoard(common::ProgramContext& ctx, const rules::RuleBook& book, const BoardContext& board,
                       BoardLayout layout, const QString& bigFactory, const QString& smallFactory);

// The same with the first factory of each kind chosen, as a newly opened board shows it.
BoardReading ReadNewBoard(common::ProgramContext& ctx, const rules::RuleBook& book, const BoardContext& board,
                          BoardLayout layout);

}  // namespace board
