#pragma once
// The one-second work of a selection window, run at most once at a time. Timers go on firing while
// a message box of the same program is open; a second that comes while the last one is still
// running (its box open) is skipped rather than run inside it, so no second acts on what another
// read before a question. A database failure is shown through the context's message routine, but
// for a server that cannot be reached, which the program's message panel reports once.
#include <functional>

namespace common {
struct ProgramContext;
}

namespace selection {

class SecondGuard {
 public:
  // Runs `second` unless one is running; false when it was skipped or failed.
  bool run(common::ProgramContext& ctx, const std::function<void()>& second);
  bool busy() const { return busy_; }

 private:
  bool busy_ = false;
};

}  // namespace selection
