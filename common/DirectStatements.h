#pragma once
// Statements run straight on the backend's own library, under the Qt connection that opened it
// (common/SqliteStatements.h, common/PostgresStatements.h): both hand values over as Qt's driver for
// the backend does.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "common/Database.h"

namespace common {

// Null as Qt's drivers send it: an empty variant, or a null text or byte array inside one.
inline bool BoundAsNull(const QVariant& value) {
  if (value.isNull()) return true;
  switch (value.typeId()) {
    case QMetaType::QString:
      return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
      return static_cast<const QByteArray*>(value.constData())->isNull();
    default:
      return false;
  }
}

class DirectStatements {
 public:
  virtual ~DirectStatements() = default;
  // Runs one statement ("?" marks the values) and appends its rows to *rows when given. Returns the
  // number of rows it changed. Failures raise DbError.
  virtual int run(const QString& sql, const QVariantList& params, QVector<QVariantList>* rows) = 0;
  // Hands each row to `row` where the library holds it.
  virtual void visit(const QString& sql, const QVariantList& params, const RowVisitor& row) = 0;
  // See Database::executeAll.
  virtual QVector<int> runAll(const QVector<StatementCall>& statements) {
    QVector<int> changed;
    for (const StatementCall& statement : statements) changed << run(statement.sql, statement.params, nullptr);
    return changed;
  }
  // See Database::readAhead; nothing where a read costs no round trip.
  virtual void readAhead(const QVector<StatementCall>&) {}
  virtual void dropAhead() {}
  // A transaction's begin (its statements in order) held back where it would cost a round trip of
  // its own: sent with the statement that follows it, and the check (when given) right after it.
  // False when it must be run now.
  virtual bool holdBegin(const QStringList&, const WriteCheck*) { return false; }
  // Whether the check sent with the held begin found a row (the statement that sent it raised the
  // check's refusal); until the next begin is held.
  virtual bool beginRefused() const { return false; }
  // Forgets a begin still held (a transaction in which nothing was sent: nothing to end); true
  // when there was one.
  virtual bool dropHeldBegin() { return false; }
  // Sends a begin still held, alone: before a statement that does not run here.
  virtual void sendHeldBegin() {}
  // Whether the connection itself broke (a server that went away), what the server sent meanwhile
  // read first: a server that ends a connection (it stops or restarts) says so as it does. An
  // embedded file never breaks.
  virtual bool connectionBroken() { return false; }
};

}  // namespace common
