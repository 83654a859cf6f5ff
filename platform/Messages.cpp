/*
 * Routes every message, question and prompt through MayWait, which looks at whether the calling
 * thread holds a database transaction. If it does, the case is reported: a message is still shown,
 * but a question returns No and a prompt returns nullopt, with no form called. The report is a
 * single process-wide function that starts empty, which means a log warning. ScriptedMessages
 * stands in for the screen by recording each text and answering from its queues.
 */
#include "platform/Messages.h"

#include <QDir>
#include <QtDebug>
#include <utility>

#include "platform/OpenTransactions.h"

namespace platform {

namespace {

// A function-local static, so it is built on first use and shared by every thread.
WaitInTransactionReport& Report() {
  static WaitInTransactionReport report;
  return report;
}

// False, after the report, when the thread holds a transaction open.
bool MayWait(const QString& text) {
  // With no transaction open, nothing is reported.
  if (!TransactionOpen()) return true;
  if (Report())
    Report()(text);
  else
    qWarning().noquote() << "A message was asked for while a database transaction is open:" << text;
  return false;
}

}  // namespace

// Returns the previous report so a caller can put it back; installing an empty function restores
// the log warning.
WaitInTransactionReport SetWaitInTransactionReport(WaitInTransactionReport report) {
  return std::exchange(Report(), std::move(report));
}

void Messages::show(const QString& text, Icon icon, const QString& caption) {
  // MayWait's answer is ignored here, so a message is displayed even while a transaction is open.
  MayWait(text);
  showMessage(text, icon, caption);
}

bool Messages::ask(const QString& text, Icon icon, const QString& caption) {
  // The && stops askQuestion from running inside a transaction, so the answer is No without
  // asking.
  return MayWait(text) && askQuestion(text, icon, caption, false);
}

bool Messages::askDefaultNo(const QString& text, Icon icon, const QString& caption) {
  return MayWait(text) && askQuestion(text, icon, caption, true);
}

std::optional<QString> Messages::input(const QString& prompt, const QString& caption, const QString& initial) {
  if (!MayWait(prompt)) return std::nullopt;
  return askValue(prompt, caption, initial, false);
}

std::optional<QString> Messages::secret(const QString& prompt, const QString& caption, const QString& initial) {
  if (!MayWait(prompt)) return std::nullopt;
  return askValue(prompt, caption, initial, true);
}

void ScriptedMessages::showMessage(const QString& text, Icon icon, const QString& caption) {
  if (whileShown) whileShown();
  shown.push_back({text, caption, icon});
}

// An empty answers queue answers Yes.
bool ScriptedMessages::askQuestion(const QString& text, Icon icon, const QString& caption, bool defaultNo) {
  if (whileAsked) whileAsked();
  shown.push_back({text, caption, icon, defaultNo, true});
  if (answers.empty()) return true;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

// An empty queue yields an empty text, and a nullopt entry counts as a cancel; the initial text
// and the secret flag are ignored.
std::optional<QString> ScriptedMessages::askValue(const QString& prompt, const QString& caption, const QString&, bool) {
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
  // Converts to native separators so the path looks the way the platform writes it.
  return text + QLatin1Char('\n') + QDir::toNativeSeparators(path);
}

}  // namespace platform
