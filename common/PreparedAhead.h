#pragma once
// Statements prepared ahead: those the programs run during play (the step change and its
// settlements, the automatic statements), each declared once, where it is used. On PostgreSQL a
// connection prepares every one of them as it opens, at the program's login: a statement's first
// use would otherwise cost a round trip of its own and the server's parse and plan in the middle of
// a team's step change. SQLite prepares in the program itself at no cost worth moving.
#include <QString>
#include <QStringList>
#include <memory>

#include "common/DbSettings.h"

namespace common {

class PreparedAhead {
 public:
  // The same text on every backend; the object stands for its text.
  explicit PreparedAhead(const QString& sql);
  // A text that differs by backend, built by `build` when first asked for (not while the program
  // starts: the schema and the dialect are ready by then).
  explicit PreparedAhead(QString (*build)(Backend));
  ~PreparedAhead();
  PreparedAhead(const PreparedAhead&) = delete;
  PreparedAhead& operator=(const PreparedAhead&) = delete;

  const QString& text(Backend backend) const;
  // The text of a statement declared the same for every backend.
  operator const QString&() const { return text(Backend::Sqlite); }

 private:
  struct Texts;
  std::unique_ptr<Texts> texts_;
};

// The text of every statement declared so far, for this backend.
QStringList StatementsPreparedAhead(Backend backend);

// The statement Database::insertRow runs for a table (its columns but the auto-numbered one), to
// declare it ahead; "" for a table the schema does not know.
QString PositionalInsert(const QString& table);

}  // namespace common
