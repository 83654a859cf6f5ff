#include "engine/Rollback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <functional>

#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "common/TimeCounter.h"
#include "engine/Position.h"
#include "engine/SnapshotFormat.h"
#include "engine/Snapshots.h"

namespace engine {
namespace {

// Journal rows that another program writes into the company's journal: the four kinds of a trade
// between companies (the buyer's program books both sides) and the instructor's equity increase.
const QStringList kTradeKinds = {QStringLiteral("企业间出售原材料"), QStringLiteral("企业间购入原材料"),
                                 QStringLiteral("企业间出售产成品"), QStringLiteral("企业间购入产成品")};
const QString kEquityIncrease = QStringLiteral("增加权益");
const QString kAdvertisingPaid = QStringLiteral("支付广告费");

using RowIds = QSet<qint64>;

qint64 IdOf(const QString& text) { return static_cast<qint64>(common::LeadingNumber(text)); }

// The numbers of the file's rows of a table, where `keep` accepts the row.
RowIds FileIds(const SnapshotContent& content, const QString& table,
               const std::function<bool(const common::Table&, const SnapshotRecord&)>& keep) {
  RowIds ids;
  for (const SnapshotTableRows& entry : content.tables) {
    if (entry.table->name != table) continue;
    const int id = entry.table->idIndex();
    for (const SnapshotRecord& row : entry.rows)
      if (keep(*entry.table, row)) ids.insert(IdOf(row[id].text));
  }
  return ids;
}

std::function<bool(const common::Table&, const SnapshotRecord&)> JournalOf(const QStringList& kinds) {
  return [kinds](const common::Table& t, const SnapshotRecord& row) {
    return kinds.contains(row[t.indexOf(QStringLiteral("业务类型"))].text);
  };
}

RowIds StoredIds(common::Database& db, const QString& sql, const QVariantList& values) {
  RowIds ids;
  for (const common::TextRow& row : db.query(sql, values)) ids.insert(IdOf(row.value(0)));
  return ids;
}

// The condition on the company's rows of `table` that a replay of the file replaces (all of them,
// or of a ledger kept in part those after the 序号 it keeps up to); its values to args.
QString ReplacedRows(const SnapshotContent& content, const QString& table, QVariantList* args) {
  for (const SnapshotTableRows& entry : content.tables)
    if (entry.table->name == table) return SnapshotReplacedRows(entry, args);
  return {};
}

// Whether the database holds a row the file does not.
bool Added(const RowIds& now, const RowIds& file) {
  for (qint64 id : now)
    if (!file.contains(id)) return true;
  return false;
}

// Why the company may not go back to the file's state: a trade with another company, or a
// correction of the instructor, made since the file was written. A replay would undo what the
// other side wrote (the goods and money of both sides, the instructor's equity increase, advertising
// taken back or bankruptcy mark), so it is refused; "" when nothing of the kind happened.
QString OutsideWritesSince(common::Database& db, const SnapshotContent& content) {
  const QString& company = content.company;
  const auto none = [](const common::Table&, const SnapshotRecord&) { return true; };

  QStringList marks;
  for (int k = 0; k < kTradeKinds.size(); ++k) marks << QStringLiteral("?");
  // The journal's rows a replay replaces: only they can have been written since the file.
  QVariantList replacedArgs;
  const QString replaced = ReplacedRows(content, QStringLiteral("日志"), &replacedArgs);
  QVariantList tradeArgs{company};
  for (const QString& kind : kTradeKinds) tradeArgs << kind;
  const RowIds tradesNow = StoredIds(db,
                                     QStringLiteral("select 序号 from 日志 where 公司 = ? and 业务类型 in (%1)%2")
                                         .arg(marks.join(QLatin1Char(',')), replaced),
                                     tradeArgs + replacedArgs);
  const RowIds signedNow = StoredIds(
      db, QStringLiteral("select 序号 from 记录企业交易 where 公司 = ? and coalesce(对方签字, '') <> ''"), {company});
  const RowIds signedInFile =
      FileIds(content, QStringLiteral("记录企业交易"), [](const common::Table& t, const SnapshotRecord& row) {
        return !row[t.indexOf(QStringLiteral("对方签字"))].text.isEmpty();
      });
  if (Added(tradesNow, FileIds(content, QStringLiteral("日志"), JournalOf(kTradeKinds))) ||
      Added(signedNow, signedInFile))
    return QStringLiteral("所选业务之后本公司与其他公司发生过交易，不能回退到该业务");

  const RowIds increasesNow =
      StoredIds(db, QStringLiteral("select 序号 from 日志 where 公司 = ? and 业务类型 = ?%1").arg(replaced),
                QVariantList{company, kEquityIncrease} + replacedArgs);
  const RowIds paidNow = StoredIds(db, QStringLiteral("select 序号 from 日志 where 公司 = ? and 业务类型 = ?"),
                                   {company, kAdvertisingPaid});
  const RowIds bankruptNow = StoredIds(db, QStringLiteral("select 序号 from 记录破产 where 公司 = ?"), {company});
  const RowIds bankruptInFile = FileIds(content, QStringLiteral("记录破产"), none);
  if (Added(increasesNow, FileIds(content, QStringLiteral("日志"), JournalOf({kEquityIncrease}))) ||
      Added(FileIds(content, QStringLiteral("日志"), JournalOf({kAdvertisingPaid})), paidNow) ||
      bankruptNow != bankruptInFile)
    return QStringLiteral("所选业务之后教师修改过本公司的数据，不能回退到该业务");
  return {};
}

}  // namespace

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
  QString refusal;
  SnapshotContent content;
  try {
    refusal = ReadStepSnapshot(e, name, &content);
    if (refusal.isEmpty()) refusal = OutsideWritesSince(e.db(), content);
  } catch (const common::DbError& error) {
    refusal = error.message();
  }
  if (!refusal.isEmpty()) {
    messages.show(refusal, platform::Icon::Information);
    return false;
  }
  const QString notSaved = WriteStepSnapshot(e, QStringLiteral("回退"));
  if (!notSaved.isEmpty()) {
    messages.show(QStringLiteral("无法保存当前业务备份，未回退：") + notSaved, platform::Icon::Critical);
    return false;
  }
  common::Database& db = e.db();
  const QString oldStep = ctx.CurrentStep, oldTime = ctx.CurrentTime;
  QString failure;
  try {
    common::Transaction transaction(db);
    refusal = OutsideWritesSince(db, content);  // again, for what another program wrote meanwhile
    if (refusal.isEmpty()) failure = ReplayStepSnapshot(e, name);
    if (refusal.isEmpty() && failure.isEmpty()) {
      LoadCurrentStep(e);
      common::RecordTeamOperation(ctx, QStringLiteral("业务回退"), 0, QStringLiteral("业务回退到 ") + name);
      transaction.commit();
    }
  } catch (const common::DbError& error) {
    failure = error.message();
  }
  if (refusal.isEmpty() && failure.isEmpty()) return true;
  ctx.CurrentStep = oldStep;
  ctx.CurrentTime = oldTime;
  if (!refusal.isEmpty())
    messages.show(refusal, platform::Icon::Information);
  else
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
