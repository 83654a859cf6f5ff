#pragma once
// What the team's money dialogs (advertising, loans, discounting, trade) share on screen.
#include <QString>
#include <initializer_list>
#include <vector>

#include "common/ui/Controls.h"
#include "engine/Engine.h"

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace team {

// While a request runs its buttons are disabled and the pointer is the hourglass; both come back
// when the guard ends, whatever the answer.
class BusyWhile {
 public:
  BusyWhile(std::initializer_list<QPushButton*> buttons);
  ~BusyWhile();
  BusyWhile(const BusyWhile&) = delete;
  BusyWhile& operator=(const BusyWhile&) = delete;

 private:
  std::vector<QPushButton*> buttons_;
};

// Runs a request; a database failure is shown and answers false.
bool Reached(common::ProgramContext& ctx, const std::function<void()>& request);

// The frame both loan windows share: the title, a tab page with the kind and amount lists, the
// time, interest and repayment labels and the help text, and the buttons 确认 and 取消. The names of
// the amount list and the time label differ between the windows; the page has room for one more
// list in the third row.
struct LoanFrame {
  QTabWidget* tab;
  QWidget* page;
  QComboBox* kind;    // Combo1
  QComboBox* amount;  // the amount list
  QLabel* time;
  QLabel* interest;  // Label14
  QLabel* terms;     // Label15
  QPushButton* confirm;
  QPushButton* cancel;
};
LoanFrame BuildLoanFrame(QDialog* window, const QString& amountName, const QString& timeName, const QStringList& kinds,
                         const QString& terms, common::Handler onConfirm, common::Handler onCancel);

// A window's large title line.
QLabel* DialogTitle(QWidget* parent, const QString& text, common::Twips at);

// Runs a loan request of the window with its buttons busy and shows the answer: a refusal keeps
// the window open; a granted loan shows the finance manager's bubble ("<kind>申请已成功") and
// "贷款申请成功" and closes the window.
void RunLoanRequest(engine::Engine& e, QDialog* window, LoanFrame controls, const QString& kind,
                    const std::function<QString()>& request);

}  // namespace team
