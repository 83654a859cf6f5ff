#pragma once
// The presence sweep of the instructor's main window: every team program stamps its company's
// 公司信息.状态 with the database's clock and its login's token once a second; a stamp more than 3
// seconds old (team::kPresenceLapseSeconds) belongs to a program that is no longer running and is
// cleared, so that the office lists show the company offline (a login takes a lapsed stamp anyway).
#include <QDateTime>

namespace common {
class Database;
}

namespace instructor {

// The database's clock (the clock the team programs stamp with).
QDateTime DatabaseNow(common::Database& db);

// Clears every stamp older than 3 seconds at `now`, and every stamp that is no time at all. A stamp
// rewritten between the read and the clear is left alone. Returns the number of stamps cleared.
int SweepPresence(common::Database& db, const QDateTime& now);

}  // namespace instructor
