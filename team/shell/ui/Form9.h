#pragma once
// The rollback window "业务回退": the company goes back to the state it had before one of this
// year's steps (engine/Rollback.h does the work). Opened modal; the office refreshes itself for the
// restored step when it closes.
#include <QDialog>

#include "common/ProgramContext.h"
#include "engine/Engine.h"
#include "rules/RuleBook.h"

class QComboBox;
class QPushButton;

namespace team {

class Form9 : public QDialog {
  Q_OBJECT

 public:
  Form9(common::ProgramContext& ctx, const rules::RuleBook& rules, QWidget* parent = nullptr);

  void Form_Load();
  void ListYearSnapshots();
  void Command1_Click();
  void Command2_Click();

  QComboBox* Combo1 = nullptr;  // 可回退业务
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  common::ProgramContext& ctx_;
  engine::Engine engine_;
};

}  // namespace team
