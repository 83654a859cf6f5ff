#include "platform/OpenTransactions.h"

namespace platform {
namespace {
// Each thread has connections of its own (a program's context lives on one thread).
thread_local int openTransactions = 0;
}  // namespace

void NoteTransactionBegun() { ++openTransactions; }

void NoteTransactionEnded() {
  if (openTransactions > 0) --openTransactions;
}

bool TransactionOpen() { return openTransactions > 0; }

}  // namespace platform
