// Builds the standard game database: the whole schema and the standard rows kept as tab-separated
// files in data/standard/ (one file per table, named after it; first line the column names), then
// the production-line state graph generated from the line types and products just loaded.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "common/Backup.h"
#include "common/Database.h"
#include "common/GameStore.h"
#include "common/Schema.h"
#include "rules/LineGraph.h"

namespace {

// The table name is the file name without its last suffix ("a.b.tsv" gives "a.b"). A name not in
// the game schema stops the build before the file is opened.
void loadTable(common::Database& db, const QString& path) {
  const QString table = QFileInfo(path).completeBaseName();
  const common::Table* t = common::Schema::game().table(table);
  if (!t) throw common::DbError(QStringLiteral("%1: no table %2 in the schema").arg(path, table));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw common::DbError(QStringLiteral("cannot read ") + path);
  // Lines are split on LF and any trailing CR is chopped, so CRLF files load the same. Trailing
  // empty lines are dropped, so an empty file inserts nothing and its header is never checked.
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (lines.isEmpty()) return;
  const QStringList header = lines.takeFirst().split(QLatin1Char('\t'));
  QStringList insertNames;
  for (const common::Column& c : t->insertColumns()) insertNames << c.name;
  // There are two accepted headers: every column including the id, only for tables that have one,
  // which keeps the file's ids; or exactly the insert columns in order, which leaves the id to the
  // database.
  const bool withId = header == t->columnNames() && t->hasId();
  if (!withId && header != insertNames)
    throw common::DbError(QStringLiteral("%1: the header must name the columns of %2 in order: %3")
                              .arg(path, table, insertNames.join(QLatin1Char(' '))));
  int lineNo = 1;
  for (const QString& line : lines) {
    ++lineNo;
    const QStringList cells = line.split(QLatin1Char('\t'));
    if (cells.size() != header.size())
      throw common::DbError(
          QStringLiteral("%1:%2: %3 values, %4 expected").arg(path).arg(lineNo).arg(cells.size()).arg(header.size()));
    QVariantList values;
    // Every cell is passed as a string, and the database converts it to the column's type.
    for (const QString& c : cells) values << c;
    if (withId)
      db.insertFullRow(table, values);
    else
      db.insertRow(table, values);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: makegamedb OUTPUT.db STANDARD_DATA_FOLDER\n");
    return 2;
  }
  const QString output = args[1];
  // The build goes into OUTPUT.partial, and OUTPUT is replaced only after the commit. A failed run
  // leaves any previous OUTPUT untouched.
  const QString partial = output + QStringLiteral(".partial");
  QFile::remove(partial);
  try {
    {
      common::Database db(common::DbSettings::standaloneFile(partial, false));
      QString error;
      if (!db.open(&error)) throw common::DbError(error);
      common::Transaction build(db);
      common::RecreateSchema(db);
      const QDir folder(args[2]);
      for (const QString& name : folder.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        loadTable(db, folder.filePath(name));
      const QString refusal = rules::GenerateLineGraph(db, rules::ReadLineTypes(db));
      if (!refusal.isEmpty()) throw common::DbError(QStringLiteral("line graph: ") + refusal);
      common::WriteBackupDigest(db);  // the standard game is restored like any backup
      build.commit();
    }
    // QFile::rename does not overwrite an existing file.
    QFile::remove(output);
    if (!QFile::rename(partial, output)) throw common::DbError(QStringLiteral("cannot write ") + output);
  } catch (const std::exception& e) {
    QFile::remove(partial);
    std::fprintf(stderr, "makegamedb: %s\n", e.what());
    return 1;
  }
  return 0;
}
