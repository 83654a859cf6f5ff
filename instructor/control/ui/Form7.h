#pragma once
// Form7 ("广告投放与报表编制情况", title "项目监控"): the monitor of every company's advertising and
// statements of the year, refreshed every second; the stop point; manual penalties when the
// deadlines are not automatic.
#include <QDialog>

#include "common/ProgramContext.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
namespace platform {
class Grid;
}
namespace rules {
struct RuleBook;
}

namespace coach {

class Form7 : public QDialog {
 public:
  Form7(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void RefreshSubmissionGrid();
  void RadioButton1_Click();
  void RadioButton2_Click();
  void Grid1_Click(int row);
  void Combo1_Click();
  void Text1_Change();
  void VistaButton2_Click();

  platform::Grid* Grid1;
  QTabWidget* SSTab1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QLabel* Label3;
  QGroupBox* Frame1;
  QLabel* Label13;
  QComboBox* Combo1;
  QLineEdit* Text1;
  QLabel* Label16;
  QPushButton* VistaButton2;
  QTimer* Timer1;

 private:
  void fillGrid();       // DbError goes to the caller
  void showStopPoint();  // DbError goes to the caller
  bool stopPointShown_ = false;

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
};

}  // namespace coach
