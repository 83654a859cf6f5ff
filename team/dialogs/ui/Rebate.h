#pragma once
// Rebate ("应收账款贴现"): the company's receivables; a click on a line offers its amounts, the
// chosen amount is previewed (term, cash, interest, remainder) and 贴现 discounts it. After the
// year's statements are submitted the window only shows.
#include <QDialog>

#include "engine/Engine.h"
#include "team/dialogs/ReceivableDiscount.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace platform {
class Grid;
}

namespace team {

class Rebate : public QDialog {
 public:
  Rebate(engine::Engine& e, QWidget* parent = nullptr);

  void Form_Load();
  void LoadReceivables();
  void Grid3_Click(int row);
  void Combo1_Click();
  void Command1_Click();
  void Command2_Click() { reject(); }

  platform::Grid* Grid3;
  QComboBox* Combo1;
  QTabWidget* SSTab1;
  QLineEdit* Text6;  // term
  QLineEdit* Text2;  // cash received
  QLineEdit* Text3;  // interest
  QLineEdit* Text4;  // remaining receivable
  QLabel* Label5;
  QLabel* Label10;
  QLabel* Label6_0;
  QLabel* Label6_2;
  QLabel* Label6_3;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  // The line of the grid row (nullptr for the header and rows without a line).
  const ReceivableLine* lineOf(int row) const;

  engine::Engine& e_;
  RebateForm form_;
};

}  // namespace team
