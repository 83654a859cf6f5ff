/*
 * Turns the settings file's server text into connection settings, builds settings for a standalone
 * embedded file, and writes settings as text for messages.
 */
#include "common/DbSettings.h"

#include <QDir>

namespace common {

DbSettings DbSettings::fromServer(const QString& server, const QString& password, const QString& dataFolder,
                                  const QString& catalog) {
  DbSettings s;
  s.database = catalog;
  s.password = password;
  const QString name = server.trimmed();
  // "" or "." picks the embedded file named after the catalog in dataFolder; the password is
  // stored all the same.
  if (name.isEmpty() || name == QLatin1String(".")) {
    s.backend = Backend::Sqlite;
    s.sqliteFile = QDir(dataFolder).filePath(catalog + QStringLiteral(".db"));
    return s;
  }
  s.backend = Backend::Postgres;
  // The whole text is the host until a valid port is found, so "db:abc" keeps host "db:abc" and
  // port 5432.
  s.host = name;
  QString host = name;
  QString portText;
  if (name.startsWith(QLatin1Char('['))) {
    // "[IPv6 address]" or "[IPv6 address]:port"
    const int close = name.indexOf(QLatin1Char(']'));
    // A "[" without "]" leaves the whole text, brackets included, as the host.
    if (close < 0) return s;
    host = s.host = name.mid(1, close - 1);
    if (name.mid(close + 1).startsWith(QLatin1Char(':'))) portText = name.mid(close + 2);
  } else if (name.count(QLatin1Char(':')) == 1) {
    // "host:port"; a text with more colons is a bare IPv6 address
    const int colon = name.indexOf(QLatin1Char(':'));
    host = name.left(colon);
    portText = name.mid(colon + 1);
  }
  bool ok = false;
  const int port = portText.toInt(&ok);
  // Only ports 1 to 65535 are taken; any other text keeps the default port.
  if (ok && port > 0 && port < 65536) {
    s.host = host;
    s.port = port;
  }
  return s;
}

DbSettings DbSettings::standaloneFile(const QString& path, bool readOnly) {
  DbSettings s;
  s.backend = Backend::Sqlite;
  s.sqliteFile = path;
  s.readOnly = readOnly;
  s.standalone = true;
  // Only a file opened for writing may be created.
  s.create = !readOnly;
  return s;
}

QString DbSettings::describe() const {
  if (backend == Backend::Sqlite) return sqliteFile;
  return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

}  // namespace common
