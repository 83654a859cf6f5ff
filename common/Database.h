#pragma once
// The one database layer: a connection of one program context to the game database, statements
// with bound values, rows read back as text, and transactions. Failures raise DbError; the window or
// routine that started the action catches it and shows the message.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

#include "common/DbSettings.h"
#include "common/Dialect.h"

class QSqlDatabase;
class QSqlQuery;

namespace common {

class PostgresStatements;
class ReadsAhead;

enum class TransactionKind { Write, CompanyWrite, ReadSnapshot };

// Why a game database cannot be opened when there is none (the embedded file is missing or empty).
inline const QString kNoGameDatabase = QStringLiteral("没有发现标准数据库,请使用数据恢复功能!");
// A statement on a connection that is not open.
inline const QString kGameNotOpen = QStringLiteral("游戏数据库没有打开");
// Why a game database is not removed or replaced.
inline const QString kGameInUse = QStringLiteral("还有其他程序（学生端或教师端）正在连接游戏数据库");

// Why an action was not done while the game's server cannot be reached.
inline const QString kServerUnreachable = QStringLiteral("连接不上数据库服务器，本次操作没有完成");
// A connection that broke while its commit was on the way: the server may have committed it.
inline const QString kCommitUnknown =
    QStringLiteral("提交时与数据库服务器的连接中断，本次操作可能已经完成，请查看后再决定是否重做");

class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// A statement that failed because the connection to the server broke, or could not be opened again
// yet: nothing of the transaction it ran in is kept (the server undoes it), but for a commit whose
// answer the break cut off (kCommitUnknown).
class LostConnection : public DbError {
 public:
  LostConnection() : DbError(kServerUnreachable) {}
  explicit LostConnection(const QString& message) : DbError(message) {}
};

using TextRow = QStringList;
using TextRows = QVector<TextRow>;
using ValueRow = QVariantList;

// A stored value as the system reads it: null as "", numbers in the general number format.
QString ValueToText(const QVariant& value);
// Whether the driver handed the value over as a number (rather than as text or bytes).
bool IsNumericValue(const QVariant& value);

// One value of a row looked at where the backend's library holds it, for readers that turn many rows
// straight into text (the step snapshot): no QVariant or QString is made for a null, an integer, a
// real or a text. Valid only while the row is handed over.
struct CellView {
  enum class Kind { Null, Integer, Real, Text, Value };
  Kind kind = Kind::Null;
  qint64 integer = 0;
  double real = 0;
  const char* text = nullptr;  // Text: `size` bytes of UTF-8
  qsizetype size = 0;
  // Value: as queryValues gives it (bytes, a truth value, a date or time; any value without a library)
  const QVariant* value = nullptr;
};
// The value as queryValues gives it.
QVariant CellValue(const CellView& cell);
using RowVisitor = std::function<void(const CellView* cells, int count)>;
// A statement and its values.
struct StatementCall {
  QString sql;
  QVariantList params;
};
// What a connection's write transactions check as soon as they hold their lock (Database::
// setWriteCheck): a read that returns a row when this program may not write, and the refusal.
struct WriteCheck {
  StatementCall read;
  QString refusal;
};

class Database {
 public:
  explicit Database(DbSettings settings);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens the connection, set up as the dialect says (SQLite: WAL mode and a busy time-out, so several
  // programs share the file). An embedded game is never created here: a missing file, or one without
  // any table, fails with kNoGameDatabase (unless the settings allow creating it). On PostgreSQL the
  // statements of play (common/PreparedAhead.h) are prepared here, once per connection.
  // Returns false and sets *error with the driver's description when it cannot.
  bool open(QString* error);
  // Opened and not closed since. A connection that broke stays open: its next statement opens it
  // again or raises LostConnection (below); only a game never opened is not open (kGameNotOpen).
  bool isOpen() const;
  void close();

  // A server connection that breaks (the server restarts or stops, the network fails) is noticed by
  // whatever runs into the break first (a statement, reads sent ahead): the statement raises
  // LostConnection, and so does every later statement of the transaction it ran in, until that
  // transaction ends. A change sent outside a transaction whose answer the break cut off may have
  // been committed by the server: it raises LostConnection with kCommitUnknown. A statement outside a transaction (or a
  // transaction's begin) first opens a connection again that is lost, or that the server ended while
  // it was idle (statements prepared ahead included); while the server does not answer, statements
  // fail with LostConnection, trying to open it at most once a pause (3 seconds unless set; a new
  // pause lets the next statement try at once).
  void setReopenPause(std::chrono::milliseconds pause) {
    reopenPause_ = pause;
    nextReopen_ = {};
  }
  bool connectionLost() const { return lost_; }

  const DbSettings& settings() const { return settings_; }
  Backend backend() const { return settings_.backend; }
  const Dialect& dialect() const { return dialect_; }

  // Runs one statement; "?" marks each bound value. Returns the number of rows it changed.
  int execute(const QString& sql, const QVariantList& params = {});
  TextRows query(const QString& sql, const QVariantList& params = {});
  QVector<ValueRow> queryValues(const QString& sql, const QVariantList& params = {});
  // Hands each row to `row` as it is read.
  void readRows(const QString& sql, const QVariantList& params, const RowVisitor& row);
  // Runs the statements in order and returns the number of rows each changed; on a server they are
  // sent together, in one round trip. The first that fails raises DbError, and none after it runs.
  QVector<int> executeAll(const QVector<StatementCall>& statements);
  // Reads the caller is about to make, in any order. On a server the statements prepared ahead
  // among them are sent together, in one round trip, and each one's rows are kept for the next
  // queryValues (or query, readRows) of the same text with the same values, until the returned
  // object goes out of scope; a statement that is no read drops whatever is kept. A read already
  // kept from before stays kept (it is not sent again); what is kept for reads not named goes. The
  // embedded game reads each when it is asked for.
  [[nodiscard]] ReadsAhead readAhead(const QVector<StatementCall>& reads);
  void dropReadsAhead();
  // The names of the columns a statement returns (as the backend spells them).
  QStringList columnNames(const QString& sql);
  // First column of the first row as text, "" when there is no row.
  QString scalar(const QString& sql, const QVariantList& params = {});
  // A statement without values read once per transaction: later calls inside the same outermost
  // transaction give the rows of the first. For tables the transaction itself does not write (the
  // rule book, which only the rule editor's own transactions change): a change made by another
  // program is seen by the next transaction, so the rows never outlive the transaction that read
  // them. Outside a transaction every call reads.
  const TextRows& queryOncePerTransaction(const QString& sql);

  // Positional insert: the values fill the table's columns in their defined order, the
  // auto-numbered column left to the database. Numeric columns take numbers; "" there is 0 and a
  // text that is no number is refused.
  void insertRow(const QString& table, const QVariantList& values);
  // Insert naming every column, the auto-numbered one included (copies and replays keep numbers).
  void insertFullRow(const QString& table, const QVariantList& values);
  // Many rows of one table through one prepared statement (copies of whole tables).
  void insertFullRows(const QString& table, const QVector<ValueRow>& rows);

  // Transactions nest: only the outermost commits; a rollback anywhere undoes the whole. A commit
  // that fails (a doomed transaction, or one the database refuses) rolls back before it raises
  // DbError, so no transaction is left open on the connection. On a server the begin is sent with
  // the transaction's first statement (one round trip for both); one that sent none ends without a
  // word to the server.
  // A write transaction is the game's only writer from its begin to its end, on every backend
  // (Dialect::writeLock): code that reads and then writes sees no other program's write in between.
  // A read snapshot waits for no writer and sees the game as of one moment; nested in a transaction
  // it is that transaction.
  // A company's write writes the rows of that company only (and rows of its own it adds): it waits
  // for any other writer but those of the other companies' own rows.
  // A read kept from before the outermost begin (readAhead) is not answered inside the transaction:
  // what decides a write is read under the transaction's lock.
  void begin(TransactionKind kind = TransactionKind::Write, const QString& company = QString());
  void commit();
  void rollback();
  bool inTransaction() const { return depth_ > 0; }

  // Every write transaction of this connection (and of its reopenings) runs the check right after
  // its lock is taken; on a server in the same round trip as its begin. A row refuses the
  // transaction: the statement that sent the begin raises DbError with the refusal and the
  // transaction books nothing (it is rolled back). An empty read checks nothing.
  void setWriteCheck(const WriteCheck& check) { writeCheck_ = check; }
  // Whether a write transaction of this connection was refused by the check.
  bool writeRefused() const;

 private:
  QString insertStatement(const QString& table, bool withId, QVector<Column>* columns) const;
  QVariantList insertValues(const QString& table, const QVector<Column>& columns, const QVariantList& values) const;
  // The executed statement; it stays owned by this connection (valid until the next run).
  QSqlQuery& run(const QString& sql, const QVariantList& params);
  void prepareAhead(PostgresStatements& statements);
  // The outermost transaction is over (or the connection closed with one open).
  void endOutermost();
  // Opens a lost connection again, or raises LostConnection (inside the transaction it broke, while
  // the pause after a failed attempt lasts, or when the server still does not answer).
  void reopenIfLost();
  // The one place that decides a connection is lost, whatever noticed the break first (a statement,
  // reads sent ahead, a pipeline, the driver): true when it is, and it is then dropped.
  bool noticeLost();
  // Whether a use of the connection reads or may change rows (see onConnection).
  enum class Sent { Read, Change };
  // Runs one use of the connection; a failure that broke the connection drops it and raises
  // LostConnection: kCommitUnknown for a change sent outside a transaction, which the server commits
  // as it runs it, kServerUnreachable otherwise.
  template <typename Use>
  auto onConnection(Use&& use, Sent sent = Sent::Read) -> decltype(use());
  void dropConnection();
  struct Prepared;  // statements with bound values, prepared once per connection
  DbSettings settings_;
  Dialect dialect_;
  QString connectionName_;
  std::unique_ptr<Prepared> prepared_;
  int depth_ = 0;
  bool rollbackOnly_ = false;
  WriteCheck writeCheck_;
  bool writeRefused_ = false;
  bool lost_ = false;
  std::chrono::milliseconds reopenPause_{3000};
  std::chrono::steady_clock::time_point nextReopen_;
};

// Reads sent ahead (Database::readAhead): what is left of them is dropped with this object, so no
// later read is answered with rows read before.
class ReadsAhead {
 public:
  explicit ReadsAhead(Database* db) : db_(db) {}
  ReadsAhead(ReadsAhead&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  ReadsAhead(const ReadsAhead&) = delete;
  ReadsAhead& operator=(const ReadsAhead&) = delete;
  ReadsAhead& operator=(ReadsAhead&&) = delete;
  ~ReadsAhead() {
    if (db_) db_->dropReadsAhead();
  }

 private:
  Database* db_;
};

// The sum of a query's first column, each value cut to its whole part (toward zero; "", null and
// text without a number count 0): the "sum(cast(x as int))" of whole-number texts, without a cast
// that the server refuses for "".
double SumOfWholeNumbers(Database& db, const QString& sql, const QVariantList& params = {});

// Runs the body's statements as one transaction: committed by commit(), rolled back when the guard
// goes out of scope without it (an exception, an early return). A failed commit asks nothing of the
// caller: when its DbError arrives the transaction is already over (see Database::commit).
class Transaction {
 public:
  explicit Transaction(Database& db, TransactionKind kind = TransactionKind::Write) : db_(db) { db_.begin(kind); }
  // A write of the company's own rows only (Database::begin).
  Transaction(Database& db, const QString& company) : db_(db) { db_.begin(TransactionKind::CompanyWrite, company); }
  ~Transaction() {
    if (!done_) {
      try {
        db_.rollback();
      } catch (...) {
      }
    }
  }
  void commit() {
    db_.commit();
    done_ = true;
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace common
