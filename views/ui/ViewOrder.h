#pragma once
// ViewOrder ("各公司年度订单统计"), the instructor's overview of one game year: every company's
// advertising and the amount and quantity of its orders by market and product, with its totals.
// A click on a non-zero figure opens the company's orders of the year (OrderSee) through the desk.
#include <QDialog>

#include "common/ProgramContext.h"
#include "common/ui/Desk.h"
#include "rules/RuleBook.h"

class QComboBox;
class QLabel;
namespace platform {
class Grid;
}

namespace views {

class ViewOrder : public QDialog {
 public:
  ViewOrder(common::ProgramContext& ctx, const rules::RuleBook& book, common::Desk& desk, QWidget* parent = nullptr);

  void Form_Load();
  void Combo1_Click();
  void ShowYearOrders();
  void Grid1_Click(int row, int col);

  QComboBox* Combo1 = nullptr;
  platform::Grid* Grid1 = nullptr;
  QLabel* Label5 = nullptr;

 private:
  QString chosenYear() const;  // the digits of "第n年"

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  common::Desk& desk_;
};

}  // namespace views
