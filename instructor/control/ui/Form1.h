#pragma once
// Form1, the instructor's main window: ten function icons opening the instructor's windows through
// the desk, the game year, the year advance, the deadline countdown panel (automatic penalty mode),
// the help panel and the message panel; its one-second timer sweeps stale presence stamps of the
// team programs. Closing it ends the program.
#include <QDateTime>
#include <QWidget>
#include <functional>

#include "common/ProgramContext.h"
#include "common/ui/Desk.h"

class QLabel;
class QTimer;
namespace common {
class ClickLabel;
class ucMsg;
}  // namespace common
namespace rules {
struct RuleBook;
}

namespace coach {

class ucHelp;
class ucHelp1;

class Form1 : public QWidget {
 public:
  Form1(common::ProgramContext& ctx, rules::RuleBook& book, common::Desk& desk, QWidget* parent = nullptr);

  // The start: rule objects, the year, the caption, the panels.
  void Form_Load();
  // The year shown and CurrentYear follow the stored game year (also after a game reset).
  void Form_Activate();
  void Image1_Click(int Index);
  void Timer1_Timer();
  // The year advance of icon 9.
  void 下年启用();

  // The clocks: the database's for the presence sweep, the computer's for the backup's name.
  std::function<QDateTime()> databaseNow;
  std::function<QDateTime()> localNow = [] { return QDateTime::currentDateTime(); };

  common::ClickLabel* Image1[10];
  QLabel* Label2[10];
  QLabel* Label9;
  QLabel* v年度标签;
  coach::ucHelp1* ucHelp11;
  coach::ucHelp* ucHelp1;
  common::ucMsg* ucMsg1;
  QTimer* Timer1;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showYear(int year);
  void highlightCaption(int index);  // -1: all captions black

  common::ProgramContext& ctx_;
  rules::RuleBook& book_;
  common::Desk& desk_;
};

}  // namespace coach
