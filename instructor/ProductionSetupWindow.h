#pragma once
// The production lines set-up: the line page sysini2_生产A ("生产线管理") shows the slots of one
// factory of the template company with their net values, saves net values and empties a factory;
// the line editor sysini2_生产B ("生产线编辑") sets one slot to a state the line graph allows after
// its present one. Every write changes that slot in every company.
#include <QDialog>
#include <QVector>

#include "common/ProgramContext.h"
#include "instructor/LineSetup.h"
#include "instructor/WindowParts.h"
#include "rules/RuleBook.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace board {
class ucProductionLine;
}

namespace instructor {


// Shows a slot or a reachable state on a line widget in the owners' order, and the product's
// label picture beside it. An empty slot shows emptyType ("待建" or "变卖") in the empty-slot colour.
void ShowLinePicture(board::ucProductionLine* widget, QLabel* productPicture, const LinePicture& line,
                     const QString& emptyType);

class sysini2_生产B : public QDialog {
 public:
  sysini2_生产B(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& slot, const QString& factory,
                QWidget* parent = nullptr);

  void Form_Load();
  void Card_Click(int k);  // LineClick of card k and the click on Image4(k)
  void Command1_Click();
  void Command2_Click() { close(); }

  const QString& currentState() const { return current_; }
  const LineChoice& choice() const { return choice_; }

  board::ucProductionLine* ucProductionLine1[6];
  QLabel* Image3[6];
  ClickLabel* Image4[6];
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  QString slot_, factory_, current_;
  LineChoice choice_;
  QVector<LinePicture> cards_;
};

class sysini2_生产A : public QDialog {
 public:
  sysini2_生产A(common::ProgramContext& ctx, const rules::RuleBook& book, ModalOpener showModal = DefaultModalOpener(),
                QWidget* parent = nullptr);

  void FillTemplateFactoryList();
  void Combo1_Click();
  void ShowTemplateLines();
  void Command3_Click();
  void Command4_Click() { close(); }
  void btnClearAll_Click();
  void Label5_Click();
  void ucProductionLine1_LineClick(int k);

  const QString& chosenFactory() const { return factory_; }

  // Opens the editor and the factory page; a test replaces it to drive them.
  ModalOpener showModal;

  QComboBox* Combo1;
  QFrame* Picture1[10];
  QLineEdit* Text2[10];
  QLabel* Image3[10];
  board::ucProductionLine* ucProductionLine1[10];
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* btnClearAll;
  ClickLabel* Label5;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  QString factory_;
};

}  // namespace instructor
