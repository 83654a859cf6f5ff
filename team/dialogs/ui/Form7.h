#pragma once
// Form7 ("新广告投入"): the team's advertising of the year, a grid of markets by products. 提交
// checks the amounts and submits them (again, while re-submission is allowed and the orders are not
// released), then opens the company's seat in the order selection; 取消 closes.
#include <QDialog>

#include "engine/Engine.h"
#include "team/dialogs/AdvertisingSubmission.h"

class QLabel;
class QPushButton;
class QTabWidget;
namespace common {
class Desk;
}
namespace platform {
class Grid;
}

namespace team {

class Form7 : public QDialog {
 public:
  Form7(engine::Engine& e, common::Desk& desk, QWidget* parent = nullptr);

  void Form_Load();
  void Command1_Click();
  void Command2_Click() { reject(); }

  QLabel* Label3;   // year
  QLabel* Label4;   // company
  QLabel* Label10;  // state message
  QTabWidget* SSTab1;
  platform::Grid* Grid1;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  void InitAdGrid();
  AdCells typedCells() const;

  engine::Engine& e_;
  common::Desk& desk_;
  AdvertisingForm form_;
};

}  // namespace team
