#include "board/Statements.h"

#include "common/Numbers.h"
#include "statements/AutoStatements.h"

namespace board {

namespace {

statements::AutoStatements Compute(common::ProgramContext& ctx, const rules::RuleBook& book, const BoardContext& b) {
  return statements::ComputeAutoStatements(ctx, book, b.company, b.time, b.step);
}

struct PanelCell {
  const char* label;
  bool income;  // the income statement, else the balance sheet
  int row, col;
};
// Where each figure of the panel stands in the statements.
constexpr PanelCell kPanelCells[] = {
    {"S长期贷款", false, 2, 5},  {"S短期贷款", false, 3, 5},  {"S应交税费", false, 5, 5},   {"S股东资本", false, 9, 5},
    {"S利润留存", false, 10, 5}, {"S年度净利", false, 11, 5}, {"S土地和建筑", false, 9, 2}, {"S机器设备", false, 10, 2},
    {"S在建工程", false, 11, 2}, {"S应收款", false, 3, 2},    {"S原料", false, 6, 2},       {"S在制品", false, 4, 2},
    {"S成品", false, 5, 2},      {"S其他收支", true, 9, 2},
};

}  // namespace

std::optional<QString> ReadEquity(common::ProgramContext& ctx, const rules::RuleBook& book, const BoardContext& board) {
  if (!board.showsEquity()) return std::nullopt;
  return Compute(ctx, book, board).currentEquity();
}

BalancePanel ReadBalancePanel(common::ProgramContext& ctx, const rules::RuleBook& book, const BoardContext& board) {
  // The cash comes from the statements, so they are computed whether or not the equity is shown.
  const statements::AutoStatements s = Compute(ctx, book, board);
  BalancePanel panel{s.balance.text(2, 2), {}};
  for (const PanelCell& cell : kPanelCells) {
    PanelFigure figure{QString::fromUtf8(cell.label), {}, false};
    if (board.showsEquity()) {
      figure.text = (cell.income ? s.income : s.balance).text(cell.row, cell.col);
      const double value = common::LeadingNumber(figure.text);
      figure.shown = figure.label == QStringLiteral("S年度净利") ? value != 0 : value > 0;
    }
    panel.figures.append(figure);
  }
  return panel;
}

}  // namespace board
