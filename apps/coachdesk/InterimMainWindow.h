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

  // Opens a window that concerns no single company.
  using OpenWindow = std::function<void()>;

  InterimMainWindow(common::ProgramContext& ctx, OpenForCompany reportAuto = {}, OpenForCompany reportFirst = {},
                    OpenWindow gameInit = {}, QWidget* parent = nullptr);

  void CommandAuto_Click();
  void CommandFirst_Click();
  void CommandInit_Click();

 private:
  common::ProgramContext& ctx_;
  OpenForCompany reportAuto_, reportFirst_;
  OpenWindow gameInit_;
  QComboBox* Combo1;
  QPushButton* CommandAuto;
  QPushButton* CommandFirst;
  QPushButton* CommandInit;
};

}  // namespace coach
