/*
 * Cuts a commit in two steps that meet on the server: a deferred constraint trigger makes the
 * commit of a qualifying update sleep, and a watcher thread waits until the program's own backend
 * is seen sleeping there and then starts a ServerOutage aimed only at that backend. cutOff() stops
 * the watcher, joins it and drops the trigger and function through the admin connection.
 * serverBack() then lets connections in again. The destructor runs both, in that order.
 */
#include "tests/support/CutCommit.h"

#include <gtest/gtest.h>

#include <chrono>

namespace testsupport {

CutCommit::CutCommit(const GameDb& game, common::Database& program, const QString& table, const QString& column)
    : game_(game), admin_(game.connect()), table_(table) {
  admin_->execute(
      QStringLiteral("create function cut_commit_sleep() returns trigger language plpgsql as "
                     "$$ begin perform pg_sleep(30); return null; end $$"));
  // Being deferred, the check fires at commit rather than at the update, and the WHEN clause
  // limits it to rows whose column really changed.
  admin_->execute(QStringLiteral("create constraint trigger cut_commit_check after update on %1 deferrable initially "
                                 "deferred for each row when (old.%2 is distinct from new.%2) "
                                 "execute function cut_commit_sleep()")
                      .arg(table, column));
  // Read on the program's own connection, so the outage ends just that session.
  const qint64 pid = program.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
  server_ = std::thread([this, pid] {
    using namespace std::chrono_literals;
    // A connection of the thread's own, polled every 10 ms until the program's backend shows the
    // PgSleep wait.
    auto watcher = game_.connect();
    while (!ended_ &&
           watcher->scalar(
               QStringLiteral("select count(*) from pg_stat_activity where pid = ? and wait_event = 'PgSleep'"),
               {pid}) != QLatin1String("1"))
      std::this_thread::sleep_for(10ms);
    // If cutOff() already set ended_, no outage starts.
    if (!ended_) outage_.emplace(game_.settings(), pid);
  });
}

CutCommit::~CutCommit() {
  try {
    // A destructor must not throw, so a failed drop becomes a test failure and serverBack() still
    // runs.
    cutOff();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the sleeping check was not removed: " << e.what();
  }
  serverBack();
}

void CutCommit::cutOff() {
  ended_ = true;
  // Joined before the drops so the thread no longer touches outage_.
  if (server_.joinable()) server_.join();
  // A second call, such as the destructor's after an explicit one, skips the drops.
  if (checkGone_) return;
  checkGone_ = true;
  admin_->execute(QStringLiteral("drop trigger cut_commit_check on %1").arg(table_));
  admin_->execute(QStringLiteral("drop function cut_commit_sleep()"));
}

void CutCommit::serverBack() { outage_.reset(); }

}  // namespace testsupport
