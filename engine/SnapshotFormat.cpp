/*
 * Turns a snapshot's content into the text of a file and back. The writers append records ending
 * in CR LF to one UTF-8 std::string, and ParseSnapshot splits each line into fields with
 * SplitRecord and checks them into a SnapshotContent. The quoting done by AppendQuoted and
 * PutEscaped is exactly what SplitRecord undoes, so any written value reads back as the same text,
 * and an empty unquoted field stands for null. Records must come in a fixed order: the start
 * record, then each table with an optional part record before its rows, then the orders block,
 * then end. SnapshotValueOf turns a parsed field into the QVariant a replay binds, and
 * SnapshotReplacedRows gives the delete condition that matches a ledger table kept in part.
 */
#include "engine/SnapshotFormat.h"

#include <QLocale>
#include <QStringDecoder>
#include <QUtf8StringView>
#include <algorithm>
#include <charconv>

#include "common/Database.h"
#include "common/Numbers.h"

namespace engine {
namespace {

const QString kMagic = QStringLiteral("meridex-snapshot");
// Version 2 added the `part` record; a file of version 1 holds every table whole and still replays.
const QString kVersion = QStringLiteral("2");
// ParseSnapshot still accepts files of this version, but AppendSnapshotStart only ever writes
// kVersion.
const QString kWholeTablesVersion = QStringLiteral("1");
const QString kCompanyTable = QStringLiteral("公司信息");

// A byte of a text's UTF-8 at p, escaped as a field needs (quotes doubled, backslashes and line
// breaks as \\, \n, \r); returns where the next byte goes.
char* PutEscaped(char* p, char c) {
  // Only the four marks that SplitRecord treats specially are changed, each into two bytes, so the
  // output is at most twice the input; every other byte passes through unchanged.
  switch (c) {
    case '"':
      *p++ = '"';
      *p++ = '"';
      break;
    case '\\':
      *p++ = '\\';
      *p++ = '\\';
      break;
    case '\n':
      *p++ = '\\';
      *p++ = 'n';
      break;
    case '\r':
      *p++ = '\\';
      *p++ = 'r';
      break;
    default:
      *p++ = c;
  }
  return p;
}

// UTF-8 text quoted as a field, appended.
void AppendQuotedUtf8(std::string& out, const char* utf8, qsizetype size) {
  const size_t start = out.size();
  // Room is made once for the worst case, where every byte is escaped, plus both quotes: 5 input
  // bytes reserve 12. The final resize drops whatever was not used.
  out.resize(start + 2 * static_cast<size_t>(size) + 2);
  char* p = out.data() + start;
  *p++ = '"';
  for (qsizetype i = 0; i < size; ++i) p = PutEscaped(p, utf8[i]);
  *p++ = '"';
  out.resize(static_cast<size_t>(p - out.data()));
}

// A text quoted as a field, appended as UTF-8. The escaped marks are ASCII and a UTF-8 sequence
// never holds an ASCII byte, so the text is encoded and escaped in one pass straight into out.
void AppendQuoted(std::string& out, QStringView text) {
  const qsizetype n = text.size();
  const char16_t* in = text.utf16();
  const size_t start = out.size();
  // A surrogate pair needs four UTF-8 bytes and cannot be encoded one unit at a time, so the fast
  // path below, which writes at most three bytes per unit, only handles text without surrogates.
  if (std::any_of(in, in + n, [](char16_t c) { return QChar::isSurrogate(c); })) {
    // A surrogate (a pair, or one alone that the encoder replaces) takes Qt's own encoder.
    const QByteArray utf8 = text.toUtf8();
    AppendQuotedUtf8(out, utf8.constData(), utf8.size());
    return;
  }
  // At most three bytes a unit (an escape takes two): room made once, the unused tail cut off.
  out.resize(start + 3 * static_cast<size_t>(n) + 2);
  char* p = out.data() + start;
  *p++ = '"';
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = in[i];
    // Example of the two-byte branch: é (0x00E9) gives 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
    if (c < 0x80) {
      p = PutEscaped(p, static_cast<char>(c));
    } else if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  *p++ = '"';
  out.resize(static_cast<size_t>(p - out.data()));
}

void AppendQuotedInteger(std::string& out, qint64 number) {
  char digits[24];
  // 24 bytes hold any qint64 in decimal: at most 19 digits plus a sign.
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out += '"';
  out.append(digits, end);
  out += '"';
}

// The text must be ASCII. Each unit is cut to one byte, which is its UTF-8 encoding only below
// 0x80.
void AppendLatin1(std::string& out, const QString& ascii) {
  for (const QChar c : ascii) out += static_cast<char>(c.unicode());
}

void AppendUtf8(std::string& out, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  out.append(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Splits a record; false when a quoted field is not closed or an escape is unknown.
bool SplitRecord(const QString& line, SnapshotRecord* fields) {
  // The caller reuses fields for every line, so it is emptied first.
  fields->clear();
  int i = 0;
  const int n = line.size();
  while (true) {
    SnapshotField field;
    // A field that starts with a quote is read as quoted; anything else runs to the next comma as
    // raw text.
    if (i < n && line.at(i) == QLatin1Char('"')) {
      ++i;
      bool closed = false;
      while (i < n) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
          // Two quotes in a row are a literal quote; a single quote closes the field.
          if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
            field.text += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        // Only the three escapes PutEscaped writes are accepted. A backslash at the end of the
        // line, or followed by any other character, rejects the line.
        if (c == QLatin1Char('\\')) {
          if (i + 1 >= n) return false;
          const QChar next = line.at(i + 1);
          if (next == QLatin1Char('n'))
            field.text += QLatin1Char('\n');
          else if (next == QLatin1Char('r'))
            field.text += QLatin1Char('\r');
          else if (next == QLatin1Char('\\'))
            field.text += QLatin1Char('\\');
          else
            return false;
          i += 2;
          continue;
        }
        field.text += c;
        ++i;
      }
      // After a closing quote only a comma or the end of the line may follow, so "ab"c is
      // rejected.
      if (!closed) return false;
      if (i < n && line.at(i) != QLatin1Char(',')) return false;
    } else {
      const int comma = line.indexOf(QLatin1Char(','), i);
      const int end = comma < 0 ? n : comma;
      field.text = line.mid(i, end - i);
      // An empty unquoted field is null. A quoted empty field ("") keeps null false and stands for
      // an empty text.
      field.null = field.text.isEmpty();
      // The writer quotes every non-null value, so a quote inside an unquoted field means the line
      // is damaged.
      if (field.text.contains(QLatin1Char('"'))) return false;
      i = end;
    }
    fields->append(field);
    if (i >= n) return true;
    ++i;  // the comma
    // A comma at the end of the line leaves one more field, empty and therefore null: a,b, gives
    // a, b and a null.
    if (i == n) {
      fields->append(SnapshotField{true, QString()});
      return true;
    }
  }
}

QString Damaged(const QString& name, const QString& why) {
  return QStringLiteral("备份文件“%1”不能恢复：%2").arg(name, why);
}

}  // namespace

const QStringList& SnapshotTables() {
  static const QStringList kTables = {
      QStringLiteral("贷款融资"),     QStringLiteral("公司信息"),       QStringLiteral("记录操作"),
      QStringLiteral("记录产成品"),   QStringLiteral("记录厂房"),       QStringLiteral("记录罚分"),
      QStringLiteral("记录费用"),     QStringLiteral("记录分数"),       QStringLiteral("记录破产"),
      QStringLiteral("记录其他收支"), QStringLiteral("记录企业交易"),   QStringLiteral("记录现金"),
      QStringLiteral("记录研发"),     QStringLiteral("记录应付账款"),   QStringLiteral("记录应收账款"),
      QStringLiteral("记录原材料"),   QStringLiteral("记录租金"),       QStringLiteral("日志"),
      QStringLiteral("生产线记录"),   QStringLiteral("生产线完工情况"), QStringLiteral("违约情况"),
      QStringLiteral("项目开发"),     QStringLiteral("原材料业务")};
  return kTables;
}

const QStringList& SnapshotLedgerTables() {
  static const QStringList kTables = {QStringLiteral("记录操作"), QStringLiteral("记录费用"), QStringLiteral("日志")};
  return kTables;
}

QString SnapshotReplacedRows(const SnapshotTableRows& rows, QVariantList* args) {
  // A table kept whole gives an empty condition and binds nothing, so the delete removes all of
  // the company's rows.
  if (!rows.part) return {};
  *args << QVariant(rows.keptUpTo);
  // With keptUpTo 120 this gives " and <id column> > ?" and appends 120 after the company's value,
  // so rows up to 120 survive the delete.
  return QStringLiteral(" and %1 > ?").arg(rows.table->columns[rows.table->idIndex()].name);
}

const QStringList& SnapshotOrderColumns() {
  static const QStringList kColumns = {QStringLiteral("订单号"), QStringLiteral("年度"), QStringLiteral("选择公司"),
                                       QStringLiteral("开始时间"), QStringLiteral("完毕标志")};
  return kColumns;
}

QVariant SnapshotValueOf(const SnapshotField& field, common::ColumnKind kind) {
  switch (kind) {
    case common::ColumnKind::Id:
      // ParseSnapshot refuses a row whose id is null or not a number, so for parsed rows this
      // conversion always succeeds.
      return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(common::ParseNumber(field.text).value_or(0)));
    case common::ColumnKind::Number:
      if (field.null) return QVariant(QMetaType::fromType<double>());
      return QVariant(common::ParseNumber(field.text).value_or(0));
    case common::ColumnKind::Blob:
      if (field.null) return QVariant(QMetaType::fromType<QByteArray>());
      // Base64 is ASCII, so toLatin1 loses nothing. This reverses the base64 that
      // AppendSnapshotField writes for a blob column.
      return QVariant(QByteArray::fromBase64(field.text.toLatin1()));
    case common::ColumnKind::Text:
      break;
  }
  if (field.null) return QVariant(QMetaType::fromType<QString>());
  // An empty text is bound as '', never as a null.
  return QVariant(field.text.isNull() ? QStringLiteral("") : field.text);
}

void AppendSnapshotStart(std::string& out, const QString& company) {
  // The header reads meridex-snapshot,2,"<company>". The company is quoted, and the parse compares
  // it after unquoting.
  AppendUtf8(out, kMagic + QLatin1Char(',') + kVersion + QLatin1Char(','));
  AppendQuoted(out, company);
  out += "\r\n";
}

std::string SnapshotTableRecord(const common::Table& table) {
  std::string out;
  // Names are written unquoted. SplitRecord reads them back as plain fields, and ParseSnapshot
  // then matches them against table.columnNames().
  AppendUtf8(out, (QStringList{QStringLiteral("table"), table.name} + table.columnNames()).join(QLatin1Char(',')));
  out += "\r\n";
  return out;
}

void AppendSnapshotPart(std::string& out, qint64 keptUpTo, const QVariant& keptRows, const QVariant& keptIdSum) {
  out += "part";
  for (const QVariant& value : {QVariant(keptUpTo), keptRows, keptIdSum}) {
    out += ',';
    // A null, such as the sum over no kept rows, is written as 0, so every part record carries
    // three values.
    AppendSnapshotField(out, value.isNull() ? QVariant(0) : value, common::ColumnKind::Number);
  }
  out += "\r\n";
}

std::string SnapshotOrdersRecord() {
  std::string out;
  AppendUtf8(out, (QStringList{QStringLiteral("orders")} + SnapshotOrderColumns()).join(QLatin1Char(',')));
  out += "\r\n";
  return out;
}

void AppendSnapshotField(std::string& out, const QVariant& value, common::ColumnKind kind) {
  // Writing nothing leaves an empty unquoted field, which SplitRecord reads back as null.
  if (!value.isValid() || value.isNull()) return;
  // Bytes go out as base64 whatever the variant's type, matching what SnapshotValueOf decodes for
  // a blob column. Base64 contains no quote or backslash, so nothing needs escaping.
  if (kind == common::ColumnKind::Blob) {
    const QByteArray base64 = value.toByteArray().toBase64();
    out += '"';
    out.append(base64.constData(), static_cast<size_t>(base64.size()));
    out += '"';
    return;
  }
  switch (value.typeId()) {
    case QMetaType::QString:  // texts, and the numbers a server hands over as decimal text
      AppendQuoted(out, *static_cast<const QString*>(value.constData()));
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      out += '"';
      // The shortest form that reads back to the same double, for example 0.1 rather than
      // seventeen digits. The result is ASCII, so AppendLatin1 is enough.
      AppendLatin1(out, QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
      out += '"';
      return;
    default:
      break;
  }
  if (common::IsNumericValue(value)) {
    AppendQuotedInteger(out, value.toLongLong());
    return;
  }
  // Any other type is written as the text that common::ValueToText makes of it.
  AppendQuoted(out, common::ValueToText(value));
}

void AppendSnapshotCell(std::string& out, const common::CellView& cell, common::ColumnKind kind) {
  using Kind = common::CellView::Kind;
  // A blob column always takes the general path at the end, which base64-encodes it.
  if (kind != common::ColumnKind::Blob) {
    if (cell.kind == Kind::Null) return;
    if (cell.kind == Kind::Integer) {
      AppendQuotedInteger(out, cell.integer);
      return;
    }
    // A text is UTF-8 already: copied with its escapes (one that is not valid UTF-8 takes the
    // general way, which writes what the driver would have made of it).
    if (cell.kind == Kind::Text && QUtf8StringView(cell.text, cell.size).isValidUtf8()) {
      AppendQuotedUtf8(out, cell.text, cell.size);
      return;
    }
    if (cell.kind == Kind::Value) {
      AppendSnapshotField(out, *cell.value, kind);
      return;
    }
  }
  // This path is reached for a blob, for a text that is not valid UTF-8, and for any other cell
  // kind; the cell is first turned into a QVariant.
  AppendSnapshotField(out, common::CellValue(cell), kind);
}

void AppendSnapshotEnd(std::string& out) { out += "end\r\n"; }

QString ParseSnapshot(const QByteArray& bytes, const QString& name, const QString& company, SnapshotContent* content) {
  QStringDecoder decode(QStringDecoder::Utf8);
  const QString text = decode(bytes);
  // Any invalid byte sequence anywhere in the file refuses the whole file.
  if (decode.hasError()) return Damaged(name, QStringLiteral("文件不是UTF-8文本"));

  const common::Schema& schema = common::Schema::game();
  bool header = false, inOrders = false, ended = false;
  SnapshotRecord fields;
  int lineNo = 0;
  // Lines are split on LF and a trailing CR is chopped off, so files with LF or CR LF endings
  // parse alike.
  for (QString line : text.split(QLatin1Char('\n'))) {
    ++lineNo;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    // Blank lines are skipped even after end, but any other record after end makes the file
    // damaged.
    if (ended) return Damaged(name, QStringLiteral("结束标记之后还有内容"));
    if (!SplitRecord(line, &fields) || fields.isEmpty())
      return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
    const QString tag = fields.front().text;
    // The first non-blank record must be the header; no other tag is accepted before it.
    if (!header) {
      if (tag != kMagic || fields.size() != 3 || (fields[1].text != kVersion && fields[1].text != kWholeTablesVersion))
        return Damaged(name, QStringLiteral("不是本系统的业务备份文件"));
      // The company in the header must equal the current company exactly, so a file is never
      // replayed into another company.
      if (fields[2].text != company) return Damaged(name, QStringLiteral("不是本公司的备份"));
      content->company = fields[2].text;
      header = true;
    } else if (tag == QLatin1String("table")) {
      // A table record that comes after the orders record is refused: all tables come before the
      // orders.
      if (inOrders || fields.size() < 2) return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      const common::Table* table = schema.table(fields[1].text);
      if (!table || !SnapshotTables().contains(table->name))
        return Damaged(name, QStringLiteral("未知的表“%1”").arg(fields[1].text));
      QStringList columns;
      for (int i = 2; i < fields.size(); ++i) columns << fields[i].text;
      // The column names must match the schema's current columns in name and order, so a file
      // written under a changed schema is refused instead of being bound into the wrong columns.
      if (columns != table->columnNames()) return Damaged(name, QStringLiteral("表“%1”的字段已改变").arg(table->name));
      for (const SnapshotTableRows& seen : content->tables)
        if (seen.table == table) return Damaged(name, QStringLiteral("表“%1”重复出现").arg(table->name));
      SnapshotTableRows rows;
      rows.table = table;
      content->tables.append(rows);
    } else if (tag == QLatin1String("part")) {
      // Right after the record of a ledger table, before its rows.
      if (content->tables.isEmpty() || inOrders || fields.size() != 4)
        return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      SnapshotTableRows& current = content->tables.back();
      // A part record is accepted once per table, only before the table's first row, and only for
      // a ledger table.
      if (current.part || !current.rows.isEmpty() || !SnapshotLedgerTables().contains(current.table->name))
        return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      double numbers[3];
      for (int i = 0; i < 3; ++i) {
        const std::optional<double> number = common::ParseNumber(fields[1 + i].text);
        if (!number) return Damaged(name, QStringLiteral("第%1行的数值“%2”无效").arg(lineNo).arg(fields[1 + i].text));
        numbers[i] = *number;
      }
      current.part = true;
      current.keptUpTo = numbers[0];
      current.keptRows = numbers[1];
      current.keptIdSum = numbers[2];
    } else if (tag == QLatin1String("row")) {
      if (content->tables.isEmpty() || inOrders) return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      SnapshotTableRows& current = content->tables.back();
      const common::Table& table = *current.table;
      SnapshotRecord values = fields.mid(1);
      if (values.size() != table.columns.size()) return Damaged(name, QStringLiteral("第%1行的字段数不对").arg(lineNo));
      const int companyColumn = table.indexOf(QStringLiteral("公司"));
      // A row whose 公司 is missing, null or another company refuses the file, so a replay writes
      // only this company's rows.
      if (companyColumn < 0 || values[companyColumn].null || values[companyColumn].text != company)
        return Damaged(name, QStringLiteral("第%1行不是本公司的数据").arg(lineNo));
      for (int c = 0; c < table.columns.size(); ++c) {
        const common::ColumnKind kind = table.columns[c].kind;
        // Id fields must be non-null numbers. Number fields may be null but must not hold
        // non-numeric text. Text and blob fields are not checked.
        if (kind == common::ColumnKind::Id && (values[c].null || !common::ParseNumber(values[c].text)))
          return Damaged(name, QStringLiteral("第%1行缺少序号").arg(lineNo));
        if (kind == common::ColumnKind::Number && !values[c].null && !common::ParseNumber(values[c].text))
          return Damaged(name, QStringLiteral("第%1行的数值“%2”无效").arg(lineNo).arg(values[c].text));
      }
      // With keptUpTo 120, a row whose id is 120 or lower refuses the file, because the replay
      // deletes only the rows above 120.
      if (current.part && common::ParseNumber(values[table.idIndex()].text).value_or(0) <= current.keptUpTo)
        return Damaged(name, QStringLiteral("第%1行不在备份的范围内").arg(lineNo));
      current.rows.append(values);
    } else if (tag == QLatin1String("orders")) {
      QStringList columns;
      for (int i = 1; i < fields.size(); ++i) columns << fields[i].text;
      // The orders record must appear exactly once and list exactly the kept order columns.
      if (inOrders || columns != SnapshotOrderColumns())
        return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      inOrders = true;
    } else if (tag == QLatin1String("order")) {
      // Each order needs all five fields after the tag, and its 订单号 must not be null, because the
      // replay matches orders on it.
      if (!inOrders || fields.size() != SnapshotOrderColumns().size() + 1 || fields[1].null)
        return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      content->orders.append(fields.mid(1));
    } else if (tag == QLatin1String("end")) {
      ended = true;
    } else {
      return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
    }
  }
  // A truncated file, one missing its header, orders record or end, fails here.
  if (!header || !ended || !inOrders) return Damaged(name, QStringLiteral("文件不完整"));
  // Every table was checked to be a snapshot table and to appear only once, so a count of 23
  // proves that every table is present.
  if (content->tables.size() != SnapshotTables().size()) return Damaged(name, QStringLiteral("文件不完整"));
  for (const SnapshotTableRows& t : content->tables)
    if (t.table->name == kCompanyTable && t.rows.size() != 1) return Damaged(name, QStringLiteral("缺少公司信息"));
  return {};
}

}  // namespace engine
