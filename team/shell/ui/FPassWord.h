#pragma once
// The team's password window "密码修改": the old password, the new one twice; "确认" changes the
// logged-in company's password (TeamPassword), "取消" closes without change.
#include <QDialog>

#include "common/ProgramContext.h"

class QLineEdit;
class QPushButton;

namespace team {

class FPassWord : public QDialog {
  Q_OBJECT

 public:
  explicit FPassWord(common::ProgramContext& ctx, QWidget* parent = nullptr);

  void Command1_Click();
  void Command2_Click();

  QLineEdit* Text3 = nullptr;  // the old password
  QLineEdit* Text1 = nullptr;  // the new password
  QLineEdit* Text2 = nullptr;  // the new password again
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  common::ProgramContext& ctx_;
};

}  // namespace team
