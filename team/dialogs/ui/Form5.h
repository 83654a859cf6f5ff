#pragma once
// Form5 (生产线管理): the lines of one factory at a time in ten slots, "必须处理" under each line that
// must still be handled this quarter, the state change chooser for a clicked line, and 确认, which
// marks the management done once no factory has a line left to handle.
#include <QDialog>
#include <QVector>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "rules/RuleBook.h"
#include "team/dialogs/LineManagement.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace board {
class ucProductionLine;
}

namespace team {

class Form5 : public QDialog {
  Q_OBJECT

 public:
  Form5(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  QString v当前厂房 = QStringLiteral("1");                    // the factory shown (厂房编号)
  common::ModalOpener opener = common::DefaultModalOpener();  // opens the chooser (tests replace it)

  void Form_Load();
  void Form_Activate() { LoadFactoryLines(); }
  void Combo1_Click();
  void LoadFactoryLines();
  QString LineNeedsHandlingText(int slot) const;
  void Slot_Click(int slot);  // LineClick of widget i or a click on panel i
  void Command1_Click();
  void Command2_Click() { reject(); }

  QComboBox* Combo1 = nullptr;
  common::ClickLabel* Picture1[kManagedSlots] = {};
  board::ucProductionLine* ucProductionLine1[kManagedSlots] = {};
  QLabel* Image3[kManagedSlots] = {};
  QLabel* v生产线处理标记[kManagedSlots] = {};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  QVector<ManagedLine> lines_;  // the slots drawn, their state and flag
};

}  // namespace team
