#pragma once
// The instructor's window after the login, until the real main window exists: it says which
// functions the program offers so far and opens, through the program's desk, the game
// initialisation and the automatic and the opening statements of a chosen company.
#include <QWidget>

#include "common/ProgramContext.h"
#include "common/ui/Desk.h"

class QComboBox;
class QPushButton;

namespace coach {

class InterimMainWindow : public QWidget {
  Q_OBJECT

 public:
  InterimMainWindow(common::ProgramContext& ctx, common::Desk& desk, QWidget* parent = nullptr);

  void CommandAuto_Click();
  void CommandFirst_Click();
  void CommandInit_Click();

 private:
  common::ProgramContext& ctx_;
  common::Desk& desk_;
  QComboBox* Combo1;
  QPushButton* CommandAuto;
  QPushButton* CommandFirst;
  QPushButton* CommandInit;
};

}  // namespace coach
