#pragma once
// Whether the calling thread holds a database transaction open. The database layer notes the begin
// and the end of each outermost transaction here; the message routine looks before it waits for a
// person, since a transaction on the game database keeps every other program of the class waiting
// for as long as it stays open.
namespace platform {

void NoteTransactionBegun();
void NoteTransactionEnded();
bool TransactionOpen();

}  // namespace platform
