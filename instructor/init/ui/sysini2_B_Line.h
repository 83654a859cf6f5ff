#pragma once
// The line editor sysini2_生产B ("生产线编辑"): sets one slot of the template factory to a state the
// line graph allows after its present one. Every write changes that slot in every company.
#include <QDialog>
#include <QVector>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "instructor/init/LineSetup.h"
#include "rules/RuleBook.h"

class QLabel;
class QPushButton;
namespace board {
class ucProductionLine;
}

namespace instructor {

class sysini2_生产B : public QDialog {
 public:
  sysini2_生产B(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& slot, const QString& factory,
                QWidget* parent = nullptr);

  void Form_Load();
  // Whether the opening read the slot and its successors; a failed read was said, and the window does not open.
  bool loaded() const { return loaded_; }
  void Card_Click(int k);  // LineClick of card k and the click on Image4(k)
  void Command1_Click();
  void Command2_Click() { close(); }

  const QString& currentState() const { return current_; }
  const LineChoice& choice() const { return choice_; }

  board::ucProductionLine* ucProductionLine1[6];
  QLabel* Image3[6];
  common::ClickLabel* Image4[6];
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  QString slot_, factory_, current_;
  LineChoice choice_;
  QVector<LinePicture> cards_;
  bool loaded_ = false;
};

}  // namespace instructor
