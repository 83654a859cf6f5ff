/*
 * Opens the results board and the analysis chooser as modal dialogs. Each window is a local
 * object, destroyed when its function returns after common::ShowModal.
 */
#include "scoring/ui/OpenScoring.h"

#include "common/ui/WindowTable.h"
#include "scoring/ui/Form4.h"
#include "scoring/ui/analyze1.h"

namespace scoring {

void OpenResultsBoard(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent) {
  Form4 window(ctx, book, parent);
  common::ShowModal(&window);
}

void OpenAnalyses(common::ProgramContext& ctx, QWidget* parent) {
  analyze1 window(ctx, parent);
  common::ShowModal(&window);
}

}  // namespace scoring
