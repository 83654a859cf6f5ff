#pragma once
// companyinfor, the instructor's company view chooser ("模拟企业信息管理"): an item, a company or
// all of them, and for the stored statements a year; "展示" opens the chosen view through the desk
// with the company (and year) as its argument, so the program's own company, time and step never
// change. The chooser stays open for the next view.
#include <QDialog>

#include "common/ProgramContext.h"
#include "common/ui/Desk.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace views {

class companyinfor : public QDialog {
 public:
  companyinfor(common::ProgramContext& ctx, common::Desk& desk, QWidget* parent = nullptr);

  void Form_Load();
  void Combo1_Click();
  void Combo2_Click();
  void Command8_Click();
  void Command2_Click();

  QLabel* Label1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* Combo2 = nullptr;
  QLabel* Label5 = nullptr;
  QComboBox* Combo3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* S解释列表框内容 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  common::ProgramContext& ctx_;
  common::Desk& desk_;
};

}  // namespace views
