#pragma once
// sysini1_财务, the finance centre set-up ("财务中心设定"): the template company's cash, loans,
// receivables and payables, saved to every company; its second tab opens the opening balance sheet.
#include <QDialog>
#include <functional>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "common/ui/Desk.h"
#include "rules/RuleBook.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
namespace platform {
class Grid;
}

namespace instructor {

class sysini1_财务 : public QDialog {
 public:
  // The opening balance sheet (ReportFirst) opens through the desk.
  sysini1_财务(common::ProgramContext& ctx, common::Desk& desk, QWidget* parent = nullptr);

  void Form_Load();
  // Whether the opening read the template company; a failed read was said, and the window does not open.
  bool loaded() const { return loaded_; }
  void Command1_Click();
  void Command3_Click() { close(); }
  void Command4_Click();
  void Command5_Click() { close(); }
  void SSTab1_Click();

  QTabWidget* SSTab1;
  QLineEdit* Text1;
  platform::Grid* Grid1;
  platform::Grid* Grid2;
  platform::Grid* Grid3;
  platform::Grid* Grid4;
  platform::Grid* Grid5;
  QPushButton* Command1;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;

 private:
  common::ProgramContext& ctx_;
  common::Desk& desk_;
  bool loaded_ = false;
};

}  // namespace instructor
