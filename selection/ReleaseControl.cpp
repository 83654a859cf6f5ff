/*
 * Drives the instructor's release sequence. load reads the settings and year, builds the sequence
 * and prepares the first release. start rebuilds it and sets the stop point and release flags in
 * one transaction. tick runs once a second, and every intervalSeconds it checks whether the pool
 * is empty; if so, it marks the current line done and prepares the next line not yet done. After
 * the last line, closeYear ends the year and backs up. Progress lives only in lines_, so start
 * begins the sequence again from the first line.
 */
#include "selection/ReleaseControl.h"

#include <QDir>

#include "common/Backup.h"
#include "common/Database.h"
#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "common/Routines.h"

namespace selection {

using platform::Icon;

// Year "3" gives 第3年选单完成, then 14 digits of local time, then .bak.
QString SelectionBackupName(const QString& year, const QDateTime& at) {
  return QStringLiteral("第") + year + QStringLiteral("年选单完成") + at.toString(QStringLiteral("yyyyMMddHHmmss")) +
         QStringLiteral(".bak");
}

ReleaseControl::ReleaseControl(common::ProgramContext& ctx) : ctx_(ctx) {}

void ReleaseControl::load() {
  settings_ = ReadSelectionSettings(ctx_);
  year_ = ctx_.CurrentYear;
  buildSequence();
  prepare(0);
}

// Only the release at position 1 starts marked 选中. 秩序位置 is reset to 1 in every 市场竞单辅助 row.
void ReleaseControl::buildSequence() {
  common::Database& db = ctx_.db();
  lines_.clear();
  for (const Release& r : BuildSelectionSequence(db, year_, settings_.turnSeconds))
    lines_ << SequenceLine{r, r.position == 1 ? QStringLiteral("选中") : QString(), QString()};
  db.execute(QStringLiteral("update 市场竞单辅助 set 秩序位置 = 1"));
}

// This also covers an empty lines_: ranking_ then keeps its last value.
void ReleaseControl::prepare(int line) {
  // Without a release the pool stays as it is.
  if (line < 0 || line >= lines_.size()) return;
  ranking_ = PrepareRelease(ctx_, settings_, year_, lines_[line].release);
}

ReleaseControl::StartResult ReleaseControl::start() {
  if (lines_.isEmpty()) {
    ctx_.messages->show(QStringLiteral("没有任何企业投放广告，不能放单"), Icon::Information);
    return StartResult::NothingAdvertised;
  }
  if (common::IsSelectionStopped(ctx_)) {
    ctx_.messages->show(QStringLiteral("本年度竞单完毕"), Icon::Information);
    return StartResult::AlreadyFinished;
  }
  // countdown's functions may be empty, so visible is tested before it is called.
  if (countdown.visible && countdown.visible()) countdown.stop();
  common::Database& db = ctx_.db();
  // running_ and seconds_ are set only after commit, so a statement that throws leaves the timer
  // off.
  common::Transaction tx(db);
  buildSequence();
  prepare(0);
  db.execute(QStringLiteral("update 系统参数 set 业务停止点 = '广告业务'"));
  db.execute(QStringLiteral("update 公司业务标志信息 set 放单标志 = '1'"));
  tx.commit();
  running_ = true;
  seconds_ = 0;
  return StartResult::Started;
}

ReleaseControl::CheckResult ReleaseControl::tick() {
  if (!running_) return CheckResult::Idle;
  // With intervalSeconds 5, seconds 1 to 4 return Idle and second 5 checks the pool.
  if (++seconds_ % settings_.intervalSeconds != 0) return CheckResult::Idle;
  common::Database& db = ctx_.db();
  // A pool that still has rows means the turn server is still running this release.
  if (common::LeadingNumber(db.scalar(QStringLiteral("select count(*) from 市场竞单池"))) > 0)
    return CheckResult::ReleaseRunning;
  // Only the current line is marked done, so the break stops after the first 选中.
  for (SequenceLine& line : lines_)
    if (line.place == QStringLiteral("选中")) {
      line.place.clear();
      line.done = QStringLiteral("1");
      break;
    }
  // Lines are taken in sequence order; the first one not done becomes current and its pool is
  // prepared.
  for (int i = 0; i < lines_.size(); ++i)
    if (lines_[i].done.isEmpty()) {
      lines_[i].place = QStringLiteral("选中");
      prepare(i);
      return CheckResult::NextRelease;
    }
  closeYear();
  return CheckResult::Finished;
}

void ReleaseControl::closeYear() {
  common::Database& db = ctx_.db();
  {
    common::Transaction tx(db);
    db.execute(QStringLiteral("update 系统参数 set 业务停止点 = '财务报表'"));
    db.execute(QStringLiteral("update 市场竞单辅助 set 停止指令 = '1'"));
    db.execute(QStringLiteral("delete from 市场竞单池"));
    tx.commit();
  }
  running_ = false;
  if (countdown.visible && countdown.visible()) countdown.start();
  // When hosting is 有, there is no message and no backup.
  if (ctx_.HostingSetting == QStringLiteral("有")) return;
  ctx_.messages->show(QStringLiteral("本年度竞单完毕"), Icon::Information);
  QString error;
  if (ctx_.BackupFolder.isEmpty() || !QDir(ctx_.BackupFolder).exists())
    error = QStringLiteral("备份文件夹不存在：") + ctx_.BackupFolder;
  const QString path = QDir(ctx_.BackupFolder).filePath(SelectionBackupName(year_, localNow()));
  // A backup is tried only when the folder exists. If the backup fails without an error text, the
  // path is reported instead.
  if (error.isEmpty() && !common::BackupGameDatabase(db, path, &error) && error.isEmpty()) error = path;
  // The year's selection is closed all the same; the instructor may back up by hand.
  if (!error.isEmpty()) ctx_.messages->show(QStringLiteral("选单完成后的数据备份失败：") + error, Icon::Critical);
}

bool ReleaseControl::reopen() {
  // A "no" returns false without touching the database.
  if (!ctx_.messages->ask(QStringLiteral("是否重新开第") + year_ + QStringLiteral("年度订货会？"))) return false;
  common::Database& db = ctx_.db();
  common::Transaction tx(db);
  // An order already delivered stays with the company that delivered it.
  db.execute(QStringLiteral("update 市场订单 set 选择公司 = '' where 年度 = ? and coalesce(开始时间, '') = ''"),
             {year_});
  db.execute(QStringLiteral("update 市场竞单辅助 set 停止指令 = '0'"));
  tx.commit();
  ctx_.messages->show(QStringLiteral("现在可以放单了"), Icon::Information);
  return true;
}

}  // namespace selection
