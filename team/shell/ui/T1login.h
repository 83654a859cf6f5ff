#pragma once
// The team's login window: server, company code and password. The work is done by TeamLogin; the
// window passes its controls' texts.
#include <QWidget>
#include <functional>

#include "common/ProgramContext.h"
#include "team/shell/TeamLogin.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace team {

class T1login : public QWidget {
  Q_OBJECT

 public:
  explicit T1login(common::ProgramContext& ctx, QWidget* parent = nullptr);

  // Runs once the shared connection is open, before the login's record: loads the rule objects.
  RuleLoader loadRules;
  // Runs once the login has written everything: the office window.
  AfterLogin afterLogin;
  // Ends the program (取消, a missing settings file, a shared connection that cannot be opened).
  std::function<void(int exitCode)> endProgram;

  // Loading: place, settings, server list. False when the program is to end.
  bool Form_Load();

  void Combo2_LostFocus();
  void Label5_Click();  // 数据库密码: the password of the database user, saved in the settings file
  void txtUser_KeyPress(int keyAscii);
  void Text1_KeyPress(int keyAscii);
  void VistaButton1_Click();
  void VistaButton2_Click();

  QComboBox* Combo2;
  QLineEdit* txtUser;
  QLineEdit* Text1;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  common::ProgramContext& ctx_;
  QLabel* Label4;
  QLabel* Label5;
  QPushButton* VistaButton1;
  QPushButton* VistaButton2;
};

}  // namespace team
