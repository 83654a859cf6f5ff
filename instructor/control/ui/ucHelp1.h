#pragma once
// ucHelp1, the deadline countdown panel of the main window (its instance there is ucHelp11): the
// running item and its remaining time, with 设置 (the minutes of the items), 暂停/继续 and 开始/停止.
// The panel only shows the countdown of instructor/control/DeadlineCountdown.h and drives it from
// its one-second timer.
#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/ui/Controls.h"
#include "instructor/control/DeadlineCountdown.h"

class QLabel;
class QPushButton;
class QTimer;
namespace rules {
struct RuleBook;
}

namespace coach {

class ucHelp1 : public QWidget {
 public:
  ucHelp1(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);
  ~ucHelp1() override;

  void 启动();
  void 停止();
  void VistaButton1_Click();  // 开始 / 停止
  void VistaButton2_Click();  // 设置
  void VistaButton3_Click();  // 暂停 / 继续
  void Timer1_Timer();

  instructor::DeadlineCountdown& countdown() { return *countdown_; }

  std::function<QDate()> today = [] { return QDate::currentDate(); };  // the date the row carries
  common::ModalOpener showModal = common::DefaultModalOpener();        // opens frmTimeSet

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label5;
  QLabel* Label7;
  QPushButton* VistaButton1;
  QPushButton* VistaButton2;
  QPushButton* VistaButton3;
  QTimer* Timer1;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showState();

  common::ProgramContext& ctx_;
  std::unique_ptr<instructor::DeadlineCountdown> countdown_;
};

}  // namespace coach
