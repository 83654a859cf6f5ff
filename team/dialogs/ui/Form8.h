#pragma once
// Form8 (选择生产线变更情况): the moves one production line may make, as up to six cards; the chosen
// card goes to the engine's line operation.
#include <QDialog>
#include <QVector>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "team/dialogs/LineManagement.h"

class QLabel;
class QPushButton;
namespace board {
class ucProductionLine;
}
namespace common {
class ClickLabel;
}

namespace team {

class Form8 : public QDialog {
  Q_OBJECT

 public:
  Form8(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  QString v当前厂房;    // the line's factory number
  QString v生产线编号;  // the clicked slot, from 0

  void Form_Load();
  void Card_Click(int i);  // LineClick of widget i or a click on frame i
  void Command1_Click();
  void Command2_Click() { reject(); }

  common::ClickLabel* Image4[kSuccessorCards] = {};  // card frames
  board::ucProductionLine* ucProductionLine1[kSuccessorCards] = {};
  QLabel* Image3[kSuccessorCards] = {};  // product pictures
  QLabel* v错误提示 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  QVector<SuccessorCard> cards_;
  SuccessorCard chosen_;
};

}  // namespace team
