#pragma once
// The message panel ucMsg: the chat of a class, one instance (ucMsg1) on each main window. It
// stores what is typed into 记录消息 and, once started, shows the newest message of the table
// every second. It never moves itself: its host reads strHS in its own timer and slides the panel
// into view ("显示") or aside ("隐藏").
#include <QWidget>

#include "common/MessagePanel.h"
#include "common/ProgramContext.h"
#include "platform/ui/DialogMessages.h"

class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;

namespace common {

class ucMsg : public QWidget {
  Q_OBJECT

 public:
  explicit ucMsg(ProgramContext& ctx, QWidget* parent = nullptr);

  // "" until started, then "显示" (to be shown) or "隐藏" (to be hidden).
  QString strHS;

  // Starts the panel: hidden state, and the one-second poll runs.
  void 启动();
  // Records the state the panel leaves: "显示" hides it (caption "<"), any other flag shows it
  // (caption ">").
  void imgSH(const QString& flag);

  // Handlers.
  void btnHS_Click();
  void imgS_Click();
  void imgH_Click();
  void VistaButton1_Click();
  void Timer1_Timer();

  QTextEdit* txtMessage = nullptr;
  QLineEdit* txtSend = nullptr;
  QPushButton* VistaButton1 = nullptr;
  QPushButton* btnHS = nullptr;
  QToolButton* imgS = nullptr;
  QToolButton* imgH = nullptr;
  QTimer* Timer1 = nullptr;

 signals:
  // A send failed, its message shown: the host may look at why (a write refused to its program).
  void sendFailed();

 private:
  platform::Messages& messages();

  ProgramContext& ctx_;
  MessagePoll poll_;
  platform::DialogMessages dialogs_{this};  // when the context has no routine
};

}  // namespace common
