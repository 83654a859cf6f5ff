#pragma once
// The record format of the step snapshot files: a snapshot's content as fields, written to the
// file's text and parsed back. A file holds data rows, not statements: every value is quoted with
// its quotes doubled and its line breaks and backslashes escaped, a null is an empty unquoted
// field, so any value comes back exactly.
//
// File layout (UTF-8, one record per line, blank lines ignored):
//   meridex-snapshot,1,<company>
//   table,<table>,<column>,...          one per table, in the fixed order, then its rows
//   part,<kept>,<rows>,<sum>            a ledger table: only its rows after 序号 <kept> follow
//   row,<value>,...                     every column, 序号 first
//   orders,订单号,年度,选择公司,开始时间,完毕标志
//   order,<value>,...                   the market orders the company held
//   end
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <string>

#include "common/Database.h"
#include "common/Schema.h"

namespace engine {

// The 23 company tables of a snapshot, in file order.
const QStringList& SnapshotTables();

// The ledger tables (journal, expenses, operation record) that only grow as a company plays: a file
// keeps the company's rows after a 序号 (the last of the years before the position's), so its size
// does not grow with the game. Its `part` record gives that 序号 and the count and the sum of 序号
// of the company's rows up to it; a replay replaces the rows after it and refuses when the rows up to
// it are no longer those.
const QStringList& SnapshotLedgerTables();

// The columns of 市场订单 that a snapshot keeps for the orders the company held, in file order.
const QStringList& SnapshotOrderColumns();

// A field of a record: null (nothing between the commas) or a text.
struct SnapshotField {
  bool null = false;
  QString text;
};
using SnapshotRecord = QVector<SnapshotField>;

struct SnapshotTableRows {
  const common::Table* table = nullptr;
  QVector<SnapshotRecord> rows;  // every column of the table, in its defined order
  // A ledger table kept in part (a `part` record): the rows up to 序号 keptUpTo stay as they are,
  // keptRows of them with 序号 summing to keptIdSum when the file was written.
  bool part = false;
  double keptUpTo = 0, keptRows = 0, keptIdSum = 0;
};

// What a file holds.
struct SnapshotContent {
  QString company;
  QVector<SnapshotTableRows> tables;  // in file order
  QVector<SnapshotRecord> orders;     // SnapshotOrderColumns()
};

// The condition, to append to "where 公司 = ?", that picks the company's rows a replay of `rows`
// replaces: all of them (""), or of a table kept in part those after keptUpTo. Appends its values
// to args.
QString SnapshotReplacedRows(const SnapshotTableRows& rows, QVariantList* args);

// A field bound as the column takes it: numbers as numbers, a blob decoded, a null as a null of the
// column's type, an empty text as '' (never a null).
QVariant SnapshotValueOf(const SnapshotField& field, common::ColumnKind kind);

// Writing a file: its records appended one after the other to one UTF-8 buffer, CR LF after each
// (the writer makes no SnapshotContent: a step change writes a snapshot, and only a replay parses one).
// The first record, naming the company.
void AppendSnapshotStart(std::string& out, const QString& company);
// The record that opens a table's rows (the same for every file: built once and kept).
std::string SnapshotTableRecord(const common::Table& table);
// The `part` record of a ledger table: the 序号 kept up to, then the count and the sum of the kept
// rows' 序号 as the database hands them over (a null as 0).
void AppendSnapshotPart(std::string& out, qint64 keptUpTo, const QVariant& keptRows, const QVariant& keptIdSum);
// The record that opens the market orders.
std::string SnapshotOrdersRecord();
// A stored value as a field, appended: null as nothing, anything else quoted, numbers written so
// that they read back to the same number, a blob column's bytes as base64.
void AppendSnapshotField(std::string& out, const QVariant& value, common::ColumnKind kind);
// The same for a value looked at where the driver holds it (the same text as for its CellValue).
void AppendSnapshotCell(std::string& out, const common::CellView& cell, common::ColumnKind kind);
// The last record.
void AppendSnapshotEnd(std::string& out);

// Parses and checks a whole file: it must be a complete snapshot of `company` whose tables still
// have the columns of the game database. Returns "" or the message saying why the file named
// `name` cannot be put back.
QString ParseSnapshot(const QByteArray& bytes, const QString& name, const QString& company, SnapshotContent* content);

}  // namespace engine
