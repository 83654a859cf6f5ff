#pragma once
// The instructor's release control of the order selection (放单控制中心): it builds the year's
// release sequence and the ranking of the current release, starts the selection (开始放单), moves
// from release to release once the pool is empty, closes the year's selection after the last
// release (stop point 财务报表, stop flag, the deadline countdown, the backup "第y年选单完成…"), and
// frees the year's orders for a new meeting (重开订货会).
#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>

#include "selection/Planner.h"

namespace common {
struct ProgramContext;
}

namespace selection {

// A line of the sequence list: the progress of the selection is kept here, not in the table.
struct SequenceLine {
  Release release;
  QString place;  // 位置: "选中" on the current release
  QString done;   // 完毕标志: "1" once finished
};

// The main window's deadline countdown panel, as far as the selection drives it.
struct CountdownPanel {
  std::function<bool()> visible;
  std::function<void()> stop;   // 停止
  std::function<void()> start;  // 启动
};

class ReleaseControl {
 public:
  explicit ReleaseControl(common::ProgramContext& ctx);

  // Opening the window: the settings and the working year (CurrentYear), the sequence rebuilt and
  // the first release prepared as a preview (its pool is written; no turn runs yet).
  void load();

  enum class StartResult { NothingAdvertised, AlreadyFinished, Started };
  // 开始放单. NothingAdvertised: "没有任何企业投放广告，不能放单" was shown and the window closes;
  // AlreadyFinished: "本年度竞单完毕" was shown. Started: the sequence and the first release are
  // prepared again, the stop point is 广告业务, every 放单标志 is "1" and the release timer runs.
  StartResult start();

  enum class CheckResult { Idle, ReleaseRunning, NextRelease, Finished };
  // One second of the release timer's clock; the check runs every intervalSeconds. Finished: the
  // year's selection is closed and both windows close.
  CheckResult tick();

  // The turn server was closed before the year's selection was over: the release timer stops; the
  // pool stays as it is, the orders taken stay taken, and 开始放单 starts the sequence again.
  void breakOff() { running_ = false; }

  // 重开订货会: after the question, the year's orders are free again and the stop flag is "0".
  // Returns whether it was done.
  bool reopen();

  const QVector<SequenceLine>& lines() const { return lines_; }
  const QVector<RankingLine>& ranking() const { return ranking_; }
  const SelectionSettings& settings() const { return settings_; }
  const QString& year() const { return year_; }
  bool running() const { return running_; }

  CountdownPanel countdown;
  // The computer's clock, for the backup's name.
  std::function<QDateTime()> localNow = [] { return QDateTime::currentDateTime(); };

 private:
  void buildSequence();
  void prepare(int line);
  void closeYear();

  common::ProgramContext& ctx_;
  SelectionSettings settings_;
  QString year_;
  QVector<SequenceLine> lines_;
  QVector<RankingLine> ranking_;
  bool running_ = false;
  int seconds_ = 0;
};

// What the release control says when the turn server was closed mid-meeting.
inline const QString kMeetingStopped = QStringLiteral(
    "网络竞单服务端已关闭，订货会已停止。已选的订单保留；再次点击“开始放单”可从第一个市场重新放单，"
    "已选订单计入各公司的选单次数。");

// "第" + year + "年选单完成" + yyyyMMddHHmmss + ".bak".
QString SelectionBackupName(const QString& year, const QDateTime& at);

}  // namespace selection
