#pragma once
// sysini3_物流, the logistics centre set-up ("物流中心初始化"): the template company's raw-material
// and finished-goods stocks and its raw-material orders due in quarters 1 and 2, saved to every
// company. Columns of materials and products the rule level disables are hidden (and saved as
// they are).
#include <QDialog>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "rules/RuleBook.h"

class QPushButton;
namespace platform {
class Grid;
}

namespace instructor {

class sysini3_物流 : public QDialog {
 public:
  sysini3_物流(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void 物流中心初始化();
  // Whether the opening read the template company; a failed read was said, and the window does not open.
  bool loaded() const { return loaded_; }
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
