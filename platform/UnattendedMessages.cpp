#include "platform/UnattendedMessages.h"

#include <cstdio>

namespace platform {
namespace {

void writeLine(const QString& caption, const QString& text) {
  QString line = QStringLiteral("[%1] %2").arg(caption, text);
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QByteArray bytes = line.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  std::fflush(stdout);
}

}  // namespace

void UnattendedMessages::show(const QString& text, Icon, const QString& caption) { writeLine(caption, text); }

bool UnattendedMessages::ask(const QString& text, Icon, const QString& caption) {
  writeLine(caption, text + QStringLiteral(" -> No"));
  return false;
}

std::optional<QString> UnattendedMessages::input(const QString& prompt, const QString& caption, const QString&) {
  writeLine(caption, prompt + QStringLiteral(" -> cancelled"));
  return std::nullopt;
}

}  // namespace platform
