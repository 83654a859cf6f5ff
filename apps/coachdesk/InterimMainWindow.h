#pragma once
// The instructor's window after the login, until the real main window exists: it says which
// functions the program offers so far and opens the automatic and the opening statements of a
// chosen company once those windows are provided.
#include <QWidget>
#include <functional>

#include "common/ProgramContext.h"

class QComboBox;
class QPushButton;

namespace coach {

class InterimMainWindow : public QWidget {
  Q_OBJECT

 public:
  // Opens a statement window for a company code; empty while the window does not exist yet.
  using OpenForCompany = std::function<void(const QString& company)>;

  InterimMainWindow(common::ProgramContext& ctx, OpenForCompany reportAuto = {}, OpenForCompany reportFirst = {},
                    QWidget* parent = nullptr);

  void CommandAuto_Click();
  void CommandFirst_Click();

 private:
  common::ProgramContext& ctx_;
  OpenForCompany reportAuto_, reportFirst_;
  QComboBox* Combo1;
  QPushButton* CommandAuto;
  QPushButton* CommandFirst;
};

}  // namespace coach
