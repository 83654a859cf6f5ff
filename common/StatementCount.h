#pragma once
// How many statements this thread has sent to a game database, on every connection it used (the
// benchmarks report the statements of one action as the difference of two readings).
#include <QtGlobal>

namespace common {

qint64 StatementsSentByThisThread();

// How many times this thread waited for a database server's answer: each statement sent alone, each
// preparation and each pipeline of statements sent together (0 on the embedded game database).
qint64 ServerRoundTripsByThisThread();

}  // namespace common
