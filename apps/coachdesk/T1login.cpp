/*
 * Builds the fixed-size login dialog with controls placed in twips, and sends each action to the
 * routines of Login.h with Combo2's text as the server and Text1's as the password. Form_Load must
 * run before the dialog is shown: it fills the server list and may end the program. Every database
 * action first rereads the database password and does nothing when that fails. The endProgram and
 * afterLogin members are hooks the caller can replace.
 */
#include "apps/coachdesk/T1login.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "common/ui/CharacterLimit.h"
#include "common/ui/Controls.h"
#include "common/ui/DatabasePasswordLink.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

namespace coach {

using platform::PlaceTwips;

T1login::T1login(common::ProgramContext& ctx, platform::FileChooser& files, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(ctx), files_(files) {
  setObjectName(QStringLiteral("T1login"));
  setWindowTitle(QStringLiteral("教师端"));
  setFixedSize(platform::TwipsSize(6930, 4575));
  // QCoreApplication::exit does nothing before the event loop runs. For that reason Form_Load also
  // returns false, so that main can stop itself.
  endProgram = [](int exitCode) { QCoreApplication::exit(exitCode); };

  Label4 = common::Named(new QLabel(QStringLiteral("Orvanta"), this), "Label4");
  Label4->setFont(platform::SongTi(18, true));
  PlaceTwips(Label4, 1800, 480);

  // Placed in Form_Load once its text has been set.
  LabelVersion = common::Named(new QLabel(this), "LabelVersion");
  LabelVersion->setFont(platform::SongTi(12, true));
  LabelVersion->setStyleSheet(QStringLiteral("color: red;"));

  Label1 = common::Named(new QLabel(QStringLiteral("数据选择"), this), "Label1");
  PlaceTwips(Label1, 1470, 2085);
  const QString lightBlue = QStringLiteral("background-color: rgb(192, 192, 255);");
  Command3 = common::Named(new QPushButton(QStringLiteral("恢复数据"), this), "Command3");
  Command3->setStyleSheet(lightBlue);
  PlaceTwips(Command3, 2490, 2010, 1200, 330);
  Command4 = common::Named(new QPushButton(QStringLiteral("删除数据"), this), "Command4");
  Command4->setStyleSheet(lightBlue);
  PlaceTwips(Command4, 3750, 2010, 1200, 330);

  Label3 = common::Named(new QLabel(QStringLiteral("服务器地址"), this), "Label3");
  PlaceTwips(Label3, 1290, 2490);
  Combo2 = common::Named(new QComboBox(this), "Combo2");
  Combo2->setEditable(true);
  // A typed server is not added to the list; it is saved when the combo loses focus.
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  PlaceTwips(Combo2, 2490, 2430, 2250, 300);
  Label5 = common::DatabasePasswordLink(this, QStringLiteral("Label5"), {4860, 2490}, [this] { Label5_Click(); });

  Label2 = common::Named(new QLabel(QStringLiteral("操作密码"), this), "Label2");
  PlaceTwips(Label2, 1470, 3225);
  Text1 = common::Named(new QLineEdit(this), "Text1");
  Text1->setEchoMode(QLineEdit::Password);
  common::LimitCharacters(Text1, 10);
  PlaceTwips(Text1, 2490, 3180, 3285, 285);

  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  PlaceTwips(rule, 270, 3750, 6330, 30);

  VistaButton1 = common::Named(new QPushButton(QStringLiteral("确定"), this), "VistaButton1");
  PlaceTwips(VistaButton1, 4230, 3975, 1125, 375);
  VistaButton2 = common::Named(new QPushButton(QStringLiteral("取消"), this), "VistaButton2");
  PlaceTwips(VistaButton2, 5430, 3975, 1125, 375);

  common::WhenLeft(Combo2, [this] { Combo2_LostFocus(); });
  // Enter is passed on as key code 13, the only code Text1_KeyPress acts on.
  connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_KeyPress(13); });
  connect(VistaButton1, &QPushButton::clicked, this, &T1login::VistaButton1_Click);
  connect(VistaButton2, &QPushButton::clicked, this, &T1login::VistaButton2_Click);
  connect(Command3, &QPushButton::clicked, this, &T1login::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &T1login::Command4_Click);
}

bool T1login::Form_Load() {
  LabelVersion->setText(ctx_.ProgramVersion);
  PlaceTwips(LabelVersion, 6000, 105);
  // With no primary screen, the window keeps its position. Otherwise it is centred, with the twip
  // offsets shifting it slightly left and up.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    move(s.left() + (s.width() - width() - platform::TwipsToPixels(50)) / 2,
         s.top() + (s.height() - height() - platform::TwipsToPixels(300)) / 2);
  }
  QString server;
  // A failed settings load ends the program with code 0.
  if (!common::LoadLoginSettings(ctx_, &server)) {
    endProgram(0);
    return false;
  }
  Combo2->clear();
  Combo2->addItems(common::ServerList(server));
  // Shows the saved server in the edit field after the list has been refilled.
  Combo2->setEditText(server);
  return true;
}

void T1login::Combo2_LostFocus() { common::SaveServer(ctx_, Combo2->currentText()); }

void T1login::Label5_Click() { common::AskDatabasePassword(ctx_); }

void T1login::Text1_KeyPress(int keyAscii) {
  if (keyAscii == 13) VistaButton1_Click();
}

void T1login::VistaButton1_Click() {
  if (!common::RereadDatabasePassword(ctx_)) return;
  switch (InstructorLogin(ctx_, Combo2->currentText(), Text1->text(), afterLogin)) {
    case LoginOutcome::LoggedIn:
      // On success the main window has already been shown by afterLogin; the login dialog only
      // closes.
      close();
      break;
    case LoginOutcome::FocusPassword:
      Text1->setFocus();
      break;
    case LoginOutcome::Refused:
      break;
    case LoginOutcome::EndProgram:
      // The non-zero code marks that the shared connection could not be opened.
      endProgram(1);
      break;
  }
}

void T1login::VistaButton2_Click() { endProgram(0); }

void T1login::Command3_Click() {
  // The result is ignored, because RestoreGame has already shown its own messages.
  if (common::RereadDatabasePassword(ctx_)) RestoreGame(ctx_, Combo2->currentText(), files_, this);
}

void T1login::Command4_Click() {
  // As with restore, RemoveGame reports success or failure itself.
  if (common::RereadDatabasePassword(ctx_)) RemoveGame(ctx_, Combo2->currentText());
}

void T1login::paintEvent(QPaintEvent*) {
  // In place of the background picture: a quiet gradient.
  QPainter painter(this);
  // The gradient runs top to bottom across the whole height.
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0.0, QColor(214, 228, 245));
  gradient.setColorAt(1.0, QColor(245, 248, 252));
  painter.fillRect(rect(), gradient);
}

}  // namespace coach
