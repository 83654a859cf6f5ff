#include "common/SqliteWaiting.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <thread>

#include "common/SqliteStatements.h"

namespace common {

namespace {

using Clock = std::chrono::steady_clock;

// The start of the present wait. A connection waits in the thread that uses it, and a thread runs
// one statement at a time, so one start per thread serves all its connections.
thread_local Clock::time_point waitingSince;

// SQLite calls this while the lock is taken: `tries` counts the calls of this wait (0 on the first);
// `limit` carries the longest wait in milliseconds.
int WaitOnce(void* limit, int tries) {
  const Clock::time_point now = Clock::now();
  if (tries == 0) waitingSince = now;
  const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(now - waitingSince);
  if (waited >= std::chrono::milliseconds(reinterpret_cast<std::intptr_t>(limit))) return 0;
  std::this_thread::sleep_for(PauseAfterWaiting(waited));
  return 1;
}

}  // namespace

std::chrono::microseconds PauseAfterWaiting(std::chrono::microseconds waited) {
  const long long shrunk = 1000 - waited.count() / 200;  // 5 µs less per millisecond waited
  return std::chrono::microseconds(std::max(100LL, shrunk));
}

bool WaitFairlyWhenBusy(QSqlDatabase& connection, std::chrono::milliseconds limit) {
  sqlite3* sqlite = SqliteHandle(connection);
  if (!sqlite) return false;
  sqlite3_busy_handler(sqlite, &WaitOnce, reinterpret_cast<void*>(static_cast<std::intptr_t>(limit.count())));
  return true;
}

}  // namespace common
