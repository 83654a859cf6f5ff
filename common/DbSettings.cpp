#include "common/DbSettings.h"

#include <QDir>

namespace common {

DbSettings DbSettings::fromServer(const QString& server, const QString& password, const QString& dataFolder,
                                  const QString& catalog) {
  DbSettings s;
  s.database = catalog;
  s.password = password;
  const QString name = server.trimmed();
  if (name.isEmpty() || name == QLatin1String(".")) {
    s.backend = Backend::Sqlite;
    s.sqliteFile = QDir(dataFolder).filePath(catalog + QStringLiteral(".db"));
    return s;
  }
  s.backend = Backend::Postgres;
  s.host = name;
  const int colon = name.lastIndexOf(QLatin1Char(':'));
  if (colon > 0) {
    bool ok = false;
    const int port = name.mid(colon + 1).toInt(&ok);
    if (ok && port > 0 && port < 65536) {
      s.host = name.left(colon);
      s.port = port;
    }
  }
  return s;
}

DbSettings DbSettings::standaloneFile(const QString& path, bool readOnly) {
  DbSettings s;
  s.backend = Backend::Sqlite;
  s.sqliteFile = path;
  s.readOnly = readOnly;
  s.standalone = true;
  return s;
}

QString DbSettings::describe() const {
  if (backend == Backend::Sqlite) return sqliteFile;
  return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

}  // namespace common
