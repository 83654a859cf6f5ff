#include "platform/ui/DialogMessages.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace platform {

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void DialogMessages::show(const QString& text, Icon icon, const QString& caption) {
  QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

namespace {
bool askYesNo(const QString& text, Icon icon, const QString& caption, QMessageBox::StandardButton defaultButton) {
  QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(defaultButton);
  return box.exec() == QMessageBox::Yes;
}
}  // namespace

bool DialogMessages::ask(const QString& text, Icon icon, const QString& caption) {
  return askYesNo(text, icon, caption, QMessageBox::Yes);
}

bool DialogMessages::askDefaultNo(const QString& text, Icon icon, const QString& caption) {
  return askYesNo(text, icon, caption, QMessageBox::No);
}

std::optional<QString> DialogMessages::input(const QString& prompt, const QString& caption, const QString& initial) {
  bool ok = false;
  const QString value =
      QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, initial, &ok);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<QString> DialogMessages::secret(const QString& prompt, const QString& caption, const QString& initial) {
  bool ok = false;
  const QString value =
      QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Password, initial, &ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace platform
