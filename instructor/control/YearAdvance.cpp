/*
 * Advances the game to the next year. AdvanceYear asks the instructor, naming the companies whose
 * statements are missing, writes a year-end backup, and only then lets OpenNextYear reset the
 * year's flags inside one transaction. A failed backup stops the advance before the database
 * changes.
 */
#include "instructor/control/YearAdvance.h"

#include <QDir>

#include "common/Backup.h"
#include "common/Database.h"
#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "common/ProgramContext.h"

namespace instructor {

using common::Database;

QStringList CompaniesWithoutStatements(Database& db) {
  QStringList late;
  const common::TextRows rows =
      db.query(QStringLiteral("select 公司名称 from 公司业务标志信息 where 财务标志 = '0' order by %1")
                   .arg(db.dialect().companyNumber(QStringLiteral("公司名称"))));
  for (const common::TextRow& row : rows) late << row.value(0);
  return late;
}

QString YearAdvanceQuestion(const QStringList& late) {
  const QString prefix =
      late.isEmpty() ? QString()
                     : QLatin1Char('[') + late.join(QLatin1Char(',')) + QStringLiteral("]组还没有提交本年度报表！");
  return prefix + QStringLiteral("真的要启动下一年业务吗？");
}

QString YearEndBackupName(int year, const QDateTime& at) {
  // The time is stamped down to the second, so two advances made in different seconds write
  // different files.
  return QStringLiteral("第%1年底推进下一年业务%2.bak").arg(year).arg(at.toString(QStringLiteral("yyyyMMddHHmmss")));
}

int StoredGameYear(Database& db) {
  return static_cast<int>(common::LeadingNumber(db.scalar(QStringLiteral("select 年度业务点 from 系统参数"))));
}

QString OpenNextYear(common::ProgramContext& ctx, int year, int operatingYears) {
  const int next = year + 1;
  // Game years run from 1 to the planned number; a stored year beyond it opens nothing either.
  if (next > operatingYears) return QStringLiteral("预定的年度全部经营完毕");
  Database& db = ctx.db();
  common::Transaction tx(db);
  const QString nextText = QString::number(next);
  // The stop point goes back to 广告业务, so every team starts the new year at advertising.
  db.execute(QStringLiteral("update 系统参数 set 年度业务点 = ?, 业务停止点 = '广告业务'"), {nextText});
  db.execute(
      QStringLiteral("update 公司业务标志信息 set 广告标志 = '0', 广告投递时间 = 1, 财务标志 = '0', 放单标志 = '0'"));
  db.execute(QStringLiteral("delete from 市场竞单池"));
  const QString previous = ctx.CurrentYear;
  // The new year is set before the log call and restored if the log or the commit throws, so ctx
  // never keeps a year the commit did not store.
  ctx.CurrentYear = nextText;
  try {
    common::RecordInstructorOperation(ctx, QStringLiteral("主界面"), 0,
                                      QStringLiteral("推进到第") + nextText + QStringLiteral("年业务"));
    tx.commit();
  } catch (...) {
    ctx.CurrentYear = previous;
    throw;
  }
  return {};
}

YearAdvanceResult AdvanceYear(common::ProgramContext& ctx, const QDateTime& now) {
  Database& db = ctx.db();
  if (!ctx.messages->ask(YearAdvanceQuestion(CompaniesWithoutStatements(db)))) return YearAdvanceResult::Cancelled;

  const int year = static_cast<int>(common::LeadingNumber(ctx.CurrentYear));
  const QString path = QDir(ctx.BackupFolder).filePath(YearEndBackupName(year, now));
  QString error;
  // An unset folder counts as missing.
  if (ctx.BackupFolder.isEmpty() || !QDir(ctx.BackupFolder).exists())
    error = QStringLiteral("备份文件夹不存在：") + ctx.BackupFolder;
  // A backup that fails without a message reports its path, so error is never left empty on
  // failure.
  if (error.isEmpty() && !common::BackupGameDatabase(db, path, &error) && error.isEmpty()) error = path;
  if (!error.isEmpty()) {
    ctx.messages->show(QStringLiteral("数据备份失败，没有推进到下一年：") + error, platform::Icon::Critical);
    return YearAdvanceResult::BackupFailed;
  }

  // The backup is already written when the last year refuses: with 3 planned years, year 3 gives
  // next 4 and AllYearsPlayed.
  const QString refusal = OpenNextYear(ctx, year, static_cast<int>(common::LeadingNumber(ctx.OperatingYears)));
  if (!refusal.isEmpty()) {
    ctx.messages->show(refusal, platform::Icon::Information);
    return YearAdvanceResult::AllYearsPlayed;
  }
  return YearAdvanceResult::Advanced;
}

}  // namespace instructor
