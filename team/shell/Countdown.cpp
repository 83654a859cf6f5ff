#include "team/shell/Countdown.h"

#include <QRegularExpression>
#include <algorithm>

#include "engine/OpsAdvertising.h"
#include "statements/StatementFlags.h"
#include "team/shell/OwnCompany.h"

namespace team {

namespace {

const QString kZeroAdvertising = QStringLiteral("0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0");

// The time of day of a date-time text, in seconds; -1 when it holds none.
int64_t TimeOfDaySeconds(const QString& text) {
  static const QRegularExpression kTime(QStringLiteral("(\\d{1,2}):(\\d{1,2}):(\\d{1,2})"));
  QRegularExpressionMatch last;
  for (auto it = kTime.globalMatch(text); it.hasNext();) last = it.next();
  if (!last.hasMatch()) return -1;
  return last.captured(1).toLongLong() * 3600 + last.captured(2).toLongLong() * 60 + last.captured(3).toLongLong();
}

// The ten-second block a remaining time lies in (1 to 10 seconds is block 1, 0 is block 0).
int64_t Block(int64_t seconds) { return (seconds + 9) / 10; }

}  // namespace

QString FormatRemaining(int64_t seconds) {
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600)
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void Countdown::start() {
  if (running_) return;
  time_.clear();
  item_.clear();
  running_ = true;
}

void Countdown::stop() {
  time_.clear();
  running_ = false;
}

void Countdown::pause() { running_ = false; }

void Countdown::submitted(int state) {
  if (state == 1) item_ = QStringLiteral("网上竞单");
  if (state == 2) item_ = QStringLiteral("等待指令");
}

void Countdown::show(int64_t seconds) {
  shownSeconds_ = seconds;
  time_ = FormatRemaining(seconds);
}

void Countdown::readDeadline(common::Database& db, int64_t nowMs) {
  const common::TextRows rows = db.query(QStringLiteral("select 扣分业务, 开始时间 from 扣分执行时间"));
  if (rows.isEmpty()) {
    item_.clear();
    time_.clear();
    return;
  }
  item_ = rows[0].value(0);
  const int64_t seconds = TimeOfDaySeconds(rows[0].value(1));
  if (seconds < 0) {
    time_.clear();
    return;
  }
  syncedSeconds_ = seconds;
  syncedAtMs_ = nowMs;
  show(seconds);
}

Countdown::Tick Countdown::tick(engine::Engine& e, const QString& company, int64_t nowMs) {
  Tick result;
  if (!running_) return result;
  if (!time_.isEmpty() && shownSeconds_ > 0) {
    // The time runs from the last reading by the clock, so a late or missed timer tick neither
    // stretches the deadline nor skips its end.
    const int64_t elapsed = (nowMs - syncedAtMs_ + 500) / 1000;
    const int64_t before = shownSeconds_;
    show(std::max<int64_t>(0, syncedSeconds_ - elapsed));
    if (shownSeconds_ == 0) {
      if (item_ == QStringLiteral("自动提交广告")) PlaceZeroAdvertising(e, company);
      if (item_ == QStringLiteral("退出比赛")) {
        result.exitProgram = true;
        return result;
      }
    }
    // Re-read when the time enters a new ten-second block (0:01:00 after 0:01:07, and at the end).
    if (Block(shownSeconds_) == Block(before)) return result;
  } else {
    result.hideHelp = true;
  }
  readDeadline(e.db(), nowMs);
  return result;
}

QString CountdownHelp(const QString& item) {
  struct Row {
    const char* item;
    const char* text;
  };
  static const Row kHelp[] = {
      {"广告提交时间", "     时间截止后，再提交广告，将被扣分 。"},
      {"报表提交时间", "     时间截止后，再提交报表，将被扣分 。"},
      {"自动提交广告", "     时间截止后，自动提交广告 。"},
      {"退出比赛", "     时间截止后，自动中止比赛 。"},
      {"网上竞单", "     请点击网上竞单，或扩展中的网上竞单，参加订货会 。"},
      {"等待指令", "     等待教师端，推进下一年的指令 。"},
  };
  for (const Row& row : kHelp)
    if (item == QString::fromUtf8(row.item))
      return QStringLiteral("    ") + item + QStringLiteral("\n\n") + QString::fromUtf8(row.text);
  return {};
}

void PlaceZeroAdvertising(engine::Engine& e, const QString& company) {
  OwnCompany own(e.ctx, company);
  common::Transaction transaction(e.db());
  if (statements::IsAdDone(e.db(), company)) return;
  engine::PlaceAdvertising(e, kZeroAdvertising);  // its answer is not shown
  transaction.commit();
}

}  // namespace team
