/*
 * Writes each message, question and prompt to standard output as one caption-prefixed line, then
 * answers every question No and every prompt with nullopt.
 */
#include "platform/UnattendedMessages.h"

#include <cstdio>

namespace platform {
namespace {

void writeLine(const QString& caption, const QString& text) {
  QString line = QStringLiteral("[%1] %2").arg(caption, text);
  // Newlines become spaces, so each call yields exactly one output line.
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QByteArray bytes = line.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  // Flushed per line, so a reader of the output sees each line as soon as it is written.
  std::fflush(stdout);
}

}  // namespace

void UnattendedMessages::showMessage(const QString& text, Icon, const QString& caption) { writeLine(caption, text); }

bool UnattendedMessages::askQuestion(const QString& text, Icon, const QString& caption, bool) {
  writeLine(caption, text + QStringLiteral(" -> No"));
  return false;
}

std::optional<QString> UnattendedMessages::askValue(const QString& prompt, const QString& caption, const QString&,
                                                    bool) {
  writeLine(caption, prompt + QStringLiteral(" -> cancelled"));
  return std::nullopt;
}

}  // namespace platform
