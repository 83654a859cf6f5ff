/*
 * Builds the lavender message panel: a read-only history, a send line with its button, and a fold
 * button with two arrow buttons, which only set strHS and the fold caption. 启动 sets the
 * to-be-hidden state and starts the one-second timer. Each tick asks poll_ for new lines, appends
 * them as plain text and, when any arrived, sets strHS to 显示 for the host. Sending goes through
 * SendPanelMessage; a database error is shown and reported through sendFailed.
 */
#include "common/ui/ucMsg.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "platform/ui/Twips.h"

namespace common {
namespace {

// One pixel narrower than its 4575 twips, so that the panel unfolded at its hosts' places ends at
// their right edges rather than one pixel beyond; the parts keep a margin inside it.
constexpr int kWidth = platform::TwipsToPixels(4575) - 1, kHeight = platform::TwipsToPixels(1500);
// The send line runs from x 10 to kRight − 55 and the send button takes the last 52 pixels,
// leaving a 3-pixel gap between them.
constexpr int kRight = kWidth - 4;  // where the text boxes and the button end
const QString kShown = QStringLiteral("显示");
const QString kHidden = QStringLiteral("隐藏");

}  // namespace

ucMsg::ucMsg(ProgramContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("ucMsg1"));
  setFixedSize(kWidth, kHeight);
  // Without autoFillBackground the palette's Window colour would not be painted.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
  setPalette(palette);

  txtMessage = new QTextEdit(this);
  txtMessage->setObjectName(QStringLiteral("txtMessage"));
  txtMessage->setGeometry(10, 0, kRight - 10, 73);
  txtMessage->setReadOnly(true);
  // Plain text only, matching the plain inserts of Timer1_Timer.
  txtMessage->setAcceptRichText(false);

  txtSend = new QLineEdit(this);
  txtSend->setObjectName(QStringLiteral("txtSend"));
  txtSend->setGeometry(10, 76, kRight - 65, 22);

  VistaButton1 = new QPushButton(QStringLiteral("发送"), this);
  VistaButton1->setObjectName(QStringLiteral("VistaButton1"));
  VistaButton1->setGeometry(kRight - 52, 76, 52, 22);

  btnHS = new QPushButton(QStringLiteral(">"), this);
  btnHS->setObjectName(QStringLiteral("btnHS"));
  btnHS->setGeometry(0, 2, 9, 96);  // 135 x 1440 twips

  // The arrow buttons lie over the top and bottom ends of btnHS (y 2 and y 89); as later siblings
  // they stack above it.
  imgS = new QToolButton(this);
  imgS->setObjectName(QStringLiteral("imgS"));
  imgS->setArrowType(Qt::LeftArrow);
  imgS->setAutoRaise(true);
  imgS->setGeometry(0, 2, 9, 9);
  imgH = new QToolButton(this);
  imgH->setObjectName(QStringLiteral("imgH"));
  imgH->setArrowType(Qt::RightArrow);
  imgH->setAutoRaise(true);
  imgH->setGeometry(0, 89, 9, 9);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);

  connect(btnHS, &QPushButton::clicked, this, [this] { btnHS_Click(); });
  connect(imgS, &QToolButton::clicked, this, [this] { imgS_Click(); });
  connect(imgH, &QToolButton::clicked, this, [this] { imgH_Click(); });
  connect(VistaButton1, &QPushButton::clicked, this, [this] { VistaButton1_Click(); });
  // Return in the send line sends just as the button does.
  connect(txtSend, &QLineEdit::returnPressed, this, [this] { VistaButton1_Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// Uses the widget's own message boxes when the context has no routine.
platform::Messages& ucMsg::messages() { return ctx_.messages ? *ctx_.messages : dialogs_; }

void ucMsg::启动() {
  // The flag 显示 leaves strHS at 隐藏 and the caption at "<".
  imgSH(kShown);
  Timer1->start();
}

// The flag names the state being left. 显示 gives caption "<" and strHS 隐藏; any other flag, ""
// included, gives caption ">" and strHS 显示.
void ucMsg::imgSH(const QString& flag) {
  if (flag == kShown) {
    btnHS->setText(QStringLiteral("<"));
    strHS = kHidden;
  } else {
    btnHS->setText(QStringLiteral(">"));
    strHS = kShown;
  }
}

// Toggles by the caption: ">" turns into "<" with 隐藏, and "<" turns back into ">" with 显示.
void ucMsg::btnHS_Click() { imgSH(btnHS->text() == QStringLiteral(">") ? kShown : kHidden); }
// imgH asks for hiding, imgS for showing.
void ucMsg::imgH_Click() { imgSH(kShown); }
void ucMsg::imgS_Click() { imgSH(kHidden); }

void ucMsg::VistaButton1_Click() {
  try {
    // The line is cleared only when SendPanelMessage answers true, so a refused text stays in the
    // box for editing.
    if (SendPanelMessage(ctx_, messages(), txtSend->text())) txtSend->clear();
  } catch (const DbError& e) {
    messages().show(e.message(), platform::Icon::Exclamation);
    // After a database error the text stays in the box and the host is told through sendFailed.
    emit sendFailed();
  }
}

void ucMsg::Timer1_Timer() {
  const QStringList lines = poll_.tick(ctx_);
  // A tick with nothing new leaves both the history and strHS untouched.
  if (lines.isEmpty()) return;
  QTextCursor cursor(txtMessage->document());
  cursor.movePosition(QTextCursor::End);
  for (const QString& line : lines)
    cursor.insertText(QStringLiteral("\n") + line);  // plain text: a message is never read as markup
  // New lines set strHS to 显示, so the host slides the panel into view.
  imgSH(kHidden);
  // Scrolls to the bottom so the newest line is visible.
  txtMessage->verticalScrollBar()->setValue(txtMessage->verticalScrollBar()->maximum());
}

}  // namespace common
