#pragma once
// The production lines set-up page sysini2_生产A ("生产线管理"): shows the slots of one factory of the
// template company with their net values, saves net values and empties a factory; a click on a slot
// opens the line editor (sysini2_生产B), the factory label the factory page (sysini2_生产C).
#include <QDialog>
#include <QVector>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "instructor/init/LineSetup.h"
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

class sysini2_生产A : public QDialog {
 public:
  sysini2_生产A(common::ProgramContext& ctx, const rules::RuleBook& book,
                common::ModalOpener showModal = common::DefaultModalOpener(), QWidget* parent = nullptr);

  void FillTemplateFactoryList();
  void Combo1_Click();
  void ShowTemplateLines();
  void Command3_Click();
  void Command4_Click() { close(); }
  void btnClearAll_Click();
  void Label5_Click();
  void ucProductionLine1_LineClick(int k);

  const QString& chosenFactory() const { return factory_; }
  // Whether the opening read the template company; a failed read was said, and the window does not open.
  bool loaded() const { return loaded_; }

  // Opens the editor and the factory page; a test replaces it to drive them.
  common::ModalOpener showModal;

  QComboBox* Combo1;
  QFrame* Picture1[10];
  QLineEdit* Text2[10];
  QLabel* Image3[10];
  board::ucProductionLine* ucProductionLine1[10];
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* btnClearAll;
  common::ClickLabel* Label5;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  common::ProgramContext& ctx_;
  // Reads the factory's slots, then shows them as the chosen factory's: a failed read changes nothing.
  void showLines(const QString& factory);

  const rules::RuleBook& book_;
  QString factory_;
  bool loaded_ = false;
};

}  // namespace instructor
