// One user action says each database failure once, however many guarded steps it runs; the next
// action, and a window opened modally from it, say it again.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "common/Database.h"
#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "platform/Messages.h"

namespace {

class OneBoxPerActionTest : public ::testing::Test {
 protected:
  OneBoxPerActionTest() { ctx.messages = &messages; }
  void fail(const QString& text) {
    common::WithDbErrorShown(ctx, [&] { throw common::DbError(text); });
  }
  void lose() {
    common::WithDbErrorShown(ctx, [] { throw common::LostConnection(); });
  }
  platform::ScriptedMessages messages;
  common::ProgramContext ctx;
};

TEST_F(OneBoxPerActionTest, EachFailureOncePerActionAndAgainInTheNext) {
  lose();
  lose();
  EXPECT_EQ(messages.texts(), QStringList(2, common::kServerUnreachable)) << "no action: every step says it";
  messages.clear();
  {
    common::OneBoxPerAction action;
    lose();
    lose();
    fail("另一个错误");
    {
      common::OneBoxPerAction helper;  // a helper's own scope is part of the action
      lose();
      fail("另一个错误");
      fail("第三个错误");
    }
    fail("第三个错误");
    common::WithDbErrorShown(ctx, [] {});
  }
  EXPECT_EQ(messages.texts(), (QStringList{common::kServerUnreachable, "另一个错误", "第三个错误"}));
  messages.clear();
  {
    common::OneBoxPerAction next;
    lose();
  }
  lose();
  EXPECT_EQ(messages.texts(), QStringList(2, common::kServerUnreachable));
  for (const platform::ScriptedMessages::Shown& shown : messages.shown) EXPECT_EQ(shown.icon, platform::Icon::Critical);
}

// A window opened modally from the click runs its own event loop: its clicks say what became of
// them, also when the click that opened it said the same failure, and they do not use up the
// click's own box either.
TEST_F(OneBoxPerActionTest, AModalWindowsClicksAreActionsOfTheirOwn) {
  common::OneBoxPerAction click;
  lose();
  QEventLoop modal;
  QTimer::singleShot(0, &modal, [&] {
    lose();
    fail("窗口里的错误");
    fail("窗口里的错误");
    modal.quit();
  });
  modal.exec();
  fail("窗口里的错误");
  lose();
  EXPECT_EQ(messages.texts(), (QStringList{common::kServerUnreachable, common::kServerUnreachable, "窗口里的错误",
                                           "窗口里的错误", "窗口里的错误"}));
}

}  // namespace
