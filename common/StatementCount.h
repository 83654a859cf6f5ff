#pragma once
// How many statements this thread has sent to a game database, on every connection it used (the
// benchmarks report the statements of one action as the difference of two readings).
#include <QtGlobal>

namespace common {

qint64 StatementsSentByThisThread();

}  // namespace common
