#pragma once
// NetPai ("订单竞拍"): the instructor's window that runs the order auction of a year. The year list
// resets the chosen year's auction orders; 开始竞拍 takes back an earlier auction of the year and
// starts the rounds; one one-second timer counts each round down and settles it at 0. While a run
// is going the year list is locked and 开始竞拍 disabled. A second that finds the server away shows
// no box (the message panel says it) and takes nothing from the round. The protocol itself is
// AuctionControl.
#include <QDialog>
#include <cstdint>
#include <functional>

#include "selection/AuctionControl.h"
#include "selection/SecondGuard.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
namespace platform {
class Grid;
}

namespace selection {

class NetPai : public QDialog {
 public:
  NetPai(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void Combo1_Click();
  void Command1_Click();
  void Timer1_Timer();
  void 表格初始化();
  void 数据装载();

  QComboBox* Combo1;
  QPushButton* Command1;
  QLabel* Label7;
  platform::Grid* Grid1;
  QTimer* Timer1;

  // The steady clock in milliseconds the rounds are timed by (tests set their own).
  std::function<int64_t()> Clock;
  const AuctionControl& control() const { return control_; }

 private:
  void showRunning();
  // The year's auction orders into the grid; raises common::DbError.
  void loadOrders();

  common::ProgramContext& ctx_;
  AuctionControl control_;
  SecondGuard guard_;
  bool gridBehind_ = false;  // a new round's orders are not in the grid yet
};

}  // namespace selection
