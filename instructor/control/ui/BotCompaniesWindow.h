#pragma once
// The window "人机设置" of the initialisation: the companies with their computer-run mark, toggled
// by a double-click on the mark, saved with 保存.
#include <QDialog>

#include "common/ProgramContext.h"

class QPushButton;
namespace platform {
class Grid;
}
namespace rules {
struct RuleBook;
}

namespace coach {

class BotCompaniesWindow : public QDialog {
 public:
  BotCompaniesWindow(common::ProgramContext& ctx, rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void Grid1_DblClick(int row);
  void Command1_Click();

  platform::Grid* Grid1;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  common::ProgramContext& ctx_;
  rules::RuleBook& book_;
};

}  // namespace coach
