#include "engine/Rollback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/OperationLog.h"
#include "common/TimeCounter.h"
#include "engine/Position.h"
#include "engine/Snapshots.h"

namespace engine {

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
