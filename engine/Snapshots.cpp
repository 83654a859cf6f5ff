#include "engine/Snapshots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "common/Schema.h"
#include "common/TimeCounter.h"
#include "engine/StepWalk.h"

namespace engine {
namespace {

const QString kMagic = QStringLiteral("meridex-snapshot");
const QString kVersion = QStringLiteral("1");
const QString kPenaltyTable = QStringLiteral("记录罚分");
const QString kCompanyTable = QStringLiteral("公司信息");
// Columns of 公司信息 that never go into a file and that a replay leaves as they are.
const QStringList kKeptCompanyColumns = {QStringLiteral("密码"), QStringLiteral("状态")};
// The state of a market order that the company held.
const QStringList kOrderColumns = {QStringLiteral("订单号"), QStringLiteral("年度"), QStringLiteral("选择公司"),
                                   QStringLiteral("开始时间"), QStringLiteral("完毕标志")};

// ---------------------------------------------------------------- one line of a file

// A field of a record: null (nothing between the commas) or a text.
struct Field {
  bool null = false;
  QString text;
};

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
bool SplitRecord(const QString& line, QVector<Field>* fields) {
  fields->clear();
  int i = 0;
  const int n = line.size();
  while (true) {
    Field field;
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
      fields->append(Field{true, QString()});
      return true;
    }
  }
}

QString JoinRecord(const QString& tag, const QStringList& parts) {
  return parts.isEmpty() ? tag : tag + QLatin1Char(',') + parts.join(QLatin1Char(','));
}

// A stored value as a field of the file: null stays null, numbers are written so that they read
// back to the same number.
QString FieldText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
    return Quote(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
  return Quote(common::ValueToText(value));
}

// ---------------------------------------------------------------- a file read back

struct TableRows {
  const common::Table* table = nullptr;
  QVector<QVector<Field>> rows;
};

struct SnapshotContent {
  QString company;
  QVector<TableRows> tables;       // in file order
  QVector<QVector<Field>> orders;  // 订单号, 年度, 选择公司, 开始时间, 完毕标志
};

QString Damaged(const QString& name, const QString& why) {
  return QStringLiteral("备份文件“%1”不能恢复：%2").arg(name, why);
}

// Reads and checks a whole file before anything is written: it must be a complete snapshot of
// `company` whose tables still have the columns of the game database.
QString ReadSnapshot(const QString& path, const QString& name, const QString& company, SnapshotContent* content) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("备份文件“%1”无法打开：%2").arg(name, file.errorString());
  QStringDecoder decode(QStringDecoder::Utf8);
  const QString text = decode(file.readAll());
  if (decode.hasError()) return Damaged(name, QStringLiteral("文件不是UTF-8文本"));
  file.close();

  const common::Schema& schema = common::Schema::game();
  bool header = false, inOrders = false, ended = false;
  QVector<Field> fields;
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
      for (const TableRows& seen : content->tables)
        if (seen.table == table) return Damaged(name, QStringLiteral("表“%1”重复出现").arg(table->name));
      content->tables.append(TableRows{table, {}});
    } else if (tag == QLatin1String("row")) {
      if (content->tables.isEmpty() || inOrders) return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      TableRows& current = content->tables.back();
      const common::Table& table = *current.table;
      QVector<Field> values = fields.mid(1);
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
      if (inOrders || columns != kOrderColumns) return Damaged(name, QStringLiteral("第%1行格式错误").arg(lineNo));
      inOrders = true;
    } else if (tag == QLatin1String("order")) {
      if (!inOrders || fields.size() != kOrderColumns.size() + 1 || fields[1].null)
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
  for (const TableRows& t : content->tables)
    if (t.table->name == kCompanyTable && t.rows.size() != 1) return Damaged(name, QStringLiteral("缺少公司信息"));
  return {};
}

// A field bound as the column takes it.
QVariant Bound(const Field& field, common::ColumnKind kind) {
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

// Puts the file's rows back; runs inside the caller's transaction and raises DbError on failure.
void Restore(common::Database& db, const SnapshotContent& content) {
  const QString& company = content.company;
  for (const TableRows& entry : content.tables) {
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
    for (const QVector<Field>& row : entry.rows)
      fileMaxId = std::max(fileMaxId, common::ParseNumber(row[idColumn].text).value_or(0));
    const double tableMaxId = common::LeadingNumber(
        db.scalar(QStringLiteral("select max(%1) from %2").arg(table.columns[idColumn].name, table.name)));

    db.execute(QStringLiteral("delete from %1 where 公司 = ?").arg(table.name), {company});
    QStringList names, marks;
    for (const common::Column& column : table.columns) {
      names << column.name;
      marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(table.name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (const QVector<Field>& row : entry.rows) {
      QVariantList values;
      for (int c = 0; c < table.columns.size(); ++c) values << Bound(row[c], table.columns[c].kind);
      for (const auto& [column, value] : kept) values[column] = value;
      db.execute(insert, values);
    }
    if (fileMaxId > tableMaxId) {
      const QString reset = db.dialect().resetIdentity(table);
      if (!reset.isEmpty()) db.query(reset);
    }
  }

  // The market orders the company held, where no other company has taken the order since.
  for (const QVector<Field>& order : content.orders) {
    const auto text = [](const Field& f) { return Bound(f, common::ColumnKind::Text); };
    db.execute(
        QStringLiteral("update 市场订单 set 选择公司 = ?, 开始时间 = ?, 完毕标志 = ? "
                       "where 订单号 = ? and coalesce(年度, '') = ? and (coalesce(选择公司, '') = '' or 选择公司 = ?)"),
        {text(order[2]), text(order[3]), text(order[4]), text(order[0]),
         QVariant(order[1].null ? QStringLiteral("") : order[1].text), company});
  }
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

QString SnapshotFolder(const common::ProgramContext& ctx) { return ctx.BackupFolder + QStringLiteral("csv/"); }

QString SnapshotFileName(const common::ProgramContext& ctx, const QString& tag, int stepNumber) {
  return ctx.CurrentCompany + QStringLiteral("_第") + QString::number(common::YearOfTime(ctx.CurrentTime)) +
         QStringLiteral("年") + tag + QStringLiteral("_第") + QString::number(common::QuarterOfTime(ctx.CurrentTime)) +
         QStringLiteral("季度_") + QStringLiteral("%1").arg(stepNumber, 2, 10, QLatin1Char('0')) + ctx.CurrentStep +
         QStringLiteral(".csv");
}

int StepNumber(common::Database& db, const QString& step) {
  return static_cast<int>(
      common::LeadingNumber(db.scalar(QStringLiteral("select 序号 from 业务链 where 业务名称 = ? limit 1"), {step})));
}

QString WriteStepSnapshot(Engine& e, const QString& tag) {
  common::ProgramContext& ctx = e.ctx;
  if (ctx.BackupFolder.isEmpty()) return QStringLiteral("没有设定备份文件夹");
  const QString folder = SnapshotFolder(ctx);
  if (!QDir().mkpath(folder)) return QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(folder));
  common::Database& db = e.db();
  const QString company = ctx.CurrentCompany;

  QStringList lines;
  lines << JoinRecord(kMagic, {kVersion, Quote(company)});
  const common::Schema& schema = common::Schema::game();
  for (const QString& name : SnapshotTables()) {
    const common::Table* table = schema.table(name);
    if (!table) return QStringLiteral("游戏数据库没有表“%1”").arg(name);
    const QStringList columns = table->columnNames();
    lines << JoinRecord(QStringLiteral("table"), QStringList{name} + columns);
    const QString id = table->columns[table->idIndex()].name;
    const QVector<common::ValueRow> rows = db.queryValues(
        QStringLiteral("select %1 from %2 where 公司 = ? order by %3").arg(columns.join(QLatin1Char(',')), name, id),
        {company});
    QVector<int> blanked;
    if (name == kCompanyTable)
      for (const QString& column : kKeptCompanyColumns) blanked << table->indexOf(column);
    for (const common::ValueRow& row : rows) {
      QStringList fields;
      for (int c = 0; c < row.size(); ++c) {
        if (blanked.contains(c))
          fields << QString();
        else if (table->columns[c].kind == common::ColumnKind::Blob && !row[c].isNull())
          fields << Quote(QString::fromLatin1(row[c].toByteArray().toBase64()));
        else
          fields << FieldText(row[c]);
      }
      lines << JoinRecord(QStringLiteral("row"), fields);
    }
  }
  lines << JoinRecord(QStringLiteral("orders"), kOrderColumns);
  for (const common::ValueRow& row :
       db.queryValues(QStringLiteral("select %1 from 市场订单 where 选择公司 = ? order by 订单号")
                          .arg(kOrderColumns.join(QLatin1Char(','))),
                      {company})) {
    QStringList fields;
    for (const QVariant& v : row) fields << FieldText(v);
    lines << JoinRecord(QStringLiteral("order"), fields);
  }
  lines << QStringLiteral("end");

  const QString path = folder + SnapshotFileName(ctx, tag, StepNumber(db, ctx.CurrentStep));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
  file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
  if (!file.commit()) return QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
  return {};
}

QString ReplayStepSnapshot(Engine& e, const QString& name) {
  SnapshotContent content;
  const QString refused = ReadSnapshot(SnapshotFolder(e.ctx) + name, name, e.ctx.CurrentCompany, &content);
  if (!refused.isEmpty()) return refused;
  common::Database& db = e.db();
  const bool outermost = !db.inTransaction();
  try {
    common::Transaction transaction(db);
    Restore(db, content);
    transaction.commit();
  } catch (const common::DbError& error) {
    if (outermost && db.inTransaction()) {
      try {
        db.rollback();
      } catch (const common::DbError&) {
      }
    }
    return QStringLiteral("备份文件“%1”恢复失败，数据未改变：%2").arg(name, error.message());
  }
  return {};
}

QStringList ListYearSnapshots(const common::ProgramContext& ctx) {
  const QString year =
      QStringLiteral("第") + QString::number(common::YearOfTime(ctx.CurrentTime)) + QStringLiteral("年");
  QStringList offered;
  const QDir folder(SnapshotFolder(ctx));
  if (!folder.exists()) return offered;
  const QStringList entries =
      folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QString& entry : entries) {
    const QStringList parts = entry.split(QLatin1Char('_'));
    if (parts.size() >= 2 && parts[0] == ctx.CurrentCompany && parts[1] == year) offered << entry;
  }
  return offered;
}

bool RollBackToSnapshot(Engine& e, const QString& name) {
  common::ProgramContext& ctx = e.ctx;
  platform::Messages& messages = e.messages();
  if (name.isEmpty()) {
    messages.show(QStringLiteral("请选择备份文件"), platform::Icon::None, QString());
    return false;
  }
  const QString notSaved = WriteStepSnapshot(e, QStringLiteral("回退"));
  if (!notSaved.isEmpty()) {
    messages.show(QStringLiteral("无法保存当前业务备份，未回退：") + notSaved, platform::Icon::Critical);
    return false;
  }
  common::Database& db = e.db();
  const bool outermost = !db.inTransaction();
  const QString oldStep = ctx.CurrentStep, oldTime = ctx.CurrentTime;
  QString failure;
  try {
    common::Transaction transaction(db);
    failure = ReplayStepSnapshot(e, name);
    if (failure.isEmpty()) {
      LoadCurrentStep(e);
      common::RecordTeamOperation(ctx, QStringLiteral("业务回退"), 0, QStringLiteral("业务回退到 ") + name);
      transaction.commit();
    }
  } catch (const common::DbError& error) {
    if (outermost && db.inTransaction()) {
      try {
        db.rollback();
      } catch (const common::DbError&) {
      }
    }
    failure = error.message();
  }
  if (failure.isEmpty()) return true;
  ctx.CurrentStep = oldStep;
  ctx.CurrentTime = oldTime;
  messages.show(failure, platform::Icon::Critical);
  return false;
}

void PurgeSnapshotsAtLogin(const common::ProgramContext& ctx, common::Database& db, const QString& company,
                           const QString& rollbackAbility) {
  if (rollbackAbility != QLatin1String("0")) return;
  const QDir folder(SnapshotFolder(ctx));
  if (folder.exists()) {
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
      QFile file(info.absoluteFilePath());
      file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
      file.remove();
    }
  }
  db.execute(QStringLiteral("update 公司信息 set 回退能力 = '1' where 公司 = ?"), {company});
}

}  // namespace engine
