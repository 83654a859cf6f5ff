#pragma once
// The team's deadline countdown (the control ucHelp1 of the office): the deadline item the
// instructor publishes in 扣分执行时间 and its remaining time, counted down locally and re-read from
// the game database at every ten seconds; when "自动提交广告" runs out the company's advertising is
// placed as nothing, when "退出比赛" runs out the program ends. Time comes from the caller (a
// monotonic clock in milliseconds), so a test drives it tick by tick.
#include <QString>
#include <cstdint>

#include "engine/Engine.h"

namespace team {

class Countdown {
 public:
  // Starts counting unless already counting: both texts are cleared, the first tick reads the deadline.
  void start();
  // Stops counting and clears the time; the item stays.
  void stop();
  // Stops counting; both texts stay.
  void pause();
  // The company's part is in: 1 shows "网上竞单", 2 shows "等待指令"; other values change nothing.
  void submitted(int state);
  // Reads the published deadline: no row leaves both texts empty.
  void readDeadline(common::Database& db, int64_t nowMs);

  struct Tick {
    bool hideHelp = false;     // the office's help box closes (the time stands at 0:00:00 or is empty)
    bool exitProgram = false;  // "退出比赛" has run out
  };
  // One second of the countdown for the program's own company (placing its empty advertising when
  // due). Nothing while not counting.
  Tick tick(engine::Engine& e, const QString& company, int64_t nowMs);

  bool running() const { return running_; }
  const QString& item() const { return item_; }       // Label2
  const QString& remaining() const { return time_; }  // Label5, "h:mm:ss" or ""

 private:
  void show(int64_t seconds);
  bool running_ = false;
  QString item_;
  QString time_;
  int64_t syncedSeconds_ = 0;  // the remaining time read last
  int64_t syncedAtMs_ = 0;     // and when
  int64_t shownSeconds_ = 0;   // what time_ shows
};

// "h:mm:ss" of a number of seconds.
QString FormatRemaining(int64_t seconds);

// The help box text of the countdown's "帮助" for an item; "" for an item without help.
QString CountdownHelp(const QString& item);

// Places the company's year advertising as nothing (five markets of five zero amounts), unless it
// has already placed its advertising: what a company submitted is never overwritten.
void PlaceZeroAdvertising(engine::Engine& e, const QString& company);

}  // namespace team
