/*
 * Builds the frameless password-change dialog with three masked boxes and two buttons. A click on
 * 确定 becomes one call of ChangeInstructorPassword, and its outcome is announced and decides
 * whether the dialog closes. Messages go through the context's routine when it has one, else
 * through the dialog's own message boxes.
 */
#include "common/ui/FPassWord.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/InstructorPassword.h"
#include "common/ui/CharacterLimit.h"

namespace common {
namespace {

const QString kCaption = QStringLiteral("Raro系统");

QLineEdit* PasswordBox(QWidget* parent, const QString& name, int top) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setEchoMode(QLineEdit::Password);
  LimitCharacters(box, 10);
  // Labels sit at x 20 and boxes at x 110, in rows 35 pixels apart (tops 20, 55, 90).
  box->setGeometry(110, top, 140, 24);
  return box;
}

QLabel* BoxLabel(QWidget* parent, const QString& name, const QString& text, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(20, top, 85, 24);
  return label;
}

}  // namespace

FPassWord::FPassWord(ProgramContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx) {
  setObjectName(QStringLiteral("FPassWord"));
  setWindowTitle(QStringLiteral("密码修改"));
  setFixedSize(280, 170);

  Label1 = BoxLabel(this, QStringLiteral("Label1"), QStringLiteral("输入旧密码"), 20);
  Text1 = PasswordBox(this, QStringLiteral("Text1"), 20);
  Label2 = BoxLabel(this, QStringLiteral("Label2"), QStringLiteral("设置新密码"), 55);
  Text2 = PasswordBox(this, QStringLiteral("Text2"), 55);
  Label3 = BoxLabel(this, QStringLiteral("Label3"), QStringLiteral("重复新密码"), 90);
  Text3 = PasswordBox(this, QStringLiteral("Text3"), 90);

  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(50, 130, 80, 26);
  Command2 = new QPushButton(QStringLiteral("取消"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(150, 130, 80, 26);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// Falls back to dialogs_ when ctx_.messages is null, so the dialog also works in a context without
// a message routine.
platform::Messages& FPassWord::messages() { return ctx_.messages ? *ctx_.messages : dialogs_; }

void FPassWord::Command1_Click() {
  PasswordChange outcome;
  try {
    outcome = ChangeInstructorPassword(ctx_.db(), Text1->text(), Text2->text(), Text3->text());
  } catch (const DbError& e) {
    messages().show(e.message(), platform::Icon::Exclamation, kCaption);
    return;
  }
  // Every outcome, refusals included, is announced before any box is touched.
  messages().show(PasswordChangeMessage(outcome), platform::Icon::Information, kCaption);
  // Only a mismatched repeat clears the two new-password boxes; other refusals keep every box, and
  // only Changed closes the dialog through accept.
  if (outcome == PasswordChange::RepeatDiffers) {
    Text2->clear();
    Text3->clear();
  } else if (outcome == PasswordChange::Changed) {
    accept();
  }
}

// Rejecting makes exec answer Rejected, and nothing is written.
void FPassWord::Command2_Click() { reject(); }

}  // namespace common
