#include "platform/Messages.h"

#include <QDir>

namespace platform {

void ScriptedMessages::show(const QString& text, Icon icon, const QString& caption) {
  shown.push_back({text, caption, icon});
}

bool ScriptedMessages::ask(const QString& text, Icon icon, const QString& caption) {
  if (whileAsked) whileAsked();
  shown.push_back({text, caption, icon});
  if (answers.empty()) return true;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

bool ScriptedMessages::askDefaultNo(const QString& text, Icon icon, const QString& caption) {
  const bool answer = ask(text, icon, caption);
  shown.back().defaultNo = true;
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

QString NamingFile(const QString& text, const QString& path) {
  return text + QLatin1Char('\n') + QDir::toNativeSeparators(path);
}

}  // namespace platform
