#pragma once
// LoanLong ("银行贷款业务", tab "长期贷款业务"): a long-term loan at the step 长期贷款: the amount and
// the years chosen from lists; 确认 asks the bank, 取消 closes.
#include <QDialog>

#include "engine/Engine.h"
#include "team/dialogs/ui/MoneyDialogParts.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
namespace rules {
struct RuleBook;
}

namespace team {

class LoanLong : public QDialog {
 public:
  // The window reads the financing rules again when it loads, into the program's rule book.
  LoanLong(common::ProgramContext& ctx, rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void Command1_Click();
  void Command2_Click() { reject(); }

  QTabWidget* SSTab1;
  QComboBox* Combo1;  // kind, fixed
  QComboBox* Combo3;  // amount
  QComboBox* Combo2;  // years
  QLabel* Label12;
  QLabel* Label14;
  QLabel* Label15;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  LoanFrame frame_;
  rules::RuleBook& book_;
  engine::Engine e_;
};

}  // namespace team
