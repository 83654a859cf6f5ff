#include "platform/OsProductName.h"

#include <QFile>

namespace platform {
namespace {

// An os-release value: unquoted, with the shell escapes \" \\ \$ \` undone.
QString unquote(QString value) {
  value = value.trimmed();
  if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
      value.back() == value.front()) {
    const bool doubleQuoted = value.front() == QLatin1Char('"');
    value = value.mid(1, value.size() - 2);
    if (!doubleQuoted) return value;
  }
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

}  // namespace

QString OsProductNameFrom(const QStringList& files) {
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
      const QString t = line.trimmed();
      if (t.startsWith(QLatin1String("PRETTY_NAME="))) return unquote(t.mid(12));
    }
    return QStringLiteral("Linux");
  }
  return QStringLiteral("Error");
}

QString OsProductName() {
  const QString name = OsProductNameFrom({QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")});
  // The start-up warns about desktop editions, which limit the connections a machine accepts (the
  // team programs' connections). Linux has no such limit: every Linux counts as a server edition.
  if (name.contains(QLatin1String("Server"))) return name;
  return name + QStringLiteral(" Server");
}

}  // namespace platform
