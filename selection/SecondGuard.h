#pragma once
// The one-second work of a selection window, run at most once at a time. Timers go on firing while
// a message box of the same program is open; a second that comes while the last one is still
// running (its box open) is skipped rather than run inside it, so no second acts on what another
// read before a question. A database failure is shown through the context's message routine.
#include <QString>
#include <functional>

namespace common {
struct ProgramContext;
}

namespace selection {

class SecondGuard {
 public:
  // Runs `work` (a window's load or a click) unless a second is running; false when it was skipped
  // or failed. Its failure is always shown: the person asked for it.
  bool run(common::ProgramContext& ctx, const std::function<void()>& work) { return runOnce(ctx, work, false); }
  // The same for a second of the window's timer, but for a server that cannot be reached: that one
  // would fail every second until the server is back, and the program's message panel says it once.
  // Any other failure that repeats is shown once, until a second succeeds: a fault that fails every
  // second would otherwise put up a box at each one and keep the window from being closed.
  bool tick(common::ProgramContext& ctx, const std::function<void()>& second) { return runOnce(ctx, second, true); }
  bool busy() const { return busy_; }
  // Whether the last second or click that ran found the server away: a window's status line says so
  // until one gets through again.
  bool serverAway() const { return serverAway_; }

 private:
  bool runOnce(common::ProgramContext& ctx, const std::function<void()>& work, bool aSecond);
  bool busy_ = false;
  bool serverAway_ = false;
  QString shownForSeconds_;  // the failure of the timer's seconds shown last, until one succeeds
};

}  // namespace selection
