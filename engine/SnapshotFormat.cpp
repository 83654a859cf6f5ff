#include "engine/SnapshotFormat.h"

#include <QLocale>
#include <QStringDecoder>

#include "common/Database.h"
#include "common/Numbers.h"

namespace engine {
namespace {

const QString kMagic = QStringLiteral("meridex-snapshot");
const QString kVersion = QStringLiteral("1");
const QString kCompanyTable = QStringLiteral("公司信息");

QString Quote(const QString& value) {
  QString out;
  out.reserve(value.size() + 2);
  out += QLatin1Char('"');
  for (const QChar c : value) {
    if (c == QLatin1Char('"'))
      out += QStringLiteral("\"\"");
    else if (c == QLatin1Char('\\'))
      out += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\n'))
      out += QStringLiteral("\\n");
    else if (c == QLatin1Char('\r'))
      out += QStringLiteral("\\r");
    else
      out += c;
  }
  out += QLatin1Char('"');
  return out;
}

// Splits a record; false when a quoted field is not closed or an escape is unknown.
// Splits a record; false when a quoted field is not closed or an escape is unknown.
bool SplitRecord(const QString& line, SnapshotRecord* fields) {
  fields->clear();
  int i = 0;
  const int n = line.size();
  while (true) {
    SnapshotField field;
    if (i < n && line.at(i) == QLatin1Char('"')) {
      ++i;
      bool closed = false;
      while (i < n) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
          if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
            field.text += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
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
      if (!closed) return false;
      if (i < n && line.at(i) != QLatin1Char(',')) return false;
    } else {
      const int comma = line.indexOf(QLatin1Char(','), i);
      const int end = comma < 0 ? n : comma;
      field.text = line.mid(i, end - i);
      field.null = field.text.isEmpty();
      if (field.text.contains(QLatin1Char('"'))) return false;
      i = end;
    }
    fields->append(field);
    if (i >= n) return true;
    ++i;  // the comma
    if (i == n) {
      fields->append(SnapshotField{true, QString()});
      return true;
    }
  }
}

QString JoinRecord(const QString& tag, const QStringList& parts) {
  return parts.isEmpty() ? tag : tag + QLatin1Char(',') + parts.join(QLatin1Char(','));
}

// A field as it stands in a record: null as nothing, any text quoted.
QString FieldText(const SnapshotField& field) { return field.null ? QString() : Quote(field.text); }

QString RecordText(const QString& tag, const SnapshotRecord& fields) {
  QStringList parts;
  parts.reserve(fields.size());
  for (const SnapshotField& field : fields) parts << FieldText(field);
  return JoinRecord(tag, parts);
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

const QStringList& SnapshotOrderColumns() {
  static const QStringList kColumns = {QStringLiteral("订单号"), QStringLiteral("年度"), QStringLiteral("选择公司"),
                                       QStringLiteral("开始时间"), QStringLiteral("完毕标志")};
  return kColumns;
}

SnapshotField SnapshotFieldOf(const QVariant& value, common::ColumnKind kind) {
  if (!value.isValid() || value.isNull()) return {true, QString()};
  if (kind == common::ColumnKind::Blob) return {false, QString::fromLatin1(value.toByteArray().toBase64())};
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
    return {false, QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest)};
  return {false, common::ValueToText(value)};
}

QVariant SnapshotValueOf(const SnapshotField& field, common::ColumnKind kind) {
  switch (kind) {
    case common::ColumnKind::Id:
      return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(common::ParseNumber(field.text).value_or(0)));
    case common::ColumnKind::Number:
      if (field.null) return QVariant(QMetaType::fromType<double>());
      return QVariant(common::ParseNumber(field.text).value_or(0));
    case common::ColumnKind::Blob:
      if (field.null) return QVariant(QMetaType::fromType<QByteArray>());
      return QVariant(QByteArray::fromBase64(field.text.toLatin1()));
    case common::ColumnKind::Text:
      break;
  }
  if (field.null) return QVariant(QMetaType::fromType<QString>());
  // An empty text is bound as '', never as a null.
  return QVariant(field.text.isNull() ? QStringLiteral("") : field.text);
}

QByteArray FormatSnapshot(const SnapshotContent& content) {
  QStringList lines;
  lines << JoinRecord(kMagic, {kVersion, Quote(content.company)});
  for (const SnapshotTableRows& entry : content.tables) {
    lines << JoinRecord(QStringLiteral("table"), QStringList{entry.table->name} + entry.table->columnNames());
    for (const SnapshotRecord& row : entry.rows) lines << RecordText(QStringLiteral("row"), row);
  }
  lines << JoinRecord(QStringLiteral("orders"), SnapshotOrderColumns());
  for (const SnapshotRecord& order : content.orders) lines << RecordText(QStringLiteral("order"), order);
  lines << QStringLiteral("end");
  return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString ParseSnapshot(const QByteArray& bytes, const QString& name, const QString& company, SnapshotContent* content) {
  QStringDecoder decode(QStringDecoder::Utf8);
  const QString text = decode(bytes);
  if (decode.hasError()) return Damaged(name, QStringLiteral("文件不是UTF-8文本"));

  const common::Schema& schema = common::Schema::game();
  bool header = false, inOrders = false, ended = false;
  SnapshotRecord fields;
  int lineNo = 0;
  for (QString line : text.split(QLatin1Char('\n'))) {
    ++lineNo;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    if (ended) return Damaged(name, QStringLiteral("结束标记之后还有内容"));
    if (!SplitRecord(line, &fields) || fields.isEmpty())
      return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
    const QString tag = fields.front().text;
    if (!header) {
      if (tag != kMagic || fields.size() != 3 || fields[1].text != kVersion)
        return Damaged(name, QStringLiteral("不是本系统的业务备份文件"));
      if (fields[2].text != company) return Damaged(name, QStringLiteral("不是本公司的备份"));
      content->company = fields[2].text;
      header = true;
    } else if (tag == QLatin1String("table")) {
      if (inOrders || fields.size() < 2) return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      const common::Table* table = schema.table(fields[1].text);
      if (!table || !SnapshotTables().contains(table->name))
        return Damaged(name, QStringLiteral("未知的表“%1”").arg(fields[1].text));
      QStringList columns;
      for (int i = 2; i < fields.size(); ++i) columns << fields[i].text;
      if (columns != table->columnNames()) return Damaged(name, QStringLiteral("表“%1”的字段已改变").arg(table->name));
      for (const SnapshotTableRows& seen : content->tables)
        if (seen.table == table) return Damaged(name, QStringLiteral("表“%1”重复出现").arg(table->name));
      content->tables.append(SnapshotTableRows{table, {}});
    } else if (tag == QLatin1String("row")) {
      if (content->tables.isEmpty() || inOrders) return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      SnapshotTableRows& current = content->tables.back();
      const common::Table& table = *current.table;
      SnapshotRecord values = fields.mid(1);
      if (values.size() != table.columns.size()) return Damaged(name, QStringLiteral("第%1行的字段数不对").arg(lineNo));
      const int companyColumn = table.indexOf(QStringLiteral("公司"));
      if (companyColumn < 0 || values[companyColumn].null || values[companyColumn].text != company)
        return Damaged(name, QStringLiteral("第%1行不是本公司的数据").arg(lineNo));
      for (int c = 0; c < table.columns.size(); ++c) {
        const common::ColumnKind kind = table.columns[c].kind;
        if (kind == common::ColumnKind::Id && (values[c].null || !common::ParseNumber(values[c].text)))
          return Damaged(name, QStringLiteral("第%1行缺少序号").arg(lineNo));
        if (kind == common::ColumnKind::Number && !values[c].null && !common::ParseNumber(values[c].text))
          return Damaged(name, QStringLiteral("第%1行的数值“%2”无效").arg(lineNo).arg(values[c].text));
      }
      current.rows.append(values);
    } else if (tag == QLatin1String("orders")) {
      QStringList columns;
      for (int i = 1; i < fields.size(); ++i) columns << fields[i].text;
      if (inOrders || columns != SnapshotOrderColumns())
        return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      inOrders = true;
    } else if (tag == QLatin1String("order")) {
      if (!inOrders || fields.size() != SnapshotOrderColumns().size() + 1 || fields[1].null)
        return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      content->orders.append(fields.mid(1));
    } else if (tag == QLatin1String("end")) {
      ended = true;
    } else {
      return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
    }
  }
  if (!header || !ended || !inOrders) return Damaged(name, QStringLiteral("文件不完整"));
  if (content->tables.size() != SnapshotTables().size()) return Damaged(name, QStringLiteral("文件不完整"));
  for (const SnapshotTableRows& t : content->tables)
    if (t.table->name == kCompanyTable && t.rows.size() != 1) return Damaged(name, QStringLiteral("缺少公司信息"));
  return {};
}

}  // namespace engine
