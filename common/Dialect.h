#pragma once
// Everything the two database systems say differently lives here; every other statement of the
// system is written once in the subset both accept.
#include <QString>
#include <QStringList>

#include "common/DbSettings.h"
#include "common/Schema.h"

namespace common {

class Dialect {
 public:
  explicit Dialect(Backend backend) : backend_(backend) {}
  Backend backend() const { return backend_; }

  QString createTable(const Table& table) const;
  QString createView(const View& view) const;
  QString dropTable(const QString& name) const;
  QString dropView(const QString& name) const;

  // Statement that starts a write transaction (SQLite takes the write lock at once, so two
  // programs never deadlock upgrading a read lock).
  QString beginTransaction() const;

  // The server's clock as "yyyy-mm-dd hh:mm:ss" text.
  QString nowText() const;

  // Sort key of a company code column ("U2" before "U10").
  QString companyNumber(const QString& column) const;

  // After rows were inserted with their own numbers: the next auto-number continues after them.
  // Empty when the backend does that by itself.
  QString resetIdentity(const Table& table) const;

 private:
  QString columnType(ColumnKind kind) const;
  Backend backend_;
};

}  // namespace common
