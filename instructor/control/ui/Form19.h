#pragma once
// Form19 ("公司权益"): the instructor's corrections of every company in one grid: bankruptcy and
// disqualification marks and the year's advertising (double-click toggles "是"), an equity increase
// and a new password (typed); 确定 applies what was changed, 取消 closes without writing.
#include <QDialog>

#include "common/ProgramContext.h"
#include "instructor/control/Corrections.h"

class QLabel;
class QPushButton;
namespace platform {
class Grid;
}
namespace rules {
struct RuleBook;
}

namespace coach {

class Form19 : public QDialog {
 public:
  Form19(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load() { 数据展示(); }
  void 数据展示();
  void Grid1_DblClick();
  void Command3_Click();
  void Command4_Click() { reject(); }

  platform::Grid* Grid1;
  QPushButton* Command3;
  QPushButton* Command4;
  QLabel* Label8;
  QLabel* Label1;

 private:
  instructor::CorrectionsForm edited() const;

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  instructor::CorrectionsForm loaded_;
};

}  // namespace coach
