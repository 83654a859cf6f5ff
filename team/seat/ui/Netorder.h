#pragma once
// Netorder ("网络竞单学生端"), the company's seat in the networked order selection: once a second it
// shows the pool, the release being dealt and its free orders (cards, or a grid with more than 16
// companies) and the orders the company holds; in the company's own turn "选取此单" takes the chosen
// order and "放弃选单" gives up the company's remaining picks of the release.
#include <QDialog>
#include <memory>

#include "engine/Engine.h"
#include "selection/Seat.h"
#include "selection/SecondGuard.h"
#include "selection/ui/StatusLine.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
namespace board {
class UserControl1;
}
namespace platform {
class Grid;
}
namespace selection {
class OrderArea;
}

namespace team {

class Netorder : public QDialog {
 public:
  Netorder(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);
  ~Netorder() override;

  void Form_Load();
  void Timer1_Timer();
  void OptionClick(selection::SortChoice choice);  // Option1_Click .. Option4_Click
  void Command2_Click();                           // 选取此单
  void Command1_Click();                           // 放弃选单
  void InitPoolGrid();
  void InitProductTotalsGrid();
  void 已选取订单初始化();
  void LoadOwnOrders();

  QLabel* Label14;  // status line
  QLabel* Label7;   // year
  QLabel* Label12;  // market
  QLabel* Label9;   // product
  QLabel* Label13;  // company
  platform::Grid* Grid1;
  platform::Grid* Grid2;
  platform::Grid* Grid3;
  board::UserControl1* selectorder;
  QPushButton* Command2;
  QPushButton* Command1;
  QRadioButton* Option[4];
  selection::OrderArea* Frame1;
  QTimer* Timer1;

  selection::SelectionSeat& seat() { return *seat_; }

 private:
  void showView(const selection::SeatView& view);
  void choose(const selection::OrderCard& card);
  void chooseNothing();
  void setButtons(bool on);

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  engine::Engine engine_;
  std::unique_ptr<selection::SelectionSeat> seat_;
  selection::SecondGuard guard_;
  std::unique_ptr<selection::StatusLine> status_;  // Label14
  selection::OrderCard chosen_;
};

}  // namespace team
