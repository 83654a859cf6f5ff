/*
 * Opens a board window for a form name in the layout that name maps to, either on a company's
 * board context read from the database or on the program's own context. The own board also gets an
 * advance hook that copies the program's new step and time into the board.
 */
#include "board/ui/OpenBoard.h"

#include "board/ui/BoardLayouts.h"
#include "board/ui/BoardWindow.h"
#include "common/ProgramContext.h"
#include "common/ui/ShowFormCentered.h"

namespace board {

// The layout found is thrown away; only whether LayoutOfForm recognised the name counts.
bool IsBoardForm(const QString& form) {
  BoardLayout layout;
  return LayoutOfForm(form, &layout);
}

void OpenCompanyBoard(common::ProgramContext& ctx, const rules::RuleBook& book, common::Desk& desk, const QString& form,
                      const QString& company, QWidget* parent) {
  // Kx is the starting value, and LayoutOfForm's answer is not checked here.
  BoardLayout layout = BoardLayout::Kx;
  LayoutOfForm(form, &layout);
  BoardContext board;
  // A position that could not be read is said once; the board would open empty and say it again.
  if (!common::WithDbErrorShown(ctx, [&] { board = CompanyBoardContext(ctx.db(), company); })) return;
  BoardWindow window(ctx, book, desk, layout, board, parent);
  window.Form_Load();
  common::ShowFormCentered(&window, QStringLiteral("1"));
}

void OpenOwnBoard(common::ProgramContext& ctx, const rules::RuleBook& book, common::Desk& desk, const QString& form,
                  const std::function<bool()>& advance, QWidget* parent) {
  BoardLayout layout = BoardLayout::Kx;
  LayoutOfForm(form, &layout);
  BoardWindow window(ctx, book, desk, layout, OwnBoardContext(ctx), parent);
  // Capturing by reference holds because the window lives only in this function's frame. An unset
  // or false advance leaves the board's step and time as they were.
  window.advance = [&ctx, &advance](BoardContext& board) {
    if (!advance || !advance()) return false;
    board.step = ctx.CurrentStep;
    board.time = ctx.CurrentTime;
    return true;
  };
  window.Form_Load();
  common::ShowFormCentered(&window, QStringLiteral("1"));
}

}  // namespace board
