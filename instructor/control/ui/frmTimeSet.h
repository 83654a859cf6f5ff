#pragma once
// frmTimeSet ("扣分时间设置"): the minutes of the four deadline items in a grid; 保存 stores them
// when every value is a whole number of minutes of at least one.
#include <QDialog>

#include "common/ProgramContext.h"

class QPushButton;
namespace platform {
class Grid;
}

namespace coach {

class frmTimeSet : public QDialog {
 public:
  explicit frmTimeSet(common::ProgramContext& ctx, QWidget* parent = nullptr);

  void Form_Load();
  void btnSave_Click();

  platform::Grid* Gridrj;
  QPushButton* btnSave;

 private:
  common::ProgramContext& ctx_;
};

}  // namespace coach
