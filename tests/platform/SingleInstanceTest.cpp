/*
 * Exercises the one-running-copy guard. The first acquire on a key wins, and a later instance with
 * the same key is refused. That later instance can still ask the running one to raise itself,
 * which arrives as the raiseRequested signal only while the event loop runs. Each test uses its
 * own unique key, so runs do not collide.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include "platform/SingleInstance.h"
#include "tests/support/GameDb.h"

using platform::SingleInstance;

namespace {

// Runs the event loop until the count is reached or the time is up.
bool waitForCount(const int& count, int wanted, int ms = 3000) {
  // The count is read by reference because the connected lambda increments it during
  // processEvents, and the loop stops as soon as it reaches the wanted value.
  QDeadlineTimer deadline(ms);
  while (count < wanted && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return count >= wanted;
}

TEST(SingleInstance, ALaterStartIsRefusedAndRaisesTheRunningOne) {
  const QString key = testsupport::UniqueName(QStringLiteral("single"));
  SingleInstance running(key);
  ASSERT_TRUE(running.acquire());
  int raised = 0;
  QObject::connect(&running, &SingleInstance::raiseRequested, [&] { ++raised; });

  SingleInstance later(key);
  EXPECT_FALSE(later.acquire());
  EXPECT_TRUE(later.askRunningToRaise(200));
  EXPECT_TRUE(waitForCount(raised, 1));
  EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, LeftoversOfACrashedInstanceDoNotBlockTheNextStart) {
  const QString key = testsupport::UniqueName(QStringLiteral("crashed"));
  {
    // A lock naming a process that no longer exists, and its socket file.
    QFile lock(SingleInstance::lockPath(key));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock names a process id that does not exist. An empty file stands at the server's path,
    // so acquire must clear both to succeed.
    lock.write("999999999\ncoachdesk\n\n");
    QFile socket(SingleInstance::serverPath(key));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
  }
  SingleInstance next(key);
  ASSERT_TRUE(next.acquire());
  int raised = 0;
  QObject::connect(&next, &SingleInstance::raiseRequested, [&] { ++raised; });
  // A temporary instance that never acquired can still send the raise request to the one that did.
  EXPECT_TRUE(SingleInstance(key).askRunningToRaise(200));
  EXPECT_TRUE(waitForCount(raised, 1));
}

TEST(SingleInstance, NobodyToRaiseWhenNothingRuns) {
  const QString key = testsupport::UniqueName(QStringLiteral("none"));
  // With no running instance nothing answers, so the request fails within its 200 ms.
  EXPECT_FALSE(SingleInstance(key).askRunningToRaise(200));
}

}  // namespace
