#include "platform/Messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {

void ScriptedMessages::show(const QString& text, Icon icon, const QString& caption) {
  shown.push_back({text, caption, icon});
}

bool ScriptedMessages::ask(const QString& text, Icon icon, const QString& caption) {
  shown.push_back({text, caption, icon});
  if (answers.empty()) return true;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<QString> ScriptedMessages::input(const QString& prompt, const QString& caption, const QString&) {
  shown.push_back({prompt, caption, Icon::None});
  if (inputs.empty()) return QString();
  const bool cancelled = !inputs.front().has_value();
  const QString value = inputs.front().value_or(QString());
  inputs.pop_front();
  if (cancelled) return std::nullopt;
  return value;
}

QStringList ScriptedMessages::texts() const {
  QStringList list;
  for (const Shown& s : shown) list << s.text;
  return list;
}

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
  switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void DialogMessages::show(const QString& text, Icon icon, const QString& caption) {
  QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool DialogMessages::ask(const QString& text, Icon icon, const QString& caption) {
  QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialogMessages::input(const QString& prompt, const QString& caption, const QString& initial) {
  bool ok = false;
  const QString value = QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, initial, &ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace platform
