#pragma once
// A server game's statements run straight on libpq. Qt's driver sends each prepared statement as
// the text "EXECUTE name (values)" and reads its rows one result at a time, each value through a
// QString; in the step snapshot's read of a few hundred rows that cost three times the server's own
// work. Values come back as the driver hands them over (int2 and int4 as int, int8 as qlonglong or,
// not negative, qulonglong, numeric and floats as double, bool as bool, bytea as QByteArray, dates
// and times as Qt's types, other types as QString; a null as a null of the column's type), and
// values are sent as the texts the server makes of the driver's literals (numbers without an
// exponent, bytes in hex). One difference stays: the driver's numbers and truth values are typed
// literals, which the server casts (2.5 into an integer column is 3); sent as text, a number that
// is not whole is refused by an integer column. The program binds whole numbers as integers.
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Database.h"
#include "common/DirectStatements.h"

class QSqlDatabase;
typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace common {

// The libpq connection under a Qt connection; null when the connection is no open server connection.
PGconn* PostgresHandle(QSqlDatabase& connection);

class PostgresStatements : public DirectStatements {
 public:
  explicit PostgresStatements(PGconn* connection) : connection_(connection) {}
  ~PostgresStatements() override { dropAhead(); }
  PostgresStatements(const PostgresStatements&) = delete;
  PostgresStatements& operator=(const PostgresStatements&) = delete;

  // A statement prepared ahead, or one with values, runs prepared (kept, at most kMaxStatements;
  // beyond that it is sent with its values each time); one without values is sent as it is (it
  // may carry several statements).
  int run(const QString& sql, const QVariantList& params, QVector<QVariantList>* rows) override;
  // Hands each row to `row` where libpq holds it: a null as Null, whole numbers as Integer, numeric
  // and floats as Real, texts as Text; a bool, bytes, a date or a time as Value.
  void visit(const QString& sql, const QVariantList& params, const RowVisitor& row) override;
  // Sends the statements in one pipeline (Database::executeAll).
  QVector<int> runAll(const QVector<StatementCall>& statements) override;
  // Sends the reads prepared ahead in one pipeline and keeps their results (Database::readAhead).
  void readAhead(const QVector<StatementCall>& reads) override;
  void dropAhead() override;
  // The begin goes in one pipeline with the next statement sent (a read answered from those sent
  // ahead sends none), the check right after the begin's statements, so it reads under the lock
  // they take; a text of several statements without values is sent after it. The statements after
  // a check that refuses run too (one pipeline): the refusal is raised and the caller's rollback
  // undoes them.
  bool holdBegin(const QStringList& statements, const WriteCheck* check) override;
  bool beginRefused() const override { return refused_; }
  bool dropHeldBegin() override;
  void sendHeldBegin() override;
  bool connectionBroken() override;
  // Prepares a statement to keep; false (and the server's message in *error) when the server refuses it.
  bool prepare(const QString& sql, QString* error);

 private:
  static constexpr size_t kMaxStatements = 256;
  // The statement's result; raises DbError when it failed.
  PGresult* exec(const QString& sql, const QVariantList& params);
  struct Ahead {
    QString sql;
    QVariantList params;
    PGresult* result;
  };
  // Sends the held begin, if any, and the statements in one pipeline (each prepared when it is, else
  // with its values) and waits for the answers: each statement's result, in order, for those sent.
  // The begin's failure (it then stays held, so the transaction's end sends nothing) or the failure
  // to send goes to *failure; a check that refuses raises its refusal once every answer is read.
  std::vector<std::unique_ptr<PGresult, void (*)(PGresult*)>> sendTogether(
      const std::vector<const StatementCall*>& statements, QString* failure);
  std::vector<Ahead> ahead_;         // results of reads sent ahead, not yet asked for
  std::vector<QByteArray> begin_;    // the begin's statements held back, empty when none
  std::optional<WriteCheck> check_;  // sent with the held begin
  bool refused_ = false;             // the check sent with the last begin found a row
  PGconn* connection_;
  std::unordered_map<QString, std::string> names_;  // statement text -> prepared statement name
  int named_ = 0;
};

}  // namespace common
