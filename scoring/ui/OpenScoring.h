#pragma once
// The results board and the analysis chooser open alike in both programs.
class QWidget;
namespace common {
struct ProgramContext;
}
namespace rules {
struct RuleBook;
}

namespace scoring {

// Form4, the yearly results board, shown modally.
void OpenResultsBoard(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent);
// analyze1, the analysis chooser, shown modally.
void OpenAnalyses(common::ProgramContext& ctx, QWidget* parent);

}  // namespace scoring
