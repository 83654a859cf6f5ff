#pragma once
// LoanShort ("银行贷款业务"): a short-term loan at the steps 短期贷款, or, opened with strLoan "2" from
// the extension icon, a high-interest loan at any time. The kind is fixed by the opener.
#include <QDialog>

#include "engine/Engine.h"
#include "team/dialogs/BankLoans.h"
#include "team/dialogs/ui/MoneyDialogParts.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace team {

class LoanShort : public QDialog {
 public:
  LoanShort(engine::Engine& e, const QString& strLoan, QWidget* parent = nullptr);

  void Form_Load();
  void Combo1_Click();
  void Command1_Click();
  void Command2_Click() { reject(); }

  QTabWidget* SSTab1;
  QComboBox* Combo1;  // kind, set by the opener
  QComboBox* Combo2;  // amount
  QLabel* Label13;
  QLabel* Label14;
  QLabel* Label15;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  LoanFrame frame_;
  engine::Engine& e_;
  ShortKind kind_;
};

}  // namespace team
