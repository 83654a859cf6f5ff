/*
 * Builds the frameless password dialog with three masked boxes and two buttons. On 确认 it runs
 * ChangeTeamPassword and turns the outcome into a message, putting the focus on the box to retype,
 * or closes with accept on success.
 */
#include "team/shell/ui/FPassWord.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "common/ui/CaptionBar.h"
#include "common/ui/CharacterLimit.h"
#include "common/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "team/shell/TeamPassword.h"
#include "team/shell/ui/SingleTabPage.h"

namespace team {
namespace {

// All three boxes share the same left edge and size in twips and differ only in their top. Each
// masks its text and takes at most 10 characters.
QLineEdit* PasswordBox(QWidget* parent, const QString& name, int top) {
  QLineEdit* box = common::TextBox(parent, name, {3000, top, 2800, 360});
  box->setEchoMode(QLineEdit::Password);
  common::LimitCharacters(box, 10);
  return box;
}

}  // namespace

FPassWord::FPassWord(common::ProgramContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx) {
  setObjectName(QStringLiteral("FPassWord"));
  setWindowTitle(QStringLiteral("密码修改"));
  setFixedSize(platform::TwipsSize(7875, 5160));

  QWidget* page = SingleTabPage(this, QStringLiteral("密码修改"), {120, 120, 7635, 4260}, QColor(100, 100, 110),
                                QStringLiteral("密"));
  common::Label(page, QStringLiteral("Label1"), QStringLiteral("修改密码。"), {1320, 300, 4000, 330});

  common::Label(page, QStringLiteral("Label4"), QStringLiteral("输入旧密码"), {1560, 1410, 1400, 330});
  Text3 = PasswordBox(page, QStringLiteral("Text3"), 1380);
  common::Label(page, QStringLiteral("Label2"), QStringLiteral("输入新密码"), {1560, 2010, 1400, 330});
  Text1 = PasswordBox(page, QStringLiteral("Text1"), 1980);
  common::Label(page, QStringLiteral("Label3"), QStringLiteral("验证新密码"), {1560, 2610, 1400, 330});
  Text2 = PasswordBox(page, QStringLiteral("Text2"), 2580);

  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("确认"), {4800, 4530, 1335, 450},
                            [this] { Command1_Click(); });
  Command1->setDefault(true);
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), {6300, 4530, 1335, 450},
                            [this] { Command2_Click(); });
  common::AddCaptionBar(this);
}

void FPassWord::Command1_Click() {
  // The button stays disabled and the wait cursor shows for the duration of the change, so a
  // second click cannot start another change. Both are restored before any message box appears.
  Command1->setEnabled(false);
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  // Stays empty when the change raised instead of returning, so the switch below is skipped.
  std::optional<common::PasswordChange> outcome;
  common::WithDbErrorShown(ctx_,
                           [&] { outcome = ChangeTeamPassword(ctx_, Text3->text(), Text1->text(), Text2->text()); });
  QGuiApplication::restoreOverrideCursor();
  Command1->setEnabled(true);
  if (!outcome) return;
  switch (*outcome) {
    case common::PasswordChange::WrongOld:
      ctx_.messages->show(common::PasswordChangeMessage(*outcome), platform::Icon::Information);
      Text3->setFocus();
      return;
    // A repeat that differs sends the focus to the first new-password box, not to the repeat box.
    case common::PasswordChange::RepeatDiffers:
    case common::PasswordChange::EmptyNew:  // not refused for a company: an empty password is allowed
      ctx_.messages->show(QStringLiteral("两次密码输入不一致，请重试！"), platform::Icon::Information);
      Text1->setFocus();
      return;
    case common::PasswordChange::Changed:
      ctx_.messages->show(QStringLiteral("密码修改成功"), platform::Icon::Information);
      // Only a stored change closes the dialog; every refusal leaves it open with the typed text.
      accept();
      return;
  }
}

void FPassWord::Command2_Click() { reject(); }

}  // namespace team
