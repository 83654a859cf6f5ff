#pragma once
// analyze1, "Talvor数据分析系统": the analysis chooser (both programs). The user picks one of six
// analyses and, where it needs one, a market or a company; 展示 opens the analysis window or the
// DuPont window, or refuses while the statements the analysis needs are missing.
#include <QDialog>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "platform/ui/DialogMessages.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace scoring {

class analyze1 : public QDialog {
  Q_OBJECT

 public:
  explicit analyze1(common::ProgramContext& ctx, QWidget* parent = nullptr);

  void Combo1_Click();
  void Command8_Click();  // 展示
  void Command2_Click();  // 取消

  QComboBox* Combo1 = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command2 = nullptr;

  // The analysis windows place themselves: a plain modal show.
  common::ModalOpener openModal = [](QDialog* window) { window->exec(); };

 private:
  platform::Messages& messages();
  QString listText() const;

  common::ProgramContext& ctx_;
  platform::DialogMessages dialogs_{this};  // when the context has no routine
};

}  // namespace scoring
