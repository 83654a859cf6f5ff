#pragma once
// ShopSell (厂房出售): sell an owned factory, end the lease of a rented one or buy it out. v是否出售
// tells the opener, after the dialog has closed, that a deal was done.
#include <QDialog>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "team/dialogs/ui/FactoryDialogParts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace team {

class ShopSell : public QDialog {
  Q_OBJECT

 public:
  ShopSell(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  bool v是否出售 = false;

  void Form_Load();
  void Combo1_Click();
  void Command1_Click();
  void Command2_Click() { reject(); }

  QComboBox* Combo1 = nullptr;  // the company's factories
  QComboBox* Combo2 = nullptr;  // the deals of the chosen one
  QLineEdit* Text1 = nullptr;   // its value
  QLabel* lblMem = nullptr;     // sale terms
  FactoryDialogParts parts;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
};

}  // namespace team
