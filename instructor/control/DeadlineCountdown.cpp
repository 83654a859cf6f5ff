/*
 * Runs the instructor's deadline countdown, published as one row of 扣分执行时间, and keeps the penalty
 * intervals in 扣分时间设置. After start, each running tick counts down one second and rewrites the
 * published time. At zero it reads the stop point and starts the next item: advertising submission
 * and then automatic advertising at 广告业务, otherwise report submission and then exit, after which
 * the countdown stops. In the last two items each full minute calls applyTimeoutPenalties, which
 * books late-report penalties at 财务报表 and also disqualifies at exit's zero.
 */
#include "instructor/control/DeadlineCountdown.h"

#include <cmath>

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "rules/ScoreRules.h"

namespace instructor {

using common::Database;

namespace {

constexpr int kMinutesPerDay = 24 * 60;
const QString kAdStopPoint = QStringLiteral("广告业务");
const QString kReportStopPoint = QStringLiteral("财务报表");

int DefaultMinutes(const QString& item) {
  for (const DeadlineItem& d : DeadlineItems())
    if (d.name == item) return d.defaultMinutes;
  // An item not in the list gets 0 minutes.
  return 0;
}

QString PublishedTime(const QDate& today, int seconds) {
  return today.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + CountdownText(seconds);
}

}  // namespace

const QVector<DeadlineItem>& DeadlineItems() {
  static const QVector<DeadlineItem> items{
      {kAdSubmitItem, 5}, {kAutoAdItem, 5}, {kReportSubmitItem, 45}, {kExitItem, 5}};
  return items;
}

QString GetPenaltyInterval(Database& db, const QString& item, const QString& defaultMinutes) {
  const common::TextRows rows =
      db.query(QStringLiteral("select 时间间隔 from 扣分时间设置 where 业务名称 = ?"), {item});
  return rows.isEmpty() ? defaultMinutes : rows[0].value(0);
}

int EffectiveMinutes(Database& db, const QString& item) {
  const int fallback = DefaultMinutes(item);
  const std::optional<double> stored = common::ParseNumber(GetPenaltyInterval(db, item, QString::number(fallback)));
  if (!stored || !std::isfinite(*stored)) return fallback;
  const double whole = common::RoundHalfEven(*stored);
  if (whole < 1) return fallback;
  // The value is rounded half to even and then kept within one day: 1500 becomes 1500 mod 1440 =
  // 60. A value of 1440 gives 0 and falls back to the default, as do values below 1 and text that
  // cannot be read.
  const int minutes = static_cast<int>(std::fmod(whole, kMinutesPerDay));
  return minutes < 1 ? fallback : minutes;
}

QString CountdownText(int seconds) {
  // Hours are neither padded nor wrapped: 3725 seconds gives 1:02:05.
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600)
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void ClearTimeoutCountdown(Database& db) { db.execute(QStringLiteral("delete from 扣分执行时间")); }

DeadlineCountdown::DeadlineCountdown(common::ProgramContext& ctx, const rules::分数规则& scoreRules)
    : ctx_(ctx), score_(scoreRules) {}

QString DeadlineCountdown::remainingText() const { return remaining_ < 0 ? QString() : CountdownText(remaining_); }

void DeadlineCountdown::start() {
  item_.clear();
  remaining_ = -1;
  state_ = State::Running;
}

void DeadlineCountdown::stop() {
  item_.clear();
  remaining_ = -1;
  state_ = State::Idle;
  // Stopping also deletes the published row, so 扣分执行时间 holds no item afterwards.
  ClearTimeoutCountdown(ctx_.db());
}

void DeadlineCountdown::togglePause() {
  if (state_ == State::Idle) return;
  // The state flips even when no row exists yet. startItem later inserts its row with the flag
  // "0", which matches Running, the only state in which tick starts an item.
  state_ = state_ == State::Running ? State::Paused : State::Running;
  // Only a published row changes; an item not yet started has none.
  ctx_.db().execute(QStringLiteral("update 扣分执行时间 set 暂停标志 = ?"),
                    {state_ == State::Paused ? QStringLiteral("1") : QStringLiteral("0")});
}

void DeadlineCountdown::tick(const QDate& today) {
  if (state_ != State::Running) return;
  if (remaining_ > 0) {
    --remaining_;
    publishRemaining(today);
    // Every full minute of the two last items, 0:00:00 included, never their first value.
    if ((item_ == kExitItem || item_ == kAutoAdItem) && remaining_ % 60 == 0) applyTimeoutPenalties();
    return;
  }
  // Idle before the first item, or the running item has reached 0:00:00.
  Database& db = ctx_.db();
  // The stop point is read again at each zero, so a change the instructor makes between items
  // decides the next item.
  stopPoint_ = db.scalar(QStringLiteral("select 业务停止点 from 系统参数"));
  if (item_ == kExitItem) {
    stop();
    return;
  }
  const bool first = item_.isEmpty();
  // An empty item_ means the first item of the pair; otherwise the second item is taken for the
  // stop point read now.
  const QString next =
      stopPoint_ == kAdStopPoint ? (first ? kAdSubmitItem : kAutoAdItem) : (first ? kReportSubmitItem : kExitItem);
  startItem(next, today);
}

void DeadlineCountdown::startItem(const QString& item, const QDate& today) {
  const int seconds = EffectiveMinutes(ctx_.db(), item) * 60;
  Database& db = ctx_.db();
  // The delete and the insert share one transaction, so the table ends with one row: the new
  // item's.
  common::Transaction tx(db);
  db.execute(QStringLiteral("delete from 扣分执行时间"));
  db.insertRow(QStringLiteral("扣分执行时间"), {item, PublishedTime(today, seconds), QStringLiteral("0")});
  tx.commit();
  item_ = item;
  remaining_ = seconds;
}

void DeadlineCountdown::publishRemaining(const QDate& today) {
  ctx_.db().execute(QStringLiteral("update 扣分执行时间 set 开始时间 = ? where 开始时间 <> ''"),
                    {PublishedTime(today, remaining_)});
}

void DeadlineCountdown::applyTimeoutPenalties() {
  if (stopPoint_ == kAdStopPoint && remaining_ == 0) {
    stop();
    return;  // the advertising deadlines book no penalties
  }
  if (stopPoint_ != kReportStopPoint) return;
  Database& db = ctx_.db();
  // Each minute books another 报表超时 penalty for each company whose 财务标志 is still '0'; at 0:00:00
  // those companies are also disqualified.
  const bool last = remaining_ == 0;
  common::Transaction tx(db);
  const common::TextRows late = db.query(QStringLiteral("select 公司名称 from 公司业务标志信息 where 财务标志 = '0'"));
  for (const common::TextRow& row : late) {
    const QString company = row.value(0);
    db.insertRow(QStringLiteral("记录罚分"),
                 {company, ctx_.CurrentYear, QStringLiteral("报表超时"), score_.T22报表延时扣分.number(), 1});
    if (last) db.execute(QStringLiteral("update 记录取消比赛资格 set 比赛资格 = '1' where 公司 = ?"), {company});
  }
  tx.commit();
}

QVector<PenaltyIntervalRow> LoadPenaltyIntervals(Database& db) {
  QVector<PenaltyIntervalRow> rows;
  for (const DeadlineItem& d : DeadlineItems())
    rows.push_back({d.name, GetPenaltyInterval(db, d.name, QString::number(d.defaultMinutes))});
  return rows;
}

QString SavePenaltyIntervals(Database& db, const QVector<PenaltyIntervalRow>& rows) {
  QStringList minutes;
  for (const PenaltyIntervalRow& row : rows) {
    const std::optional<double> m = common::ParseNumber(row.minutes);
    // Each interval must be a whole number from 1 to 1e9, and the first bad row refuses the save
    // before anything is deleted.
    if (!m || *m < 1 || *m != std::floor(*m) || *m > 1e9) return row.item + QStringLiteral("业务的时间间隔设置不正确");
    minutes << common::FormatNumber(*m);
  }
  common::Transaction tx(db);
  db.execute(QStringLiteral("delete from 扣分时间设置"));
  for (int i = 0; i < rows.size(); ++i)
    db.insertRow(QStringLiteral("扣分时间设置"), {QString::number(i + 1), rows[i].item, minutes[i]});
  tx.commit();
  return {};
}

}  // namespace instructor
