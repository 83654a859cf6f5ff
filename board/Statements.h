#pragma once
// The board's figures that come from the automatic statements: the current equity (layouts Kx and
// Xq, only when the board shows it) and the balance panel of layout Zv. The statements are computed
// for the board's company, time and step; the program's own view context is left alone.
#include <QString>
#include <QVector>
#include <optional>

#include "board/BoardContext.h"

namespace common {
struct ProgramContext;
}
namespace rules {
struct RuleBook;
}

namespace board {

// The closing owners' equity; nothing (and nothing computed) unless the board shows the equity.
std::optional<QString> ReadEquity(common::ProgramContext& ctx, const rules::RuleBook& book, const BoardContext& board);

struct PanelFigure {
  QString label;  // "S长期贷款", ...
  QString text;   // "" unless the board shows the equity
  bool shown = false;
};

// The balance panel: the closing cash (always) and fourteen closing figures, shown when greater than
// 0 (the year's net profit whenever it is not 0).
struct BalancePanel {
  QString cash;
  QVector<PanelFigure> figures;
};
BalancePanel ReadBalancePanel(common::ProgramContext& ctx, const rules::RuleBook& book, const BoardContext& board);

}  // namespace board
