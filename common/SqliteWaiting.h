#pragma once
// How a connection to the embedded game file waits for the write lock that another program holds.
#include <chrono>

class QSqlDatabase;

namespace common {

// SQLite's own time-out sleeps ever longer between its tries (up to 100 ms), so a writer that has
// waited a while often sleeps through the moment the lock comes free and a newcomer takes it: with a
// class stepping at once some programs waited seconds for a lock held a few milliseconds each time.
// This wait tries every millisecond at first and ever more often the longer it has waited, so the
// writers that came first are served first, and gives up after `limit`. Returns false when the
// connection is no SQLite connection.
bool WaitFairlyWhenBusy(QSqlDatabase& connection, std::chrono::milliseconds limit);

// The pause before the next try after having waited `waited`: 1 ms, shrinking to 0.1 ms after 180 ms.
std::chrono::microseconds PauseAfterWaiting(std::chrono::microseconds waited);

}  // namespace common
