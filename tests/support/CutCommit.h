#pragma once
// A program's commit cut off on its way (PostgreSQL only): a deferred check on a table sleeps in the
// commit of a transaction that changed one of its columns, and meanwhile the server ends that
// program's connection and lets no new connection to the game in, as a server that goes away at
// that moment leaves the program. The program cannot tell whether the commit was done (here the
// server undoes it); other connections opened before go on.
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "common/Database.h"
#include "tests/support/GameDb.h"
#include "tests/support/ServerOutage.h"

namespace testsupport {

class CutCommit {
 public:
  // Cuts the next commit of `program` that changes `column` of `table`.
  CutCommit(const GameDb& game, common::Database& program, const QString& table, const QString& column);
  ~CutCommit();
  CutCommit(const CutCommit&) = delete;
  CutCommit& operator=(const CutCommit&) = delete;

  // After the cut: the sleeping check is gone; the server stays away.
  void cutOff();
  // The server answers again.
  void serverBack();

 private:
  const GameDb& game_;
  std::unique_ptr<common::Database> admin_;  // opened before the outage: it goes on through it
  QString table_;
  std::atomic<bool> ended_{false};
  std::optional<ServerOutage> outage_;
  std::thread server_;
  bool checkGone_ = false;
};

}  // namespace testsupport
