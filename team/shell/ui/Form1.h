#pragma once
// The company's office: departments, clock, task board, cash, the secretary who advances the step,
// the navigation bar and the extension panel, the countdown and the pause lock. Everything it shows
// is read through the folder's core (OfficeState, OfficeTimer); windows open through the Desk.
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/ProgramContext.h"
#include "common/ui/Desk.h"
#include "engine/Engine.h"
#include "rules/RuleBook.h"
#include "team/shell/IconFees.h"
#include "team/shell/OfficeTimer.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace common {
class ClickLabel;
class ucMsg;
}  // namespace common
namespace platform {
class Grid;
}

namespace team {

class ucHelp1;

class Form1 : public QWidget {
  Q_OBJECT

 public:
  // The office of ctx.CurrentCompany, the company logged in.
  Form1(common::ProgramContext& ctx, rules::RuleBook& rules, common::Desk& desk, QWidget* parent = nullptr);
  ~Form1() override;

  // The monotonic clock of the timer, in milliseconds (tests drive it).
  std::function<int64_t()> clock;
  // Ends the program (the closing, "退出比赛").
  std::function<void()> endProgram;
  // Shows the login again once another login took the company over; unset, the program ends.
  std::function<void()> backToLogin;

  // Loading: the rule objects, the caption, the message panel and the first tick.
  void Form_Load();
  void Form_Activate();
  // The company is another login's now: its windows close, the program says so (unless a refused
  // write has said it) and goes back to the login; the stamp is left to its new holder.
  void LeaveTakenOverCompany();
  // After an action: a write refused because another login holds the company sends the office
  // back to the login as a tick that finds it taken over does. True when it did.
  bool LeaveAfterRefusedWrite();
  void 整个界面初始化();
  void ApplyBoardSettings(const BoardSettings& settings);
  void ApplyFeatureVisibility(bool statementsSubmitted);
  void ShowCurrentDepartment();
  void ShowClock();
  void ShowTaskStrip();
  void HideManagerBubbles();
  void ShowManagerBubble(const QString& department, const QString& text);

  // Handlers.
  void Timer1_Timer();
  void DepartmentArea_Click(const QString& department);
  void Label1_Click();
  void V总经理秘书同意_Click();
  void V总经理秘书暂缓_Click();
  void Nav_Click(const QString& icon);
  void Nav_MouseMove(const QString& icon);
  void Nav系统扩展_Click();
  void GD_Click(int index);
  void Image7_Click();
  void Image7_MouseMove();
  void Label20_Click(int index);
  void ucHelp11_HelpClick();
  void ucHelp11_OrderMeetingClick();

  // What tests read.
  QString departmentShown() const { return department_; }
  const OfficeTimer& officeTimer() const { return timer_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openWindow(const QString& form, const QString& argument = QString());
  void showPosition();
  void openBoard();
  // The window of a charged icon whose charge is paid.
  void openCharged(ChargedIcon icon);
  // Quietly finds out a click's charge whose commit was cut off in its answer, once the server
  // answers, and opens its window when it was booked.
  void openPaidCharge();
  void placeSecretary(bool shown);
  QWidget* navIcon(const QString& name) const;

  common::ProgramContext& ctx_;
  rules::RuleBook& rules_;
  common::Desk& desk_;
  engine::Engine engine_;
  IconCharges charges_{engine_};
  OfficeTimer timer_;
  QString department_;
  bool ending_ = false;
  // The office shows the position the company stands at. False after a step change whose new
  // position could not be shown (the server went away in it): the office reads and shows it once
  // the server answers, before the secretary moves the company on.
  bool positionShown_ = true;
  QString tickFailureLogged_;  // the office timer's failure logged last, until a tick succeeds

  common::ClickLabel* Image7;
  QLabel* Label3;
  QLabel* v时钟;
  QLabel* v时钟年度;
  platform::Grid* taskGrid1;
  QLabel* Label2;
  QLabel* v任务板季度;
  QLabel* v现金显示框;
  QVector<common::ClickLabel*> areas_;  // v财务蒙板, v采购蒙板, v销售蒙板, v生产蒙板
  QVector<QLabel*> bubblePictures_;     // v财务对话框 ...
  QVector<QLabel*> bubbleTexts_;        // v财务发言 ...
  common::ClickLabel* Label1;
  QLabel* v总经理秘书1;
  QPushButton* V总经理秘书同意;
  QPushButton* V总经理秘书暂缓;
  QVector<QLabel*> navMarkers_;            // v导航定位框(0..6)
  QVector<common::ClickLabel*> navIcons_;  // the six switchable icons and the password icon
  common::ClickLabel* Nav系统扩展;
  QGroupBox* nav导航框架;
  QLabel* v导航框架_解释;
  QLabel* v收费标签;
  QGroupBox* Frame4;
  QVector<common::ClickLabel*> gdIcons_;
  QVector<QLabel*> greyOverlays_;  // 灰度(0..15)
  QGroupBox* Frame1;
  QLabel* Label6;
  QLabel* Label7;
  ucHelp1* ucHelp11;
  common::ucMsg* ucMsg1;
  QTimer* Timer1;
};

}  // namespace team
