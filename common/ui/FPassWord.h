#pragma once
// The instructor's password window: the old password, the new one twice; "确定" changes the
// password of the row "S1", "取消" closes without change. Its boxes carry the caption "Raro系统".
#include <QDialog>

#include "common/ProgramContext.h"
#include "platform/ui/DialogMessages.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {

class FPassWord : public QDialog {
  Q_OBJECT

 public:
  explicit FPassWord(ProgramContext& ctx, QWidget* parent = nullptr);

  void Command1_Click();
  void Command2_Click();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Text1 = nullptr;  // old password
  QLineEdit* Text2 = nullptr;  // new password
  QLineEdit* Text3 = nullptr;  // new password again
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  platform::Messages& messages();

  ProgramContext& ctx_;
  platform::DialogMessages dialogs_{this};  // when the context has no routine
};

}  // namespace common
