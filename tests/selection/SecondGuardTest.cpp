#include <gtest/gtest.h>

#include "common/Database.h"
#include "common/ProgramContext.h"
#include "platform/Messages.h"
#include "selection/SecondGuard.h"

namespace {

// A failed second of a window's timer is shown, but for a server that cannot be reached: that one
// fails every second until the server is back, and the message panel says it once. A load or a click
// that the lost server stopped says that it was not done.
TEST(SecondGuard, ALostServerIsShownForAClickButNotForEachSecond) {
  platform::ScriptedMessages messages;
  common::ProgramContext ctx;
  ctx.messages = &messages;
  selection::SecondGuard guard;
  for (int second = 0; second < 3; ++second) EXPECT_FALSE(guard.tick(ctx, [] { throw common::LostConnection(); }));
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_FALSE(guard.tick(ctx, [] { throw common::DbError("失败"); }));
  EXPECT_FALSE(guard.run(ctx, [] { throw common::LostConnection(); }));
  EXPECT_EQ(messages.texts(), (QStringList{"失败", common::kServerUnreachable}));
  bool ran = false;
  EXPECT_TRUE(guard.run(ctx, [&] { ran = true; }));
  EXPECT_TRUE(ran);
}

}  // namespace
