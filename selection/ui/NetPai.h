#pragma once
// NetPai ("订单竞拍"): the instructor's window that runs the order auction of a year. The year list
// resets the chosen year's auction orders; 开始竞拍 takes back an earlier auction of the year and
// starts the rounds; one one-second timer counts each round down and settles it at 0. While a run
// is going the year list is locked and 开始竞拍 disabled. A second that finds the server away shows
// no box (the message panel says it) and takes nothing from the round. The grid shows the orders as
// the step that changed them read them: a round change needs no read of its own. The protocol
// itself is AuctionControl.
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
  // The year's auction orders, as the last step read them, into the grid.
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
  // A run going, or a start not yet found out: the seconds run and the year list is locked.
  bool busy() const { return control_.running() || control_.startUnsure(); }
  // The opening's read: the settings and the chosen year's reset and orders, in one guarded step
  // (one box when it fails). False when it failed: the window then reads again before it acts.
  bool readOpening();

  common::ProgramContext& ctx_;
  AuctionControl control_;
  SecondGuard guard_;
};

}  // namespace selection
