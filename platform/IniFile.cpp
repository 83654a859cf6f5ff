#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace platform {
namespace {

constexpr int kValueBytes = 511;  // a 512-byte buffer less its terminating NUL

QStringList readLines(const QString& filePath) {
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool isSectionHeader(const QString& line, QString* name) {
  const QString t = line.trimmed();
  if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return false;
  *name = t.mid(1, t.size() - 2).trimmed();
  return true;
}

// Key of a "key=value" line, or an empty text when the line is none.
QString keyOf(const QString& line, QString* value) {
  const int eq = line.indexOf(QLatin1Char('='));
  if (eq <= 0) return {};
  if (value) *value = line.mid(eq + 1);
  return line.left(eq).trimmed();
}

// Cuts a UTF-8 text to at most maxBytes without splitting a character.
QString cutToBytes(const QString& text, int maxBytes) {
  QByteArray bytes = text.toUtf8();
  if (bytes.size() <= maxBytes) return text;
  int end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
  return QString::fromUtf8(bytes.left(end));
}

}  // namespace

bool profileReadable(const QString& filePath) {
  QFile file(filePath);
  return file.open(QIODevice::ReadOnly);
}

QString readProfileString(const QString& filePath, const QString& section, const QString& key) {
  QString current;
  bool inSection = false;
  for (const QString& line : readLines(filePath)) {
    QString name;
    if (isSectionHeader(line, &name)) {
      inSection = name.compare(section, Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inSection) continue;
    QString value;
    if (keyOf(line, &value).compare(key, Qt::CaseInsensitive) == 0) {
      QString raw = value;
      const int nul = raw.indexOf(QChar(0));
      if (nul >= 0) raw.truncate(nul);
      return cutToBytes(raw.trimmed(), kValueBytes).trimmed();
    }
  }
  return {};
}

bool writeProfileString(const QString& filePath, const QString& section, const QString& key, const QString& value,
                        bool ownerOnly) {
  // A line break would smuggle lines of its own into the file (a second key, another section).
  for (const QString* part : {&section, &key, &value})
    if (part->contains(QLatin1Char('\n')) || part->contains(QLatin1Char('\r'))) return false;
  // A file this account cannot read would be replaced by one holding only this key.
  if (QFile::exists(filePath) && !profileReadable(filePath)) return false;
  QStringList lines = readLines(filePath);
  const QString entry = key + QLatin1Char('=') + value;
  int sectionStart = -1;
  int sectionEnd = lines.size();
  for (int i = 0; i < lines.size(); ++i) {
    QString name;
    if (isSectionHeader(lines[i], &name)) {
      if (sectionStart >= 0) {
        sectionEnd = i;
        break;
      }
      if (name.compare(section, Qt::CaseInsensitive) == 0) sectionStart = i;
    }
  }
  if (sectionStart < 0) {
    lines << (QLatin1Char('[') + section + QLatin1Char(']')) << entry;
  } else {
    bool replaced = false;
    for (int i = sectionStart + 1; i < sectionEnd; ++i) {
      if (keyOf(lines[i], nullptr).compare(key, Qt::CaseInsensitive) == 0) {
        lines[i] = entry;
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      int at = sectionEnd;
      while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty()) --at;
      lines.insert(at, entry);
    }
  }
  if (ownerOnly && !QFile::exists(filePath)) {
    // Create it private first: the replacement keeps the permissions of the file it replaces.
    QFile empty(filePath);
    if (!empty.open(QIODevice::WriteOnly)) return false;
    empty.close();
    QFile::setPermissions(filePath, QFile::ReadOwner | QFile::WriteOwner);
  }
  QSaveFile file(filePath);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(lines.join(QLatin1String("\r\n")).toUtf8());
  file.write("\r\n");
  if (!file.commit()) return false;
  if (ownerOnly) QFile::setPermissions(filePath, QFile::ReadOwner | QFile::WriteOwner);
  return true;
}

}  // namespace platform
