#pragma once
// The deadline countdown of the automatic penalty mode. At the stop point "广告业务" it runs
// "广告提交时间" and then "自动提交广告"; at any other stop point "报表提交时间" and then "退出比赛",
// during which every company without statements loses points each minute and at whose end it is
// disqualified. The running item is published in the one row of 扣分执行时间, which the team
// programs read: 扣分业务 the item, 开始时间 "yyyy-mm-dd h:mm:ss" (today's date, the remaining time),
// 暂停标志 "0" running or "1" paused.
//
// One tick takes one second off the remaining time, whatever time really passed; the window's
// one-second timer calls tick() while the countdown runs, and tests call it directly.
#include <QDate>
#include <QString>
#include <QVector>

namespace common {
class Database;
struct ProgramContext;
}  // namespace common
namespace rules {
class 分数规则;
}

namespace instructor {

inline const QString kAdSubmitItem = QStringLiteral("广告提交时间");
inline const QString kAutoAdItem = QStringLiteral("自动提交广告");
inline const QString kReportSubmitItem = QStringLiteral("报表提交时间");
inline const QString kExitItem = QStringLiteral("退出比赛");

// The four items in their order with their default minutes.
struct DeadlineItem {
  QString name;
  int defaultMinutes;
};
const QVector<DeadlineItem>& DeadlineItems();

// The minutes of an item as stored in 扣分时间设置 (the text), or the default when no row exists.
QString GetPenaltyInterval(common::Database& db, const QString& item, const QString& defaultMinutes);

// The minutes an item runs: the stored setting as a whole number of minutes, or the default when
// the setting is missing, no number or below one minute. A remaining time is a time of day, so
// whole days are dropped (1500 minutes run as 60); a whole number of days runs the default.
int EffectiveMinutes(common::Database& db, const QString& item);

// "h:mm:ss" of a number of seconds (hours without a leading zero).
QString CountdownText(int seconds);

class DeadlineCountdown {
 public:
  DeadlineCountdown(common::ProgramContext& ctx, const rules::分数规则& scoreRules);

  enum class State { Idle, Running, Paused };

  void start();        // 启动: the next tick starts the first item of the stop point
  void stop();         // 停止: idle from any state; the published row is removed
  void togglePause();  // pause a running countdown, resume a paused one; nothing when idle
  void tick(const QDate& today);

  State state() const { return state_; }
  const QString& item() const { return item_; }  // "" when idle
  QString remainingText() const;                 // "h:mm:ss", "" when idle

 private:
  void startItem(const QString& item, const QDate& today);
  void publishRemaining(const QDate& today);
  void applyTimeoutPenalties();

  common::ProgramContext& ctx_;
  const rules::分数规则& score_;
  State state_ = State::Idle;
  QString item_;
  int remaining_ = -1;  // seconds; -1 while no item runs
  QString stopPoint_;   // read when the running item started
};

// 扣分执行时间 emptied (the countdown ended, the main window closes).
void ClearTimeoutCountdown(common::Database& db);

// The settings window's rows: item and minutes as stored (or the default).
struct PenaltyIntervalRow {
  QString item;
  QString minutes;
};
QVector<PenaltyIntervalRow> LoadPenaltyIntervals(common::Database& db);

// Saves the four rows: each minutes text must be a whole number of at least 1, else nothing is
// saved and the answer is item + "业务的时间间隔设置不正确". "" when saved (one transaction).
QString SavePenaltyIntervals(common::Database& db, const QVector<PenaltyIntervalRow>& rows);

}  // namespace instructor
