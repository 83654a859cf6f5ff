#pragma once
// The instructor's login window: server, database password, restore and removal of the game
// database, and the login with the instructor's password. The work is done by the routines of
// Login.h; the window passes its controls' texts.
#include <QWidget>
#include <functional>

#include "apps/coachdesk/Login.h"
#include "common/ProgramContext.h"
#include "platform/ui/FileChooser.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace coach {

class T1login : public QWidget {
  Q_OBJECT

 public:
  T1login(common::ProgramContext& ctx, platform::FileChooser& files, QWidget* parent = nullptr);

  // Runs once the shared connection is open: the computer-opponent plan and the main window.
  AfterLogin afterLogin;
  // Ends the program (取消, a missing settings file, a shared connection that cannot be opened).
  std::function<void(int exitCode)> endProgram;

  // Loading: version label, place, settings, server list. False when the program is to end.
  bool Form_Load();

  void Combo2_LostFocus();
  void Label5_Click();
  void Text1_KeyPress(int keyAscii);
  void VistaButton1_Click();
  void VistaButton2_Click();
  void Command3_Click();
  void Command4_Click();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  common::ProgramContext& ctx_;
  platform::FileChooser& files_;
  QLabel* Label4;
  QLabel* LabelVersion;
  QLabel* Label1;
  QPushButton* Command3;
  QPushButton* Command4;
  QLabel* Label3;
  QComboBox* Combo2;
  QLabel* Label5;
  QLabel* Label2;
  QLineEdit* Text1;
  QPushButton* VistaButton1;
  QPushButton* VistaButton2;
};

}  // namespace coach
