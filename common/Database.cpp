#include "common/Database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "common/Numbers.h"
#include "common/PostgresStatements.h"
#include "common/PreparedAhead.h"
#include "common/Schema.h"
#include "common/SqliteStatements.h"
#include "common/StatementCount.h"
#include "platform/OpenTransactions.h"

namespace common {
namespace {

QAtomicInt connectionCounter;
thread_local qint64 statementsSent = 0;

// The driver's reason on one line (the server's texts come with line breaks and indentation).
QString errorText(const QSqlError& error) {
  QString text = error.databaseText().simplified();
  if (text.isEmpty()) text = error.driverText().simplified();
  if (text.isEmpty()) text = error.text().simplified();
  return text;
}

// Whole doubles are bound as integers so that a text column never receives "5.0".
QVariant bindable(const QVariant& v) {
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
    const double d = v.toDouble();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return QVariant(static_cast<qlonglong>(d));
  }
  return v;
}

QVariantList bindableValues(const QVariantList& params) {
  QVariantList bound;
  bound.reserve(params.size());
  for (const QVariant& v : params) bound << bindable(v);
  return bound;
}

// The statement's "?" marks, those in quoted texts left out.
int PlaceholderCount(const QString& sql) {
  int count = 0;
  bool quoted = false;
  for (const QChar c : sql) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (c == QLatin1Char('?') && !quoted) ++count;
  }
  return count;
}

}  // namespace

bool IsNumericValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

qint64 StatementsSentByThisThread() { return statementsSent; }

QString ValueToText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) return FormatNumber(value.toDouble());
  if (IsNumericValue(value)) return QString::number(value.toLongLong());
  if (value.typeId() == QMetaType::QByteArray) return QString::fromUtf8(value.toByteArray());
  return value.toString();
}

// Prepared statements are kept per connection: the server parses and plans a statement once, and a
// later call only sends the values (one round trip instead of three on PostgreSQL).
struct Database::Prepared {
  static constexpr int kMaxStatements = 256;
  std::unordered_map<QString, std::unique_ptr<QSqlQuery>> statements;
  std::unique_ptr<QSqlQuery> oneShot;                         // the last statement run without values
  std::unordered_map<QString, TextRows> readThisTransaction;  // queryOncePerTransaction
  TextRows readNow;                                           // the same outside a transaction
  std::unique_ptr<DirectStatements> direct;                   // statements run on the backend's library
};

Database::Database(DbSettings settings)
    : settings_(std::move(settings)),
      dialect_(settings_.backend),
      connectionName_(QStringLiteral("meridex-%1").arg(connectionCounter.fetchAndAddRelaxed(1))),
      prepared_(std::make_unique<Prepared>()) {}

Database::~Database() { close(); }

bool Database::open(QString* error) {
  close();
  const bool mustBeAGame = backend() == Backend::Sqlite && !settings_.create && !settings_.standalone;
  if (mustBeAGame && !QFileInfo(settings_.sqliteFile).isFile()) {
    if (error) *error = kNoGameDatabase;
    return false;
  }
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect_.driverName(), connectionName_);
    dialect_.configureConnection(db, settings_);
    if (!db.isValid()) {
      if (error) *error = QStringLiteral("没有可用的数据库驱动程序 ") + dialect_.driverName();
    } else if (db.open()) {
      bool ok = true;
      QSqlQuery q(db);
      if (mustBeAGame) {
        if (!q.exec(QStringLiteral("select count(*) from sqlite_master")) || !q.next()) {
          ok = false;
          if (error) *error = errorText(q.lastError());
        } else if (q.value(0).toInt() == 0) {
          ok = false;
          if (error) *error = kNoGameDatabase;
        }
      }
      q.finish();
      for (const Dialect::SessionStatement& statement : dialect_.sessionSetup(settings_)) {
        if (!ok) break;
        if (q.exec(statement.sql) || !statement.required) continue;
        ok = false;
        if (error) *error = errorText(q.lastError());
        break;
      }
      if (ok) {
        dialect_.finishOpening(db);
        if (sqlite3* handle = backend() == Backend::Sqlite ? SqliteHandle(db) : nullptr)
          prepared_->direct = std::make_unique<SqliteStatements>(handle);
        if (PGconn* handle = backend() == Backend::Postgres ? PostgresHandle(db) : nullptr) {
          auto statements = std::make_unique<PostgresStatements>(handle);
          prepareAhead(*statements);
          prepared_->direct = std::move(statements);
        }
        if (error) error->clear();
        return true;
      }
    } else if (error) {
      *error = errorText(db.lastError());
    }
  }
  QSqlDatabase::removeDatabase(connectionName_);
  return false;
}

bool Database::isOpen() const {
  // A connection that broke stays open to its user: the next statement opens it again. The driver's
  // own isOpen() says closed as soon as its library finds the connection broken.
  return lost_ || QSqlDatabase::contains(connectionName_);
}

bool Database::noticeLost() {
  if (lost_) return true;
  if (!prepared_->direct || !prepared_->direct->connectionBroken()) return false;
  dropConnection();
  return true;
}

void Database::reopenIfLost() {
  // A connection the server ended while it was idle is opened again before anything is sent on it.
  if (depth_ == 0) noticeLost();
  if (!lost_) return;
  // The server has undone the transaction the connection broke in: none of it may go on on another.
  if (depth_ > 0 || std::chrono::steady_clock::now() < nextReopen_) throw LostConnection();
  QString error;
  if (open(&error)) return;
  lost_ = true;
  nextReopen_ = std::chrono::steady_clock::now() + reopenPause_;
  throw LostConnection();
}

template <typename Use>
auto Database::onConnection(Use&& use, Sent sent) -> decltype(use()) {
  reopenIfLost();
  const bool alone = depth_ == 0;
  try {
    return use();
  } catch (const DbError&) {
    if (!noticeLost()) throw;
    // A change sent outside a transaction commits on its own as the server runs it: a break before
    // its answer leaves unknown whether it did.
    if (alone && sent == Sent::Change) throw LostConnection(kCommitUnknown);
    throw LostConnection();
  }
}

namespace {

// Whether the statement changes rows (rather than reading them or steering a transaction).
bool ChangesRows(const QString& sql) {
  const QStringView text = QStringView(sql).trimmed();
  for (const QLatin1String verb : {QLatin1String("insert"), QLatin1String("update"), QLatin1String("delete")})
    if (text.startsWith(verb, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

void Database::dropConnection() {
  const int depth = depth_;
  close();
  // The transaction the connection broke in still counts as open until its owner ends it.
  depth_ = depth;
  if (depth > 0) platform::NoteTransactionBegun();
  rollbackOnly_ = depth > 0;
  lost_ = true;
  nextReopen_ = {};  // the next statement tries at once
}

// The statements of play, prepared while the program logs in. A statement the server refuses (a
// connection to a database that holds no game, or an older game) stops the preparing: each is then
// prepared when first run, and fails there with its message. Each read and update is also run once
// with every value null (it finds no row; the updates in a transaction that is undone): the server
// plans a prepared statement at its first run and a new connection learns each table's layout at
// its first use, work that would otherwise fall into the first step change of every team at once.
void Database::prepareAhead(PostgresStatements& statements) {
  const auto runWithNulls = [&](const QString& sql) {
    try {
      statements.run(sql, QVariantList(PlaceholderCount(sql), QVariant(QMetaType::fromType<QString>())), nullptr);
    } catch (const DbError&) {
    }
  };
  // A database without tables of its own (the server's maintenance database, a game the restore has
  // just created) holds nothing to prepare: the first statement would only fail, an error in the
  // server's log at every such connection.
  try {
    QVector<QVariantList> tables;
    statements.run(
        QStringLiteral("select exists (select 1 from pg_catalog.pg_tables where schemaname = current_schema())"), {},
        &tables);
    if (tables.isEmpty() || !tables[0].value(0).toBool()) return;
  } catch (const DbError&) {
    return;
  }
  QStringList changes;
  for (const QString& sql : StatementsPreparedAhead(backend())) {
    if (!statements.prepare(sql, nullptr)) break;
    if (sql.startsWith(QLatin1String("select "), Qt::CaseInsensitive)) runWithNulls(sql);
    const qsizetype where = sql.indexOf(QLatin1String(" where "), 0, Qt::CaseInsensitive);
    if (sql.startsWith(QLatin1String("update "), Qt::CaseInsensitive) && where > 0 &&
        sql.indexOf(QLatin1Char('?'), where) > 0 && !changes.contains(sql))
      changes << sql;
  }
  // The updates of play pick their rows by company or number: with nulls they find none, and the
  // transaction is undone whatever they did.
  if (changes.isEmpty()) return;
  try {
    statements.run(dialect_.beginTransaction(), {}, nullptr);
    for (const QString& sql : changes) runWithNulls(sql);
    statements.run(QStringLiteral("rollback"), {}, nullptr);
  } catch (const DbError&) {
  }
}

void Database::close() {
  prepared_->direct.reset();
  prepared_->statements.clear();
  prepared_->oneShot.reset();
  prepared_->readThisTransaction.clear();
  lost_ = false;
  if (QSqlDatabase::contains(connectionName_)) {
    {
      QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
  }
  // A transaction left open is over only once its connection is closed (it holds its locks till then).
  endOutermost();
}

QSqlQuery& Database::run(const QString& sql, const QVariantList& params) {
  QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
  if (!db.isOpen()) throw DbError(kGameNotOpen);
  if (prepared_->direct) prepared_->direct->sendHeldBegin();  // this statement goes through the driver
  ++statementsSent;
  if (params.isEmpty()) {
    prepared_->oneShot = std::make_unique<QSqlQuery>(db);
    QSqlQuery& q = *prepared_->oneShot;
    q.setForwardOnly(true);
    if (!q.exec(sql)) throw DbError(errorText(q.lastError()));
    return q;
  }
  auto found = prepared_->statements.find(sql);
  if (found == prepared_->statements.end()) {
    auto q = std::make_unique<QSqlQuery>(db);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) throw DbError(errorText(q->lastError()));
    if (prepared_->statements.size() >= Prepared::kMaxStatements) prepared_->statements.clear();
    found = prepared_->statements.emplace(sql, std::move(q)).first;
  }
  QSqlQuery& q = *found->second;
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, bindable(params[i]));
  if (!q.exec()) {
    const QString message = errorText(q.lastError());
    prepared_->statements.erase(found);  // prepared anew next time (the tables may have changed)
    throw DbError(message);
  }
  return q;
}

int Database::execute(const QString& sql, const QVariantList& params) {
  return onConnection(
      [&] {
        if (prepared_->direct) {
          ++statementsSent;
          return prepared_->direct->run(sql, bindableValues(params), nullptr);
        }
        QSqlQuery& q = run(sql, params);
        const int affected = q.numRowsAffected();
        q.finish();
        return affected;
      },
      ChangesRows(sql) ? Sent::Change : Sent::Read);
}

QVector<ValueRow> Database::queryValues(const QString& sql, const QVariantList& params) {
  return onConnection([&] {
    QVector<ValueRow> rows;
    if (prepared_->direct) {
      ++statementsSent;
      prepared_->direct->run(sql, bindableValues(params), &rows);
      return rows;
    }
    QSqlQuery& q = run(sql, params);
    const int columns = q.record().count();
    while (q.next()) {
      ValueRow row;
      row.reserve(columns);
      for (int c = 0; c < columns; ++c) row << q.value(c);
      rows << row;
    }
    if (q.lastError().isValid()) throw DbError(errorText(q.lastError()));
    q.finish();
    return rows;
  });
}

void Database::readRows(const QString& sql, const QVariantList& params, const RowVisitor& row) {
  if (prepared_->direct || lost_) {
    onConnection([&] {
      ++statementsSent;
      prepared_->direct->visit(sql, bindableValues(params), row);
    });
    return;
  }
  QVector<CellView> cells;
  for (const ValueRow& values : queryValues(sql, params)) {
    cells.resize(values.size());
    for (int c = 0; c < values.size(); ++c) cells[c] = {CellView::Kind::Value, 0, 0, nullptr, 0, &values[c]};
    row(cells.constData(), static_cast<int>(cells.size()));
  }
}

namespace {

QVector<StatementCall> BindableCalls(const QVector<StatementCall>& statements) {
  QVector<StatementCall> bound;
  bound.reserve(statements.size());
  for (const StatementCall& statement : statements) bound.append({statement.sql, bindableValues(statement.params)});
  return bound;
}

}  // namespace

QVector<int> Database::executeAll(const QVector<StatementCall>& statements) {
  const QVector<StatementCall> bound = BindableCalls(statements);
  if (prepared_->direct || lost_) {
    const bool changes =
        std::any_of(statements.begin(), statements.end(), [](const StatementCall& s) { return ChangesRows(s.sql); });
    return onConnection(
        [&] {
          statementsSent += statements.size();
          return prepared_->direct->runAll(bound);
        },
        changes ? Sent::Change : Sent::Read);
  }
  QVector<int> changed;
  for (const StatementCall& statement : bound) changed << execute(statement.sql, statement.params);
  return changed;
}

ReadsAhead Database::readAhead(const QVector<StatementCall>& reads) {
  if (backend() != Backend::Postgres) return ReadsAhead(nullptr);
  reopenIfLost();
  if (!prepared_->direct) return ReadsAhead(nullptr);
  prepared_->direct->readAhead(BindableCalls(reads));
  // A break the reads ran into is the lost connection of the reads that follow: they raise
  // LostConnection in a transaction, and outside one open the connection again.
  if (noticeLost()) return ReadsAhead(nullptr);
  return ReadsAhead(this);
}

void Database::dropReadsAhead() {
  if (prepared_->direct) prepared_->direct->dropAhead();
}

QVariant CellValue(const CellView& cell) {
  switch (cell.kind) {
    case CellView::Kind::Null:
      return QVariant(QMetaType::fromType<QString>());
    case CellView::Kind::Integer:
      return QVariant(static_cast<qlonglong>(cell.integer));
    case CellView::Kind::Real:
      return QVariant(cell.real);
    case CellView::Kind::Text:
      return QVariant(QString::fromUtf8(cell.text, cell.size));
    case CellView::Kind::Value:
      break;
  }
  return cell.value ? *cell.value : QVariant();
}

TextRows Database::query(const QString& sql, const QVariantList& params) {
  TextRows rows;
  for (const ValueRow& values : queryValues(sql, params)) {
    TextRow row;
    row.reserve(values.size());
    for (const QVariant& v : values) row << ValueToText(v);
    rows << row;
  }
  return rows;
}

QStringList Database::columnNames(const QString& sql) {
  return onConnection([&] {
    QSqlQuery& q = run(sql, {});
    QStringList names;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    q.finish();
    return names;
  });
}

QString Database::scalar(const QString& sql, const QVariantList& params) {
  const TextRows rows = query(sql, params);
  return rows.isEmpty() || rows.front().isEmpty() ? QString() : rows.front().front();
}

const TextRows& Database::queryOncePerTransaction(const QString& sql) {
  if (depth_ == 0) return prepared_->readNow = query(sql);
  auto found = prepared_->readThisTransaction.find(sql);
  if (found == prepared_->readThisTransaction.end())
    found = prepared_->readThisTransaction.emplace(sql, query(sql)).first;
  return found->second;
}

namespace {

QString InsertText(const QString& tableName, const QVector<Column>& columns) {
  QStringList names, marks;
  for (const Column& c : columns) {
    names << c.name;
    marks << QStringLiteral("?");
  }
  return QStringLiteral("insert into %1 (%2) values (%3)")
      .arg(tableName, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

}  // namespace

QString PositionalInsert(const QString& tableName) {
  const Table* table = Schema::game().table(tableName);
  return table ? InsertText(tableName, table->insertColumns()) : QString();
}

QString Database::insertStatement(const QString& tableName, bool withId, QVector<Column>* columns) const {
  const Table* table = Schema::game().table(tableName);
  if (!table) throw DbError(QStringLiteral("数据库中没有数据表 ") + tableName);
  *columns = withId ? table->columns : table->insertColumns();
  return InsertText(tableName, *columns);
}

QVariantList Database::insertValues(const QString& tableName, const QVector<Column>& columns,
                                    const QVariantList& values) const {
  if (values.size() != columns.size())
    throw DbError(
        QStringLiteral("数据表%1有%2列，给出的值有%3个").arg(tableName).arg(columns.size()).arg(values.size()));
  QVariantList bound;
  for (int i = 0; i < columns.size(); ++i) {
    QVariant v = values[i];
    const ColumnKind kind = columns[i].kind;
    if (kind == ColumnKind::Number || kind == ColumnKind::Id) {
      if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) {
        v = kind == ColumnKind::Id ? QVariant() : QVariant(0);
      } else if (v.typeId() == QMetaType::QString) {
        const auto number = ParseNumber(v.toString());
        if (!number) throw DbError(QStringLiteral("%1.%2：“%3”不是数字").arg(tableName, columns[i].name, v.toString()));
        v = *number;
      }
    } else if (kind == ColumnKind::Text && !v.isNull() && v.typeId() != QMetaType::QString) {
      v = ValueToText(v);
    }
    bound << bindable(v);
  }
  return bound;
}

void Database::insertRow(const QString& table, const QVariantList& values) {
  QVector<Column> columns;
  const QString sql = insertStatement(table, false, &columns);
  execute(sql, insertValues(table, columns, values));
}

void Database::insertFullRow(const QString& table, const QVariantList& values) {
  QVector<Column> columns;
  const QString sql = insertStatement(table, true, &columns);
  execute(sql, insertValues(table, columns, values));
}

void Database::insertFullRows(const QString& table, const QVector<ValueRow>& rows) {
  if (rows.isEmpty()) return;
  QVector<Column> columns;
  const QString sql = insertStatement(table, true, &columns);
  onConnection(
      [&] {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (!db.isOpen()) throw DbError(kGameNotOpen);
        if (prepared_->direct) prepared_->direct->sendHeldBegin();  // these statements go through the driver
        QSqlQuery q(db);
        if (!q.prepare(sql)) throw DbError(errorText(q.lastError()));
        for (const ValueRow& row : rows) {
          const QVariantList bound = insertValues(table, columns, row);
          for (int i = 0; i < bound.size(); ++i) q.bindValue(i, bound[i]);
          ++statementsSent;
          if (!q.exec()) throw DbError(errorText(q.lastError()));
        }
        q.finish();
      },
      Sent::Change);
}

void Database::begin(TransactionKind kind, const QString& company) {
  if (depth_ == 0) {
    reopenIfLost();  // the begin may be held back for the first statement: the connection must be there
    prepared_->readThisTransaction.clear();
    dropReadsAhead();  // read before the lock
    QStringList begin;
    switch (kind) {
      case TransactionKind::Write:
        begin << dialect_.beginTransaction();
        if (!dialect_.writeLock().isEmpty()) begin << dialect_.writeLock();
        break;
      case TransactionKind::CompanyWrite:
        begin << dialect_.beginTransaction() << dialect_.companyWriteLock(company);
        break;
      case TransactionKind::ReadSnapshot:
        begin << dialect_.beginReadSnapshot();
        break;
    }
    const WriteCheck* check =
        kind != TransactionKind::ReadSnapshot && !writeCheck_.read.sql.isEmpty() ? &writeCheck_ : nullptr;
    if (prepared_->direct && prepared_->direct->holdBegin(begin, check)) {
      statementsSent += check ? 2 : 1;
    } else {
      execute(begin.front());
      bool refused = false;
      try {
        for (qsizetype i = 1; i < begin.size(); ++i) execute(begin[i]);
        refused = check && !queryValues(check->read.sql, check->read.params).isEmpty();
      } catch (const DbError&) {
        // A lock or check that failed after the begin leaves no transaction open on the connection.
        try {
          execute(QStringLiteral("rollback"));
        } catch (const DbError&) {
        }
        throw;
      }
      if (refused) {
        writeRefused_ = true;
        execute(QStringLiteral("rollback"));
        throw DbError(check->refusal);
      }
    }
    rollbackOnly_ = false;
    platform::NoteTransactionBegun();
  }
  ++depth_;
}

bool Database::writeRefused() const {
  return writeRefused_ || (prepared_->direct && prepared_->direct->beginRefused());
}

void Database::commit() {
  if (depth_ <= 0) throw DbError(QStringLiteral("程序错误：没有可提交的事务"));
  if (depth_ > 1) {
    --depth_;
    return;
  }
  if (lost_) {  // the server has undone the transaction with its connection
    endOutermost();
    prepared_->readThisTransaction.clear();
    throw LostConnection();
  }
  if (rollbackOnly_) {
    rollback();
    throw DbError(QStringLiteral("操作没有完成，数据已恢复原样"));
  }
  if (prepared_->direct && prepared_->direct->beginRefused()) {  // what ran after the check is undone
    rollback();
    throw DbError(writeCheck_.refusal);
  }
  prepared_->readThisTransaction.clear();
  if (prepared_->direct && prepared_->direct->dropHeldBegin()) {  // nothing was sent: nothing to end
    endOutermost();
    return;
  }
  // A connection the server has already ended is told apart from one that breaks under the commit,
  // whose outcome nobody here can know.
  if (noticeLost()) {
    endOutermost();
    throw LostConnection();
  }
  try {
    execute(QStringLiteral("commit"));
  } catch (const LostConnection&) {
    endOutermost();
    throw LostConnection(kCommitUnknown);
  } catch (const DbError&) {
    // A failed COMMIT leaves nothing half-open on the connection. One that broke is not opened again
    // for the rollback: the server undid the transaction with it.
    if (!lost_) {
      try {
        execute(QStringLiteral("rollback"));
      } catch (const DbError&) {
      }
    }
    endOutermost();
    throw;
  }
  endOutermost();
}

void Database::rollback() {
  if (depth_ <= 0) return;
  if (depth_ > 1) {
    --depth_;
    rollbackOnly_ = true;
    return;
  }
  rollbackOnly_ = false;
  prepared_->readThisTransaction.clear();
  if (prepared_->direct && prepared_->direct->beginRefused()) writeRefused_ = true;
  // Sent while the transaction still counts as open, so that a connection found broken is not opened
  // again for it: the server undid the transaction with the connection.
  try {
    if (!lost_ && !(prepared_->direct && prepared_->direct->dropHeldBegin())) execute(QStringLiteral("rollback"));
  } catch (const LostConnection&) {
  } catch (const DbError&) {
    endOutermost();
    throw;
  }
  endOutermost();
}

void Database::endOutermost() {
  if (depth_ > 0) platform::NoteTransactionEnded();
  depth_ = 0;
  rollbackOnly_ = false;
}

double SumOfWholeNumbers(Database& db, const QString& sql, const QVariantList& params) {
  double total = 0;
  for (const ValueRow& row : db.queryValues(sql, params)) total += std::trunc(LeadingNumber(ValueToText(row.value(0))));
  return total;
}

}  // namespace common
