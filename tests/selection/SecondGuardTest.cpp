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
  EXPECT_FALSE(guard.serverAway());
  for (int second = 0; second < 3; ++second) EXPECT_FALSE(guard.tick(ctx, [] { throw common::LostConnection(); }));
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_TRUE(guard.serverAway());  // the window's status line says so meanwhile
  EXPECT_FALSE(guard.tick(ctx, [] { throw common::DbError("失败"); }));
  EXPECT_FALSE(guard.serverAway());
  EXPECT_FALSE(guard.run(ctx, [] { throw common::LostConnection(); }));
  EXPECT_EQ(messages.texts(), (QStringList{"失败", common::kServerUnreachable}));
  bool ran = false;
  EXPECT_TRUE(guard.serverAway());
  EXPECT_TRUE(guard.run(ctx, [&] { ran = true; }));
  EXPECT_TRUE(ran);
  EXPECT_FALSE(guard.serverAway());
}

// A fault that fails every second (whatever its cause) is shown once, not at each second, until a
// second succeeds; a different failure is shown, and a click's failure always is.
TEST(SecondGuard, AFailureThatRepeatsIsShownOnceUntilASecondSucceeds) {
  platform::ScriptedMessages messages;
  common::ProgramContext ctx;
  ctx.messages = &messages;
  selection::SecondGuard guard;
  const auto fails = [](const char* text) { return [text] { throw common::DbError(QString::fromUtf8(text)); }; };
  for (int second = 0; second < 3; ++second) EXPECT_FALSE(guard.tick(ctx, fails("坏了")));
  EXPECT_FALSE(guard.tick(ctx, [] { throw common::LostConnection(); }));
  EXPECT_FALSE(guard.tick(ctx, fails("坏了")));
  EXPECT_FALSE(guard.run(ctx, fails("坏了")));
  EXPECT_FALSE(guard.tick(ctx, fails("又坏了")));
  EXPECT_FALSE(guard.tick(ctx, fails("又坏了")));
  EXPECT_EQ(messages.texts(), (QStringList{"坏了", "坏了", "又坏了"}));
  EXPECT_TRUE(guard.tick(ctx, [] {}));
  EXPECT_FALSE(guard.tick(ctx, fails("又坏了")));
  EXPECT_EQ(messages.texts().size(), 4);
}

}  // namespace
