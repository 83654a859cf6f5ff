#pragma once
// frmSetYW ("一键托管设置"): the hosting plan (minutes per scheduled item, year-end or full mode),
// the timetable of every year computed from one base time, and the switch; 确定 saves them.
#include <QDialog>

#include "common/ProgramContext.h"
#include "instructor/control/HostingSchedule.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace platform {
class Grid;
}

namespace coach {

class frmSetYW : public QDialog {
 public:
  explicit frmSetYW(common::ProgramContext& ctx, QWidget* parent = nullptr);

  void Form_Load();
  void Check1_Click();
  void Check2_Click();
  void Check3_Click();
  void Command1_Click();
  void Command2_Click() { reject(); }
  void Command3_Click();
  void Command5_Click();
  void SSTab1_Click(int tab);

  QTabWidget* SSTab1;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QLineEdit* Text1;
  platform::Grid* Grid1;
  platform::Grid* Grid2;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command5;

 private:
  void showPlan(const QVector<instructor::PlanRow>& plan);
  void showTimetable(const QVector<instructor::TimetableRow>& rows);
  void showHosting(bool on);
  instructor::HostingForm formFromGrids() const;
  void recompute(bool defaults);

  common::ProgramContext& ctx_;
  QVector<instructor::TimetableRow> timetable_;
};

}  // namespace coach
