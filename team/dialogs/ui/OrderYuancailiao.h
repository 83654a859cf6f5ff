#pragma once
// OrderYuancailiao (原材料订单业务): the quantities of R1..R5 to order, each with its payment box, the
// lead times, and the company's orders with their order and arrival quarters.
#include <QDialog>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
namespace platform {
class Grid;
}

namespace team {

class OrderYuancailiao : public QDialog {
  Q_OBJECT

 public:
  OrderYuancailiao(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void Check1_Click();
  void Command1_Click();
  void Command2_Click() { reject(); }

  QComboBox* Combo1[5] = {};         // material
  QComboBox* Text1[5] = {};          // quantity: "" or 1..10
  QComboBox* Combo2[5] = {};         // payment: 现金 / 应付账款 (shown only: the engine decides by the rule book)
  QLabel* lblPaymentNote = nullptr;  // how arrivals are paid where the mode could suggest a choice
  QLabel* Label6[6] = {};
  QCheckBox* Check1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  platform::Grid* Grid1 = nullptr;

 private:
  void LoadMaterialOrderGrid();

  int firstRowY_ = 0;  // enabled rows stand one under the other from here
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
};

}  // namespace team
