/*
 * Builds the team login dialog with its controls at fixed twip positions, and routes Enter in
 * either text box, and focus leaving the server box, to the same handlers the buttons use.
 * Form_Load must run after construction and before the window is shown: it centres the window,
 * reads the settings and fills the server list, or ends the program. Each 确定 rereads the database
 * password, hands the three texts and the afterLogin and loadRules callbacks to TeamLogin, and
 * acts on the outcome it returns.
 */
#include "team/shell/ui/T1login.h"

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

#include "common/LoginSettings.h"
#include "common/ui/Controls.h"
#include "common/ui/DatabasePasswordLink.h"
#include "platform/ui/Twips.h"

namespace team {

T1login::T1login(common::ProgramContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(ctx) {
  setObjectName(QStringLiteral("T1login"));
  setWindowTitle(QStringLiteral("学生端"));
  setFixedSize(platform::TwipsSize(6930, 4575));
  // By default this quits the application's event loop with the code; the member is public, so an
  // owner can replace it before Form_Load or any button runs.
  endProgram = [](int exitCode) { QCoreApplication::exit(exitCode); };

  Label4 = common::Label(this, QStringLiteral("Label4"), QStringLiteral("Orvanta"), {1800, 480});
  Label4->setFont(common::SongTi(18, true));
  Label4->adjustSize();

  common::Label(this, QStringLiteral("Label3"), QStringLiteral("服务器地址"), {1290, 2010});
  Combo2 = common::Combo(this, QStringLiteral("Combo2"), {2490, 1950, 2250, 300});
  Combo2->setEditable(true);
  // Typed servers are not added to the list; the text is saved when focus leaves the box instead.
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Label5 = common::DatabasePasswordLink(this, QStringLiteral("Label5"), {4860, 2010}, [this] { Label5_Click(); });
  common::Label(this, QStringLiteral("Label1"), QStringLiteral("公司编号"), {1470, 2550});
  txtUser = common::TextBox(this, QStringLiteral("txtUser"), {2490, 2505, 2250, 285});
  txtUser->setMaxLength(10);
  common::Label(this, QStringLiteral("Label2"), QStringLiteral("操作密码"), {1470, 3090});
  Text1 = common::TextBox(this, QStringLiteral("Text1"), {2490, 3045, 2250, 285});
  Text1->setMaxLength(10);
  Text1->setEchoMode(QLineEdit::Password);

  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  platform::PlaceTwips(rule, 270, 3750, 6330, 30);
  VistaButton1 = common::Button(this, QStringLiteral("VistaButton1"), QStringLiteral("确定"), {4230, 3975, 1125, 375},
                                [this] { VistaButton1_Click(); });
  VistaButton2 = common::Button(this, QStringLiteral("VistaButton2"), QStringLiteral("取消"), {5430, 3975, 1125, 375},
                                [this] { VistaButton2_Click(); });

  common::WhenLeft(Combo2, [this] { Combo2_LostFocus(); });
  // Enter is passed on as key code 13, so pressing it in either box acts like 确定.
  connect(txtUser, &QLineEdit::returnPressed, this, [this] { txtUser_KeyPress(13); });
  connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_KeyPress(13); });
}

bool T1login::Form_Load() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    // Subtracting 50 and 300 twips before halving puts the window half of those amounts left of
    // and above the exact centre.
    move(s.left() + (s.width() - width() - platform::TwipsToPixels(50)) / 2,
         s.top() + (s.height() - height() - platform::TwipsToPixels(300)) / 2);
  }
  QString server;
  // A settings file that is missing or cannot be read ends the program with code 0, and the false
  // return tells the caller not to show the window.
  if (!common::LoadLoginSettings(ctx_, &server, common::kTeamSettingsMissing)) {
    endProgram(0);
    return false;
  }
  Combo2->clear();
  Combo2->addItems(common::ServerList(server));
  // Setting the edit text after filling the list shows the saved server even when it is not one of
  // the items.
  Combo2->setEditText(server);
  return true;
}

void T1login::Combo2_LostFocus() { common::SaveServer(ctx_, Combo2->currentText()); }

void T1login::Label5_Click() { common::AskDatabasePassword(ctx_); }

void T1login::txtUser_KeyPress(int keyAscii) {
  if (keyAscii == 13) VistaButton1_Click();
}

void T1login::Text1_KeyPress(int keyAscii) {
  if (keyAscii == 13) VistaButton1_Click();
}

void T1login::VistaButton1_Click() {
  // The password is read again from the settings file before each attempt, so a change made by
  // hand while the window is open takes effect; if that read fails, the attempt stops here.
  if (!common::RereadDatabasePassword(ctx_)) return;
  // LoggedIn closes the window; FocusCode moves focus to the company code; Refused leaves
  // everything as it is for a retry; EndProgram ends the program with code 1.
  switch (TeamLogin(ctx_, Combo2->currentText(), txtUser->text(), Text1->text(), afterLogin, loadRules)) {
    case LoginOutcome::LoggedIn:
      close();
      break;
    case LoginOutcome::FocusCode:
      txtUser->setFocus();
      break;
    case LoginOutcome::Refused:
      break;
    case LoginOutcome::EndProgram:
      endProgram(1);
      break;
  }
}

void T1login::VistaButton2_Click() { endProgram(0); }

void T1login::paintEvent(QPaintEvent*) {
  // In place of the background picture: a quiet gradient.
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0.0, QColor(214, 236, 222));
  gradient.setColorAt(1.0, QColor(245, 250, 247));
  painter.fillRect(rect(), gradient);
}

}  // namespace team
