#pragma once
// ShopBuy (厂房业务): buy or rent one factory of an enabled type. v是否购买 tells the opener, after
// the dialog has closed, that a factory was acquired.
#include <QDialog>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "team/dialogs/ui/FactoryDialogParts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace team {

class ShopBuy : public QDialog {
  Q_OBJECT

 public:
  ShopBuy(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  bool v是否购买 = false;

  void Form_Load();
  void Combo_Click();  // Combo1 and Combo2 alike
  void Command1_Click();
  void Command2_Click() { reject(); }

  QComboBox* Combo1 = nullptr;  // type
  QComboBox* Combo2 = nullptr;  // 购买 / 租用
  QLineEdit* Text1 = nullptr;   // total investment
  QLabel* Label11 = nullptr;    // sale terms
  FactoryDialogParts parts;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
};

}  // namespace team
