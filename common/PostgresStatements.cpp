#include "common/PostgresStatements.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "common/StatementCount.h"

namespace common {
namespace {

thread_local qint64 roundTrips = 0;

// Type numbers of the server's built-in types (pg_type.oid; fixed since the server's first releases).
enum Oid : unsigned {
  kBool = 16,
  kBytea = 17,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kOid = 26,
  kFloat4 = 700,
  kFloat8 = 701,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestampTz = 1184,
  kTimeTz = 1266,
  kNumeric = 1700,
};

// The type Qt's driver gives a column of the server's type.
QMetaType TypeOf(unsigned oid) {
  switch (oid) {
    case kBool:
      return QMetaType::fromType<bool>();
    case kInt8:
      return QMetaType::fromType<qlonglong>();
    case kInt2:
    case kInt4:
    case kOid:
      return QMetaType::fromType<int>();
    case kFloat4:
    case kFloat8:
    case kNumeric:
      return QMetaType::fromType<double>();
    case kBytea:
      return QMetaType::fromType<QByteArray>();
    case kDate:
      return QMetaType::fromType<QDate>();
    case kTime:
    case kTimeTz:
      return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz:
      return QMetaType::fromType<QDateTime>();
    default:
      return QMetaType::fromType<QString>();
  }
}

// A number as the server writes it ("NaN", "Infinity" and "-Infinity" included), read whatever the
// program's locale.
double RealOf(const char* text, int size) {
  double value = 0;
  const char* end = text + size;
  if (std::from_chars(text, end, value).ec == std::errc()) return value;
  if (size > 0 && text[0] == '-') return -std::numeric_limits<double>::infinity();
  if (size > 0 && (text[0] == 'I' || text[0] == 'i')) return std::numeric_limits<double>::infinity();
  return std::numeric_limits<double>::quiet_NaN();
}

qint64 IntegerOf(const char* text, int size) {
  qint64 value = 0;
  std::from_chars(text, text + size, value);
  return value;
}

QByteArray BytesOf(const char* text) {
  size_t size = 0;
  unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
  if (!bytes) return QByteArray("");
  QByteArray copy(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
  PQfreemem(bytes);
  return copy;
}

// A value of the result as Qt's driver hands it over.
QVariant ValueOf(const PGresult* result, int row, int column) {
  const unsigned oid = PQftype(result, column);
  if (PQgetisnull(result, row, column)) return QVariant(TypeOf(oid));
  const char* text = PQgetvalue(result, row, column);
  const int size = PQgetlength(result, row, column);
  switch (oid) {
    case kBool:
      return QVariant(text[0] == 't');
    case kInt8: {
      // The driver reads a bigint that is not negative as unsigned.
      if (size > 0 && text[0] == '-') return QVariant(static_cast<qlonglong>(IntegerOf(text, size)));
      qulonglong value = 0;
      std::from_chars(text, text + size, value);
      return QVariant(value);
    }
    case kInt2:
    case kInt4:
    case kOid:
      return QVariant(static_cast<int>(IntegerOf(text, size)));
    case kFloat4:
    case kFloat8:
    case kNumeric:
      return QVariant(RealOf(text, size));
    case kBytea:
      return QVariant(BytesOf(text));
    case kDate:
      return QVariant(QDate::fromString(QString::fromLatin1(text, size), Qt::ISODate));
    case kTime:
    case kTimeTz:
      return QVariant(QTime::fromString(QString::fromLatin1(text, size), Qt::ISODateWithMs));
    case kTimestamp:
    case kTimestampTz:
      return QVariant(QDateTime::fromString(QString::fromLatin1(text, size), Qt::ISODateWithMs));
    default:
      return QVariant(QString::fromUtf8(text, size));
  }
}

// The statement with "?" marks as the server numbers them ($1, $2, ...); marks in quoted texts stay.
QByteArray NumberedMarks(const QString& sql) {
  QString numbered;
  numbered.reserve(sql.size() + 16);
  bool quoted = false;
  int mark = 0;
  for (const QChar c : sql) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (c == QLatin1Char('?') && !quoted) {
      numbered += QLatin1Char('$') + QString::number(++mark);
      continue;
    }
    numbered += c;
  }
  return numbered.toUtf8();
}

// A number as the server reads the driver's literal of it: the shortest digits that give the double
// back, written out without an exponent (-1e-07 is -0.0000001; a numeric read as text says so).
QByteArray DecimalText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  char scientific[32];
  const auto written = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
  const std::string_view text(scientific, static_cast<size_t>(written.ptr - scientific));
  const size_t e = text.find('e');
  const bool negative = text.front() == '-';
  QByteArray digits;
  for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  const int point = exponent + 1;  // digits before the decimal point
  QByteArray out = negative ? "-" : "";
  if (point <= 0)
    out += "0." + QByteArray(-point, '0') + digits;
  else if (point >= digits.size())
    out += digits + QByteArray(point - digits.size(), '0');
  else
    out += digits.left(point) + "." + digits.mid(point);
  return out;
}

// The values as the server receives them: each the text of the literal the driver would write,
// null as no value.
struct SentValues {
  explicit SentValues(const QVariantList& params) {
    texts.reserve(params.size());
    for (const QVariant& value : params) {
      if (BoundAsNull(value)) {
        texts.emplace_back();
        continue;
      }
      switch (value.typeId()) {
        case QMetaType::QByteArray:
          // The driver's literal: the bytes in hex, which the server reads as those bytes into a
          // bytea and as the hex text into a text.
          texts.push_back("\\x" + value.toByteArray().toHex());
          break;
        case QMetaType::Bool:
          texts.emplace_back(value.toBool() ? "true" : "false");
          break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::LongLong:
          texts.push_back(QByteArray::number(value.toLongLong()));
          break;
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
          texts.push_back(QByteArray::number(value.toULongLong()));
          break;
        case QMetaType::Double:
        case QMetaType::Float:
          texts.push_back(DecimalText(value.toDouble()));
          break;
        case QMetaType::QDateTime:
          texts.push_back(value.toDateTime().toString(Qt::ISODateWithMs).toUtf8());
          break;
        case QMetaType::QDate:
          texts.push_back(value.toDate().toString(Qt::ISODate).toUtf8());
          break;
        case QMetaType::QTime:
          texts.push_back(value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toUtf8());
          break;
        default:
          texts.push_back(value.toString().toUtf8());
      }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      const bool null = BoundAsNull(params[static_cast<int>(i)]);
      values.push_back(null ? nullptr : texts[i].constData());
    }
  }
  int count() const { return static_cast<int>(values.size()); }
  std::vector<QByteArray> texts;
  std::vector<const char*> values;
};

using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// Queues a statement in pipeline mode: prepared when it has a name, else with its values. 1 when queued.
int Queue(PGconn* connection, const std::string* name, const QString& sql, const SentValues& values) {
  return name
             ? PQsendQueryPrepared(connection, name->c_str(), values.count(), values.values.data(), nullptr, nullptr, 0)
             : PQsendQueryParams(connection, NumberedMarks(sql).constData(), values.count(), nullptr,
                                 values.values.data(), nullptr, nullptr, 0);
}

QString ErrorOf(PGconn* connection, const PGresult* result) {
  QString text = result ? QString::fromUtf8(PQresultErrorMessage(result)).simplified() : QString();
  if (text.isEmpty()) text = QString::fromUtf8(PQerrorMessage(connection)).simplified();
  return text;
}

// The next result of a pipeline, read to its end.
Result NextResult(PGconn* connection) {
  Result result(PQgetResult(connection), &PQclear);
  for (PGresult* more = PQgetResult(connection); more; more = PQgetResult(connection)) PQclear(more);
  return result;
}

}  // namespace

qint64 ServerRoundTripsByThisThread() { return roundTrips; }

PGconn* PostgresHandle(QSqlDatabase& connection) {
  const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
  // The driver names the type by its struct ("pg_conn*").
  if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
    return nullptr;
  return *static_cast<PGconn* const*>(handle.constData());
}

bool PostgresStatements::prepare(const QString& sql, QString* error) {
  if (names_.count(sql)) return true;
  const std::string name = "mx" + std::to_string(++named_);
  ++roundTrips;
  const Result prepared(PQprepare(connection_, name.c_str(), NumberedMarks(sql).constData(), 0, nullptr), &PQclear);
  if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
    if (error) *error = ErrorOf(connection_, prepared.get());
    return false;
  }
  names_.emplace(sql, name);
  return true;
}

bool PostgresStatements::connectionBroken() {
  // Reads without waiting: the server's last word, then the end of the connection after it.
  for (int read = 0; read < 2 && PQstatus(connection_) == CONNECTION_OK; ++read) PQconsumeInput(connection_);
  return PQstatus(connection_) == CONNECTION_BAD;
}

void PostgresStatements::dropAhead() {
  for (const Ahead& kept : ahead_) PQclear(kept.result);
  ahead_.clear();
}

bool PostgresStatements::holdBegin(const QStringList& statements, const WriteCheck* check) {
  begin_.clear();
  for (const QString& statement : statements) begin_.push_back(statement.toUtf8());
  check_.reset();
  if (check) check_ = *check;
  refused_ = false;
  return true;
}

bool PostgresStatements::dropHeldBegin() {
  const bool held = !begin_.empty();
  begin_.clear();
  check_.reset();
  return held;
}

namespace {

bool Succeeded(const PGresult* result) {
  const ExecStatusType status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

void PostgresStatements::sendHeldBegin() {
  if (begin_.empty()) return;
  if (check_) {  // a read with values: the begin and the check in one pipeline
    QString failure;
    sendTogether({}, &failure);
    if (!failure.isEmpty()) throw DbError(failure);
    return;
  }
  // The begin's statements in one text: one round trip, the last one's result (the first failure
  // stops the rest and is what comes back).
  QByteArray text;
  for (const QByteArray& statement : begin_) text += statement + ';';
  ++roundTrips;
  const Result result(PQexec(connection_, text.constData()), &PQclear);
  if (!Succeeded(result.get())) {
    // A transaction the server began (the write lock failed after it) is ended by the rollback.
    if (PQtransactionStatus(connection_) != PQTRANS_IDLE) begin_.clear();
    throw DbError(ErrorOf(connection_, result.get()));
  }
  begin_.clear();
}

std::vector<Result> PostgresStatements::sendTogether(const std::vector<const StatementCall*>& statements,
                                                     QString* failure) {
  std::vector<Result> results;
  if (PQenterPipelineMode(connection_) != 1) {
    *failure = ErrorOf(connection_, nullptr);
    return results;
  }
  // A held begin goes first, then its check; should the begin fail, the statements after it fail too.
  size_t beginSent = 0;
  for (const QByteArray& statement : begin_) {
    if (PQsendQueryParams(connection_, statement.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) break;
    ++beginSent;
  }
  bool queued = beginSent == begin_.size();
  bool checkQueued = false;
  if (queued && check_ && !begin_.empty()) {
    const auto found = names_.find(check_->read.sql);
    queued = checkQueued = Queue(connection_, found != names_.end() ? &found->second : nullptr, check_->read.sql,
                                 SentValues(check_->read.params)) == 1;
  }
  size_t sent = 0;
  if (queued) {
    for (const StatementCall* statement : statements) {
      const auto found = names_.find(statement->sql);
      if (Queue(connection_, found != names_.end() ? &found->second : nullptr, statement->sql,
                SentValues(statement->params)) != 1)
        break;
      ++sent;
    }
  }
  const bool synced = PQpipelineSync(connection_) == 1;
  ++roundTrips;
  // Each statement's result, then the end of its results; after a failure the server runs none of
  // the rest (each reports the pipeline aborted).
  // Once the begin itself went through the server holds a transaction, which the caller's
  // rollback must end should a statement after it (the write lock) fail.
  bool began = false;
  for (size_t i = 0; i < beginSent; ++i) {
    const Result begun = NextResult(connection_);
    if (Succeeded(begun.get()))
      began = began || i == 0;
    else if (failure->isEmpty())
      *failure = ErrorOf(connection_, begun.get());
  }
  bool refused = false;
  if (checkQueued) {
    const Result checked = NextResult(connection_);
    if (!Succeeded(checked.get())) {
      if (failure->isEmpty()) *failure = ErrorOf(connection_, checked.get());
    } else if (PQntuples(checked.get()) > 0) {
      refused = refused_ = true;
    }
  }
  const QString refusal = check_ ? check_->refusal : QString();
  if (began) {
    begin_.clear();
    check_.reset();
  }
  if (failure->isEmpty() && (!queued || sent < statements.size())) *failure = ErrorOf(connection_, nullptr);
  for (size_t i = 0; i < sent; ++i) results.push_back(NextResult(connection_));
  if (synced) PQclear(PQgetResult(connection_));  // the pipeline's end
  PQexitPipelineMode(connection_);
  if (refused && began) throw DbError(refusal);
  return results;
}

void PostgresStatements::readAhead(const QVector<StatementCall>& reads) {
  // What is kept for one of these reads stays kept; the rest of what is kept goes, and the reads
  // prepared ahead that are not kept are sent.
  std::vector<Ahead> stays;
  std::vector<const StatementCall*> wanted;
  for (const StatementCall& read : reads) {
    const auto kept = std::find_if(ahead_.begin(), ahead_.end(), [&](const Ahead& a) {
      return a.result && a.sql == read.sql && a.params == read.params;
    });
    if (kept != ahead_.end()) {
      stays.push_back(*kept);
      kept->result = nullptr;
    } else if (names_.count(read.sql)) {
      wanted.push_back(&read);
    }
  }
  dropAhead();
  ahead_ = std::move(stays);
  if (wanted.empty()) return;
  // A read that failed (or all, when the begin sent with them failed) is not kept: run sends it
  // again and reports what the server says.
  QString failure;
  std::vector<Result> results = sendTogether(wanted, &failure);
  for (size_t i = 0; i < results.size(); ++i)
    if (PQresultStatus(results[i].get()) == PGRES_TUPLES_OK)
      ahead_.push_back({wanted[i]->sql, wanted[i]->params, results[i].release()});
}

QVector<int> PostgresStatements::runAll(const QVector<StatementCall>& statements) {
  dropAhead();
  for (const StatementCall& statement : statements) {
    QString refused;
    if (!statement.params.isEmpty() && names_.size() < kMaxStatements && !prepare(statement.sql, &refused))
      throw DbError(refused);
  }
  std::vector<const StatementCall*> list;
  for (const StatementCall& statement : statements) list.push_back(&statement);
  QString failure;
  const std::vector<Result> results = sendTogether(list, &failure);
  QVector<int> changed;
  for (const Result& result : results) {
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
      changed << QByteArray(PQcmdTuples(result.get())).toInt();
    else if (failure.isEmpty())
      failure = ErrorOf(connection_, result.get());
  }
  if (!failure.isEmpty()) throw DbError(failure);
  return changed;
}

PGresult* PostgresStatements::exec(const QString& sql, const QVariantList& params) {
  if (!ahead_.empty()) {
    for (auto kept = ahead_.begin(); kept != ahead_.end(); ++kept)
      if (kept->sql == sql && kept->params == params) {
        PGresult* result = kept->result;
        ahead_.erase(kept);
        return result;
      }
    if (!sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) dropAhead();
  }
  auto found = names_.find(sql);
  if (found == names_.end() && !params.isEmpty() && names_.size() < kMaxStatements) {
    QString refused;
    if (!prepare(sql, &refused)) throw DbError(refused);
    found = names_.find(sql);
  }
  PGresult* result = nullptr;
  if (!begin_.empty() && (found != names_.end() || !params.isEmpty())) {
    // The held begin and the statement in one round trip.
    const StatementCall call{sql, params};
    QString failure;
    std::vector<Result> results = sendTogether({&call}, &failure);
    if (!failure.isEmpty()) throw DbError(failure);
    result = results.front().release();
  } else {
    sendHeldBegin();
    ++roundTrips;
    const SentValues sent(params);
    if (found != names_.end())
      result =
          PQexecPrepared(connection_, found->second.c_str(), sent.count(), sent.values.data(), nullptr, nullptr, 0);
    else if (params.isEmpty())
      result = PQexec(connection_, sql.toUtf8().constData());
    else
      result = PQexecParams(connection_, NumberedMarks(sql).constData(), sent.count(), nullptr, sent.values.data(),
                            nullptr, nullptr, 0);
  }
  switch (PQresultStatus(result)) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY:
      return result;
    default:
      break;
  }
  const QString message = ErrorOf(connection_, result);
  PQclear(result);
  if (found != names_.end()) names_.erase(found);  // prepared anew next time (the tables may have changed)
  throw DbError(message);
}

int PostgresStatements::run(const QString& sql, const QVariantList& params, QVector<QVariantList>* rows) {
  const Result result(exec(sql, params), &PQclear);
  if (rows) {
    const int count = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    rows->reserve(rows->size() + count);
    for (int r = 0; r < count; ++r) {
      QVariantList row;
      row.reserve(columns);
      for (int c = 0; c < columns; ++c) row.append(ValueOf(result.get(), r, c));
      rows->append(std::move(row));
    }
  }
  return QByteArray(PQcmdTuples(result.get())).toInt();
}

void PostgresStatements::visit(const QString& sql, const QVariantList& params, const RowVisitor& row) {
  const Result result(exec(sql, params), &PQclear);
  const PGresult* r = result.get();
  const int count = PQntuples(r);
  const int columns = PQnfields(r);
  QVector<CellView> cells(columns);
  QVector<QVariant> values(columns);
  for (int at = 0; at < count; ++at) {
    for (int c = 0; c < columns; ++c) {
      CellView& cell = cells[c];
      cell = CellView();
      if (PQgetisnull(r, at, c)) continue;
      const char* text = PQgetvalue(r, at, c);
      const int size = PQgetlength(r, at, c);
      // The cell's kind follows the type the driver gives the column.
      switch (TypeOf(PQftype(r, c)).id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
          cell.kind = CellView::Kind::Integer;
          cell.integer = IntegerOf(text, size);
          break;
        case QMetaType::Double:
          cell.kind = CellView::Kind::Real;
          cell.real = RealOf(text, size);
          break;
        case QMetaType::QString:
          cell.kind = CellView::Kind::Text;
          cell.text = text;
          cell.size = size;
          break;
        default:
          values[c] = ValueOf(r, at, c);
          cell.kind = CellView::Kind::Value;
          cell.value = &values[c];
      }
    }
    row(cells.constData(), columns);
  }
}

}  // namespace common
