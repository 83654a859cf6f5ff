#pragma once
// Opens a company's board in the layout a form name stands for, modal and centred, for programs'
// desks: coachdesk shows any company's board view-only.
#include <QString>
#include <functional>

class QWidget;
namespace common {
class Desk;
struct ProgramContext;
}  // namespace common
namespace rules {
struct RuleBook;
}

namespace board {

// Whether the form name is one of the board windows ("godesk", "godeskXq", "godeskZv").
bool IsBoardForm(const QString& form);

// The view-only ("基本") board of `company` at its own time and step, with its equity shown. The
// program's context keeps its own company, time and step.
void OpenCompanyBoard(common::ProgramContext& ctx, const rules::RuleBook& book, common::Desk& desk, const QString& form,
                      const QString& company, QWidget* parent);

// The program's own board (its company, time, step, view mode and equity setting from the context), in
// the mode the context's BoardViewMode names. `advance` is the program's step engine behind the board's
// advance button: true once it has run; the board then follows the context's new step and time.
void OpenOwnBoard(common::ProgramContext& ctx, const rules::RuleBook& book, common::Desk& desk, const QString& form,
                  const std::function<bool()>& advance, QWidget* parent);

}  // namespace board
