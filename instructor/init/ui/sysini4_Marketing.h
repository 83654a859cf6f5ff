#pragma once
// sysini4_营销, the marketing centre set-up ("营销中心设定"): which product developments, market
// developments and ISO certificates the template company has finished; a double click on a grid
// toggles the flag of its column, "确定" writes the flags to every company.
#include <QDialog>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "rules/RuleBook.h"

class QPushButton;
namespace platform {
class Grid;
}

namespace instructor {

class sysini4_营销 : public QDialog {
 public:
  sysini4_营销(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void 营销中心初始化();
  // Whether the opening read the template company; a failed read was said, and the window does not open.
  bool loaded() const { return loaded_; }
  // A double click on a grid: toggles row 1 of the grid's current column.
  void Grid_DblClick(platform::Grid* grid);
  void Command1_Click();
  void Command3_Click() { close(); }

  platform::Grid* Grid1;
  platform::Grid* Grid2;
  platform::Grid* Grid3;
  QPushButton* Command1;
  QPushButton* Command3;

 private:
  common::ProgramContext& ctx_;
  bool loaded_ = false;
};

}  // namespace instructor
