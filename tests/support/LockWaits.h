#pragma once
// For tests that hold one program's transaction open while another program works: how the holder
// learns that the other one now waits for it.
#include <atomic>
#include <functional>
#include <latch>
#include <string>
#include <thread>

#include "common/DbSettings.h"
#include "common/ProgramContext.h"
#include "tests/support/GameDb.h"

namespace testsupport {

// Returns once another session of the game database waits for a lock (on the server, as its
// activity list shows) or `ended` is set (the other program's work is over without waiting). The
// embedded game's waiting cannot be seen from outside: there it returns after a short pause or at
// `ended`. Either way the holder goes on; what it then checks does not depend on which came first.
void WaitUntilAnotherWaitsOrEnded(const common::DbSettings& settings, const std::atomic<bool>& ended);

// A program's write transaction held open: in a thread of its own, on a connection of its own (the
// context's), `work` runs inside the transaction, which then stays open until another program waits
// for it or release() is called, and commits. With `company`, a write of that company's own rows.
class HeldTransaction {
 public:
  HeldTransaction(const GameDb& game, std::function<void(common::ProgramContext&)> work,
                  const QString& company = QString());
  ~HeldTransaction() { release(); }
  HeldTransaction(const HeldTransaction&) = delete;
  HeldTransaction& operator=(const HeldTransaction&) = delete;
  // Returns once the work is done (or failed).
  void waitForWork() { worked_.wait(); }
  // The caller's own work is over: the transaction commits (at once, if nobody waited for it).
  // Returns "" or what failed in the holder's thread.
  std::string release();

 private:
  std::latch worked_{1};
  std::atomic<bool> ended_{false};
  std::string failure_;
  std::thread thread_;
};

}  // namespace testsupport
