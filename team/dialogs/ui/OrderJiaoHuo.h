#pragma once
// OrderJiaoHuo (订单交货业务): the company's undelivered orders of the year, the clicked order's
// fields, its delivery through the engine, and the penalty for orders not delivered in time.
#include <QDialog>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class Grid;
}

namespace team {

class OrderJiaoHuo : public QDialog {
  Q_OBJECT

 public:
  OrderJiaoHuo(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void Grid3_Click(int row);
  void Command1_Click();
  void Command2_Click() { reject(); }

  platform::Grid* Grid3 = nullptr;
  // 订单号, 产品, 交货期, 数量, 总额, 账期, 到期时间, ISO9000, ISO14000.
  QLineEdit* Text1[9] = {};
  QLabel* Label6[7] = {};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  void fillGrid();

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
};

}  // namespace team
