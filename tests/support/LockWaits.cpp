/*
 * Holds a program's write transaction open until another session waits for it. The holder thread
 * runs the work inside the transaction, counts the latch down, waits in
 * WaitUntilAnotherWaitsOrEnded and then commits. release() sets ended_, joins the thread and
 * returns any error text the thread left.
 */
#include "tests/support/LockWaits.h"

#include <chrono>
#include <optional>
#include <thread>

#include "common/Database.h"

namespace testsupport {

void WaitUntilAnotherWaitsOrEnded(const common::DbSettings& settings, const std::atomic<bool>& ended) {
  using namespace std::chrono_literals;
  if (settings.backend == common::Backend::Sqlite) {
    // At most 30 pauses of 10 ms, about 300 ms, cut short by ended.
    for (int i = 0; i < 30 && !ended; ++i) std::this_thread::sleep_for(10ms);
    return;
  }
  common::Database watcher(settings);
  QString error;
  // In HeldTransaction this exception is caught and becomes failure_.
  if (!watcher.open(&error)) throw common::DbError(error);
  while (!ended) {
    const QString waiting =
        watcher.scalar(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                      "and pid <> pg_backend_pid() and wait_event_type = 'Lock'"));
    if (waiting != QLatin1String("0")) return;
    std::this_thread::sleep_for(2ms);
  }
}

}  // namespace testsupport

namespace testsupport {

HeldTransaction::HeldTransaction(const GameDb& game, std::function<void(common::ProgramContext&)> work,
                                 const QString& company) {
  thread_ = std::thread([this, &game, work = std::move(work), company] {
    bool worked = false;
    try {
      common::ProgramContext ctx;
      ctx.DbConnection = game.connect();
      // Held in an optional because the constructor to use is chosen at run time.
      std::optional<common::Transaction> transaction;
      if (company.isEmpty())
        transaction.emplace(ctx.db());
      else
        transaction.emplace(ctx.db(), company);
      work(ctx);
      // Counted down only after the work, so waitForWork() returns while the rows are written but
      // not yet committed.
      worked_.count_down();
      worked = true;
      WaitUntilAnotherWaitsOrEnded(game.settings(), ended_);
      transaction->commit();
    } catch (const std::exception& error) {
      failure_ = error.what();
    }
    // Counts down on a failure before the work ended, so waitForWork() does not hang; the flag
    // keeps it from counting down twice.
    if (!worked) worked_.count_down();
  });
}

std::string HeldTransaction::release() {
  ended_ = true;
  // failure_ is read only after the join, so the thread no longer writes it.
  if (thread_.joinable()) thread_.join();
  return failure_;
}

}  // namespace testsupport
