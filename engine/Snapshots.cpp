#include "engine/Snapshots.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/Schema.h"
#include "common/TimeCounter.h"
#include "engine/Position.h"
#include "engine/SnapshotFormat.h"

namespace engine {
namespace {

const QString kPenaltyTable = QStringLiteral("记录罚分");
const QString kCompanyTable = QStringLiteral("公司信息");
// Columns of 公司信息 that never go into a file and that a replay leaves as they are.
const QStringList kKeptCompanyColumns = {QStringLiteral("密码"), QStringLiteral("状态")};

// Why a ledger table kept in part cannot be put back exactly: the company's rows up to the 序号 the
// file keeps are no longer the ones there were when it was written. "" when they are.
QString LedgerChangedSince(common::Database& db, const SnapshotContent& content) {
  for (const SnapshotTableRows& entry : content.tables) {
    if (!entry.part) continue;
    const common::Table& table = *entry.table;
    const common::ValueRow kept =
        db.queryValues(QStringLiteral("select count(*), sum(%1) from %2 where 公司 = ? and %1 <= ?")
                           .arg(table.columns[table.idIndex()].name, table.name),
                       {content.company, entry.keptUpTo})
            .front();
    if (common::LeadingNumber(common::ValueToText(kept.value(0))) != entry.keptRows ||
        common::LeadingNumber(common::ValueToText(kept.value(1))) != entry.keptIdSum)
      return QStringLiteral("备份之后本公司往年的“%1”记录有改动").arg(table.name);
  }
  return {};
}

// Puts the file's rows back; runs inside the caller's transaction and raises DbError on failure.
void Restore(common::Database& db, const SnapshotContent& content) {
  const QString& company = content.company;
  for (const SnapshotTableRows& entry : content.tables) {
    const common::Table& table = *entry.table;
    if (table.name == kPenaltyTable) continue;  // penalties stay as the instructor gave them

    // The values of 公司信息 that the replay keeps: the password and the presence stamp of now.
    QVector<QPair<int, QVariant>> kept;
    if (table.name == kCompanyTable) {
      const QVector<common::ValueRow> now =
          db.queryValues(QStringLiteral("select %1 from 公司信息 where 公司 = ? order by 序号 limit 1")
                             .arg(kKeptCompanyColumns.join(QLatin1Char(','))),
                         {company});
      for (int k = 0; k < kKeptCompanyColumns.size(); ++k) {
        const QVariant value = now.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : now.front().value(k);
        kept.append({table.indexOf(kKeptCompanyColumns[k]), value});
      }
    }

    // Rows written with numbers above every number the table holds now would leave the server's
    // counter behind them: it is moved on after the inserts.
    const int idColumn = table.idIndex();
    double fileMaxId = 0;
    for (const SnapshotRecord& row : entry.rows)
      fileMaxId = std::max(fileMaxId, common::ParseNumber(row[idColumn].text).value_or(0));
    const double tableMaxId = common::LeadingNumber(
        db.scalar(QStringLiteral("select max(%1) from %2").arg(table.columns[idColumn].name, table.name)));

    QVariantList replaced{company};
    const QString condition = SnapshotReplacedRows(entry, &replaced);
    db.execute(QStringLiteral("delete from %1 where 公司 = ?%2").arg(table.name, condition), replaced);
    QStringList names, marks;
    for (const common::Column& column : table.columns) {
      names << column.name;
      marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(table.name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (const SnapshotRecord& row : entry.rows) {
      QVariantList values;
      for (int c = 0; c < table.columns.size(); ++c) values << SnapshotValueOf(row[c], table.columns[c].kind);
      for (const auto& [column, value] : kept) values[column] = value;
      db.execute(insert, values);
    }
    if (fileMaxId > tableMaxId) {
      const QString reset = db.dialect().resetIdentity(table);
      if (!reset.isEmpty()) db.query(reset);
    }
  }

  // The market orders the company held, where no other company has taken the order since.
  for (const SnapshotRecord& order : content.orders) {
    const auto text = [](const SnapshotField& f) { return SnapshotValueOf(f, common::ColumnKind::Text); };
    db.execute(
        QStringLiteral("update 市场订单 set 选择公司 = ?, 开始时间 = ?, 完毕标志 = ? "
                       "where 订单号 = ? and coalesce(年度, '') = ? and (coalesce(选择公司, '') = '' or 选择公司 = ?)"),
        {text(order[2]), text(order[3]), text(order[4]), text(order[0]),
         QVariant(order[1].null ? QStringLiteral("") : order[1].text), company});
  }
}

// The snapshot's rows in one statement: a union of every snapshot table's rows of the company and of
// the market orders it holds. Each column sits in a result column of its own kind (the row number,
// numbers, texts, bytes), the others of the branch null: the backend hands every value over as a read
// of its own table would (same storage class or column type), so the file keeps exact values.
struct CompanyRowsRead {
  QString sql;
  QString missing;  // a table the schema lacks (then no statement)
  int branches = 0;
  // Per branch (tables, then the orders):
  QVector<QVector<int>> resultColumn;          // of each column read
  QVector<QVector<common::ColumnKind>> kinds;  // of each column read
  QVector<QVector<bool>> leftOut;              // the columns a file never holds (written null)
  std::vector<std::string> opening;            // the record that opens the branch's rows in a file
  QVector<int> ledger;                         // of a ledger table (kept in part) its place, else -1
  int firstNumber = 0;                         // the first result column of numbers
  int firstText = 0;                           // the first result column of texts (订单号 of an order)
  // The statement's values in order: the company (-1) or the 序号 a ledger table is kept up to.
  QVector<int> values;
};

CompanyRowsRead MissingTable(const QString& name) {
  CompanyRowsRead read;
  read.missing = name;
  return read;
}

CompanyRowsRead BuildCompanyRowsRead(common::Backend backend) {
  const common::Schema& schema = common::Schema::game();
  const common::Table* orders = schema.table(QStringLiteral("市场订单"));
  if (!orders) return MissingTable(QStringLiteral("市场订单"));
  // The branches: each table, its columns and the column naming the company; then the orders.
  struct Branch {
    QString table, where;
    QVector<common::Column> columns;
    bool ledger = false;
  };
  QVector<Branch> branches;
  for (const QString& name : SnapshotTables()) {
    const common::Table* table = schema.table(name);
    if (!table) return MissingTable(name);
    branches.append({name, QStringLiteral("公司"), table->columns, SnapshotLedgerTables().contains(name)});
  }
  Branch held{orders->name, QStringLiteral("选择公司"), {}, false};
  for (const QString& name : SnapshotOrderColumns()) held.columns << orders->columns[orders->indexOf(name)];
  branches.append(held);

  // Result columns: 0 the branch, 1 the row number, then numbers, texts and bytes, as many of each
  // kind as the widest branch has. The orders have no row number: they are ordered by 订单号, the
  // first text column.
  const common::ColumnKind kinds[] = {common::ColumnKind::Number, common::ColumnKind::Text, common::ColumnKind::Blob};
  // The types the schema gives these kinds, for the nulls that fill a branch's unused columns.
  const QString types[] = {QStringLiteral("numeric"), QStringLiteral("text"),
                           backend == common::Backend::Postgres ? QStringLiteral("bytea") : QStringLiteral("blob")};
  int widest[3] = {0, 0, 0};
  for (const Branch& b : branches)
    for (int k = 0; k < 3; ++k)
      widest[k] = std::max<int>(
          widest[k], static_cast<int>(std::count_if(b.columns.begin(), b.columns.end(),
                                                    [&](const common::Column& c) { return c.kind == kinds[k]; })));
  const int firstOf[3] = {2, 2 + widest[0], 2 + widest[0] + widest[1]};
  const int resultColumns = firstOf[2] + widest[2];

  CompanyRowsRead read;
  read.branches = static_cast<int>(branches.size());
  read.firstNumber = firstOf[0];
  for (int b = 0; b + 1 < branches.size(); ++b) {
    const common::Table& table = *schema.table(branches[b].table);
    QVector<bool> leftOut(table.columns.size(), false);
    if (table.name == kCompanyTable)
      for (const QString& column : kKeptCompanyColumns) leftOut[table.indexOf(column)] = true;
    read.leftOut << leftOut;
    read.opening.push_back(SnapshotTableRecord(table));
  }
  read.leftOut << QVector<bool>(held.columns.size(), false);
  read.opening.push_back(SnapshotOrdersRecord());
  QStringList selects;
  for (int b = 0; b < branches.size(); ++b) {
    const Branch& branch = branches[b];
    // Every result column null (of its kind's type) but the branch's number.
    QStringList nulls(resultColumns);
    nulls[0] = QString::number(b);
    nulls[1] = QStringLiteral("cast(null as integer)");
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < widest[k]; ++i) nulls[firstOf[k] + i] = QStringLiteral("cast(null as %1)").arg(types[k]);
    QStringList items = nulls;
    int used[3] = {0, 0, 0};
    QVector<int> at;
    QVector<common::ColumnKind> kinds;
    // The orders' columns are all written as texts.
    const bool orderBranch = b == branches.size() - 1;
    for (const common::Column& column : branch.columns) {
      kinds << (orderBranch ? common::ColumnKind::Text : column.kind);
      int slot = 1;
      if (column.kind != common::ColumnKind::Id) {
        const int k = column.kind == common::ColumnKind::Number ? 0 : column.kind == common::ColumnKind::Text ? 1 : 2;
        slot = firstOf[k] + used[k]++;
      }
      items[slot] = column.name;
      at << slot;
    }
    read.resultColumn << at;
    read.kinds << kinds;
    read.ledger << (branch.ledger ? static_cast<int>(SnapshotLedgerTables().indexOf(branch.table)) : -1);
    if (!branch.ledger) {
      selects << QStringLiteral("select %1 from %2 where %3 = ?")
                     .arg(items.join(QLatin1Char(',')), branch.table, branch.where);
      read.values << -1;
      continue;
    }
    // A ledger table: its rows after the 序号 kept up to, after one row (row number -1, first in the
    // branch) with the count and the sum of 序号 of the rows kept, in the first number columns. Both
    // read the company's index alone (it holds the row numbers) but for the rows written out.
    const QString id = schema.table(branch.table)->columns[schema.table(branch.table)->idIndex()].name;
    const int keptUpTo = read.ledger.back();
    QStringList totals = nulls;
    totals[1] = QStringLiteral("-1");
    totals[firstOf[0]] = QStringLiteral("cast(count(*) as numeric)");
    totals[firstOf[0] + 1] = QStringLiteral("cast(sum(%1) as numeric)").arg(id);
    selects << QStringLiteral("select %1 from %2 where 公司 = ? and %3 <= ?")
                   .arg(totals.join(QLatin1Char(',')), branch.table, id);
    selects << QStringLiteral("select %1 from %2 where 公司 = ? and %3 > ?")
                   .arg(items.join(QLatin1Char(',')), branch.table, id);
    read.values << -1 << keptUpTo << -1 << keptUpTo;
  }
  // No order: the rows are put in order once read (a sort in the statement costs a sorter per branch).
  read.sql = selects.join(QStringLiteral(" union all "));
  read.firstText = firstOf[1];
  return read;
}

const CompanyRowsRead& CompanyRowsReadOf(common::Backend backend) {
  static const CompanyRowsRead reads[] = {BuildCompanyRowsRead(common::Backend::Sqlite),
                                          BuildCompanyRowsRead(common::Backend::Postgres)};
  return reads[backend == common::Backend::Postgres ? 1 : 0];
}

const common::PreparedAhead kReadCompanyRows([](common::Backend backend) { return CompanyRowsReadOf(backend).sql; });

// Where the ledger tables of a company are kept up to (SnapshotLedgerTables() order), and the count
// and sum of 序号 of the rows up there when a file was last written.
struct LedgerKept {
  std::array<qint64, 3> upTo{};
  std::array<double, 3> rows{}, idSum{};
  bool operator==(const LedgerKept&) const = default;
};

// The ledger rows of a company after a 序号 in each ledger: the ledger's place in
// SnapshotLedgerTables(), the row's 序号 and its 年度.
const common::PreparedAhead kReadLedgerYears([](common::Backend) {
  QStringList selects;
  const QStringList& tables = SnapshotLedgerTables();
  for (int t = 0; t < tables.size(); ++t) {
    const common::Table& table = *common::Schema::game().table(tables[t]);
    const QString id = table.columns[table.idIndex()].name;
    selects << QStringLiteral("select %1, %2, cast(年度 as text) from %3 where 公司 = ? and %2 > ?")
                   .arg(t)
                   .arg(id, table.name);
  }
  return selects.join(QStringLiteral(" union all "));
});

// The last 序号 of the company's rows of the years before `year` in each ledger table: read once a
// year per company (see AppendCompanySnapshot), with a look at the 年度 of every row after `from`
// (last year's place, below which every row is of an earlier year, or 0).
LedgerKept LastRowsBeforeYear(common::Database& db, const QString& company, int year, const LedgerKept& from) {
  LedgerKept kept;
  kept.upTo = from.upTo;
  QVariantList values;
  for (const qint64 after : from.upTo) values << QVariant(company) << QVariant(after);
  for (const common::ValueRow& row : db.queryValues(kReadLedgerYears.text(db.backend()), values)) {
    const int t = row.value(0).toInt();
    if (common::LeadingNumber(common::ValueToText(row.value(2))) < year)
      kept.upTo[t] = std::max<qint64>(kept.upTo[t], row.value(1).toLongLong());
  }
  return kept;
}

// A whole number read (the branch, a row number): null as 0.
qint64 CellInteger(const common::CellView& cell) {
  return cell.kind == common::CellView::Kind::Integer ? cell.integer : common::CellValue(cell).toLongLong();
}

// A text read (an order's 订单号) as UTF-8.
std::string CellUtf8(const common::CellView& cell) {
  if (cell.kind == common::CellView::Kind::Text) return std::string(cell.text, static_cast<size_t>(cell.size));
  return common::ValueToText(common::CellValue(cell)).toStdString();
}

// The values of the company's rows read, its ledgers kept up to `kept`.
QVariantList CompanyRowsValues(const CompanyRowsRead& read, const QString& company, const LedgerKept& kept) {
  QVariantList values;
  values.reserve(read.values.size());
  for (const int ledger : read.values) values << (ledger < 0 ? QVariant(company) : QVariant(kept.upTo[ledger]));
  return values;
}

// Appends the file's text for `company` to out: its tables in SnapshotTables() order (each opened
// even without rows, its rows by row number; of a ledger table the `part` record and the rows after
// kept.upTo) and the orders it holds (by 订单号); the password and the presence stamp are left out.
// The counts and sums of the ledgers' kept rows go to kept. Returns "" or why not.
QString AppendCompanyRows(common::Database& db, const QString& company, LedgerKept& kept, std::string& out) {
  const CompanyRowsRead& read = CompanyRowsReadOf(db.backend());
  if (!read.missing.isEmpty()) return QStringLiteral("游戏数据库没有表“%1”").arg(read.missing);
  const QVariantList values = CompanyRowsValues(read, company, kept);
  const int orderBranch = read.branches - 1;
  AppendSnapshotStart(out, company);
  int opened = 0;  // branches whose opening record is written
  // Each row is made into its record as it is read, in one buffer kept for the thread's next
  // snapshot; the records are put in file order once all are read: by branch, then row number
  // (the aggregate row's -1 first), orders by 订单号.
  struct Place {
    int branch;
    qint64 number;
    std::string orderId;
    size_t from, to;  // the record in `records`
  };
  thread_local std::string records;
  thread_local std::vector<Place> places;
  records.clear();
  places.clear();
  db.readRows(read.sql, values, [&](const common::CellView* cells, int) {
    const int b = static_cast<int>(CellInteger(cells[0]));
    const qint64 number = CellInteger(cells[1]);
    const size_t from = records.size();
    if (const int ledger = read.ledger.at(b); ledger >= 0 && number == -1) {
      const QVariant rows = common::CellValue(cells[read.firstNumber]);
      const QVariant idSum = common::CellValue(cells[read.firstNumber + 1]);
      kept.rows[ledger] = common::LeadingNumber(common::ValueToText(rows));
      kept.idSum[ledger] = common::LeadingNumber(common::ValueToText(idSum));
      AppendSnapshotPart(records, kept.upTo[ledger], rows, idSum);
    } else {
      records += b == orderBranch ? "order" : "row";
      const QVector<int>& at = read.resultColumn.at(b);
      const QVector<common::ColumnKind>& kinds = read.kinds.at(b);
      const QVector<bool>& leftOut = read.leftOut.at(b);
      for (int c = 0; c < at.size(); ++c) {
        records += ',';
        if (!leftOut[c]) AppendSnapshotCell(records, cells[at[c]], kinds[c]);
      }
      records += "\r\n";
    }
    places.push_back(
        {b, number, b == orderBranch ? CellUtf8(cells[read.firstText]) : std::string(), from, records.size()});
  });
  std::sort(places.begin(), places.end(), [](const Place& x, const Place& y) {
    if (x.branch != y.branch) return x.branch < y.branch;
    if (x.number != y.number) return x.number < y.number;
    return x.orderId < y.orderId;
  });
  for (const Place& place : places) {
    for (; opened <= place.branch; ++opened) out += read.opening[opened];
    out.append(records, place.from, place.to - place.from);
  }
  for (; opened <= orderBranch; ++opened) out += read.opening[opened];
  AppendSnapshotEnd(out);
  return {};
}

// Where a company's ledgers are kept up to, per connection and company, and for which year.
struct Remembered {
  int year = 0;
  bool written = false;
  LedgerKept kept;
};

std::map<std::pair<const common::Database*, QString>, Remembered>& RememberedPlaces() {
  thread_local std::map<std::pair<const common::Database*, QString>, Remembered> remembered;
  return remembered;
}

// The company's snapshot text in out. Where its ledgers are kept up to is remembered per connection,
// company and year, so the rows of earlier years are looked at once a year; a replay is exact
// whatever that place is (the file says it and what lies below it), and it is looked for again when
// the rows below it are no longer those of the last file (a new game on the same connection).
QString AppendCompanySnapshot(common::Database& db, const QString& company, int year, std::string& out) {
  Remembered& r = RememberedPlaces()[{&db, company}];
  const size_t start = out.size();
  LedgerKept from;
  if (r.written && r.year == year) {
    LedgerKept kept = r.kept;
    const QString unread = AppendCompanyRows(db, company, kept, out);
    if (!unread.isEmpty() || kept == r.kept) return unread;
    out.resize(start);
  } else if (r.written && r.year < year) {
    from.upTo = r.kept.upTo;  // a new year: only last year's rows are new to look at
  }
  r = Remembered{year, false, LastRowsBeforeYear(db, company, year, from)};
  if (const QString unread = AppendCompanyRows(db, company, r.kept, out); !unread.isEmpty()) return unread;
  r.written = true;
  return {};
}

}  // namespace

QString SnapshotFolder(const common::ProgramContext& ctx) { return ctx.BackupFolder + QStringLiteral("csv/"); }

QString SnapshotFileName(const common::ProgramContext& ctx, const QString& tag, int stepNumber) {
  return ctx.CurrentCompany + QStringLiteral("_第") + QString::number(common::YearOfTime(ctx.CurrentTime)) +
         QStringLiteral("年") + tag + QStringLiteral("_第") + QString::number(common::QuarterOfTime(ctx.CurrentTime)) +
         QStringLiteral("季度_") + QStringLiteral("%1").arg(stepNumber, 2, 10, QLatin1Char('0')) + ctx.CurrentStep +
         QStringLiteral(".csv");
}

common::StatementCall StepSnapshotRead(Engine& e) {
  common::Database& db = e.db();
  const CompanyRowsRead& read = CompanyRowsReadOf(db.backend());
  const auto& remembered = RememberedPlaces();
  const auto found = remembered.find({&db, e.ctx.CurrentCompany});
  if (!read.missing.isEmpty() || found == remembered.end() || !found->second.written ||
      found->second.year != common::YearOfTime(e.ctx.CurrentTime))
    return {};
  return {read.sql, CompanyRowsValues(read, e.ctx.CurrentCompany, found->second.kept)};
}

QString WriteStepSnapshot(Engine& e, const QString& tag) {
  return WriteStepSnapshot(e, tag, StepNumber(e.db(), e.ctx.CurrentStep));
}

QString WriteStepSnapshot(Engine& e, const QString& tag, int stepNumber) {
  common::ProgramContext& ctx = e.ctx;
  if (ctx.BackupFolder.isEmpty()) return QStringLiteral("没有设定备份文件夹");
  const QString folder = SnapshotFolder(ctx);
  if (!QDir().mkpath(folder)) return QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(folder));
  common::Database& db = e.db();

  // The text is made in one buffer that keeps its room for the thread's next snapshot.
  thread_local std::string text;
  text.clear();
  if (const QString unread = AppendCompanySnapshot(db, ctx.CurrentCompany, common::YearOfTime(ctx.CurrentTime), text);
      !unread.isEmpty())
    return unread;

  // Written aside (a hidden name the listing never offers) and renamed into place, so the file is
  // whole or absent. It is not synced to the disk: the step change holds the game's write lock while
  // it writes, and the game database's own commit (write-ahead log, synchronous=normal) does not wait
  // for the disk either; a killed program loses neither.
  const QString name = SnapshotFileName(ctx, tag, stepNumber);
  const QString path = folder + name;
  QFile aside(folder + QLatin1Char('.') + name + QStringLiteral(".part"));
  const auto notWritten = [&](const QString& why) {
    aside.remove();
    return QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(path), why);
  };
  if (!aside.open(QIODevice::WriteOnly | QIODevice::Truncate)) return notWritten(aside.errorString());
  const qint64 size = static_cast<qint64>(text.size());
  if (aside.write(text.data(), size) != size || !aside.flush()) return notWritten(aside.errorString());
  aside.close();
  if (std::rename(QFile::encodeName(aside.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
    return notWritten(QString::fromLocal8Bit(std::strerror(errno)));
  return {};
}

QString ReadStepSnapshot(Engine& e, const QString& name, SnapshotContent* content) {
  QFile file(SnapshotFolder(e.ctx) + name);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("备份文件“%1”无法打开：%2").arg(name, file.errorString());
  return ParseSnapshot(file.readAll(), name, e.ctx.CurrentCompany, content);
}

QString ReplayStepSnapshot(Engine& e, const QString& name) {
  SnapshotContent content;
  const QString refused = ReadStepSnapshot(e, name, &content);
  if (!refused.isEmpty()) return refused;
  common::Database& db = e.db();
  try {
    common::Transaction transaction(db);
    if (const QString changed = LedgerChangedSince(db, content); !changed.isEmpty())
      return QStringLiteral("备份文件“%1”不能恢复：%2").arg(name, changed);
    Restore(db, content);
    transaction.commit();
  } catch (const common::DbError& error) {
    return QStringLiteral("备份文件“%1”恢复失败，数据未改变：%2").arg(name, error.message());
  }
  return {};
}

}  // namespace engine
