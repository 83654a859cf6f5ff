/*
 * Reads the 业务链 rows from the built-in resource once and rewrites the 业务链 table from them in one
 * transaction.
 */
#include "instructor/init/BusinessChain.h"

#include <QFile>

namespace instructor {

namespace {

QVector<QStringList> readChain() {
  QFile file(QStringLiteral(":/meridex/standard/业务链.tsv"));
  if (!file.open(QIODevice::ReadOnly)) throw common::DbError(QStringLiteral("the business chain is not built in"));
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  QVector<QStringList> rows;
  for (int i = 1; i < lines.size(); ++i) {  // line 0 names the columns
    QString line = lines[i];
    line.remove(QLatin1Char('\r'));
    // Reading stops at the first blank line, so anything after it is ignored. The \r is dropped
    // first so CRLF files parse too.
    if (line.trimmed().isEmpty()) break;
    QStringList values = line.split(QLatin1Char('\t'));
    // Every space is removed, including spaces inside a value.
    for (QString& v : values) v.remove(QLatin1Char(' '));
    rows << values;
  }
  return rows;
}

}  // namespace

const QVector<QStringList>& BusinessChainRows() {
  // The rows are read on the first call only. If readChain throws, the static stays uninitialised
  // and the next call reads again.
  static const QVector<QStringList> rows = readChain();
  return rows;
}

void WriteBusinessChain(common::Database& db) {
  common::Transaction transaction(db);
  db.execute(QStringLiteral("delete from 业务链"));
  for (const QStringList& row : BusinessChainRows()) {
    QVariantList values;
    for (const QString& v : row) values << v;
    db.insertRow(QStringLiteral("业务链"), values);
  }
  transaction.commit();
}

}  // namespace instructor
