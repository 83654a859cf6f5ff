// A step change whose connection the server ends halfway (a restart, a network break): the server
// undoes all of it, the team is told the change was not done, and the next request makes it once.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "common/Numbers.h"
#include "engine/StepWalk.h"
#include "tests/engine/StepTestSupport.h"
#include "tests/support/CutCommit.h"
#include "tests/support/LockWaits.h"
#include "tests/support/ServerOutage.h"

namespace {

class StepCutOffTest : public steptest::StepTest {
 protected:
  QString Position() { return CompanyField(QStringLiteral("当前业务")) + CompanyField(QStringLiteral("当前时间")); }
  int StepRecords() {
    return Count(QStringLiteral("select count(*) from 记录操作 where 公司 = 'U1' and 当前窗体 = '推进业务'"));
  }
};
MERIDEX_ON_BACKENDS(StepCutOffTest);

TEST_P(StepCutOffTest, AStepChangeCutOffHalfwayBooksNothingAndIsMadeOnceWhenAskedAgain) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  DressOpeningPosition(QStringLiteral("U1"));
  SetStopPoint(QStringLiteral("财务报表"));
  const auto journal = [&] { return Count(QStringLiteral("select count(*) from 日志 where 公司 = 'U1'")); };
  const QString cash = Cash();
  const int booked = journal();

  // Another session holds the company's row, so the step change waits where it moves the company,
  // its settlements already sent; meanwhile the server ends the team's connection.
  const qint64 team = ctx.db().scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
  auto holder = game().connect();
  holder->execute(QStringLiteral("begin"));
  holder->execute(QStringLiteral("select 公司 from 公司信息 where 公司 = 'U1' for update"));
  std::atomic<bool> ended{false};
  std::thread server([&] {
    testsupport::WaitUntilAnotherWaitsOrEnded(game().settings(), ended);
    testsupport::DropConnections(game().settings(), team);
  });
  messages.answers = {true};
  engine::AdvanceStep(engine);
  ended = true;
  server.join();
  holder->execute(QStringLiteral("rollback"));
  EXPECT_TRUE(messages.texts().contains(common::kServerUnreachable)) << messages.texts().join('|').toStdString();
  EXPECT_EQ(Position(), QStringLiteral("广告业务1"));
  EXPECT_EQ(ctx.CurrentStep, QStringLiteral("广告业务"));
  EXPECT_EQ(Cash(), cash);
  EXPECT_EQ(journal(), booked);
  EXPECT_EQ(StepRecords(), 0);

  messages.clear();
  messages.answers = {true};
  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_FALSE(messages.texts().contains(common::kServerUnreachable));
  EXPECT_EQ(Position(), QStringLiteral("长期贷款1"));
  EXPECT_EQ(ctx.CurrentStep, QStringLiteral("长期贷款"));
  EXPECT_EQ(StepRecords(), 1);
  EXPECT_GT(journal(), booked);
  EXPECT_NE(Cash(), cash);  // the tax of the year before, paid once
}

// Cut off while the server stays away: the position read again after the failed change fails too,
// and the team is told once that the change was not done.
TEST_P(StepCutOffTest, AChangeCutOffWhileTheServerStaysAwayIsToldOnce) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  DressOpeningPosition(QStringLiteral("U1"));
  SetStopPoint(QStringLiteral("财务报表"));
  ctx.db().setReopenPause(std::chrono::milliseconds(0));
  const qint64 team = ctx.db().scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
  auto holder = game().connect();
  holder->execute(QStringLiteral("begin"));
  holder->execute(QStringLiteral("select 公司 from 公司信息 where 公司 = 'U1' for update"));
  std::atomic<bool> ended{false};
  std::optional<testsupport::ServerOutage> outage;
  std::thread server([&] {
    testsupport::WaitUntilAnotherWaitsOrEnded(game().settings(), ended);
    outage.emplace(game().settings(), team);  // the holder's lock stays: the change cannot go through
  });
  messages.answers = {true};
  engine::AdvanceStep(engine);
  ended = true;
  server.join();
  EXPECT_EQ(messages.texts().count(common::kServerUnreachable), 1) << messages.texts().join('|').toStdString();
  outage.reset();
  EXPECT_EQ(Position(), QStringLiteral("广告业务1"));
  EXPECT_EQ(StepRecords(), 0);
}

// A step change whose commit is cut off on its way, the server then away for a while: the team is
// told once that the change may have been done. Whether the server had done it or not, the next
// request after its return moves the company only from the step the program shows: one it had done
// is first read and shown, nothing moved.
TEST_P(StepCutOffTest, AfterACommitCutOffTheNextRequestMovesOnlyFromTheStepShown) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  ctx.db().setReopenPause(std::chrono::milliseconds(0));
  for (const bool done : {true, false}) {
    SCOPED_TRACE(done ? "the server had done it" : "the server had not done it");
    SetStopPoint(QStringLiteral("无"));
    db().execute(QStringLiteral("update 公司信息 set 当前业务 = '原料订单1X', 当前时间 = '1' where 公司 = 'U1'"));
    ctx.CurrentStep = QStringLiteral("原料订单1X");
    ctx.CurrentTime = QStringLiteral("1");
    const int records = StepRecords();
    {
      testsupport::CutCommit cut(game(), ctx.db(), QStringLiteral("公司信息"), QStringLiteral("当前业务"));
      messages.clear();
      EXPECT_TRUE(engine::AdvanceStep(engine));
      EXPECT_EQ(messages.texts(), QStringList{common::kCommitUnknown});
      EXPECT_EQ(ctx.CurrentStep, QStringLiteral("原料订单1X"));
      cut.cutOff();
      // The server undid it; had its answer been lost after it was done, the company would stand
      // at the successor (as written here).
      if (done) db().execute(QStringLiteral("update 公司信息 set 当前业务 = '购买厂房1X' where 公司 = 'U1'"));
    }
    messages.clear();
    EXPECT_TRUE(engine::AdvanceStep(engine));
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(ctx.CurrentStep, QStringLiteral("购买厂房1X"));
    EXPECT_EQ(Position(), QStringLiteral("购买厂房1X1"));
    EXPECT_EQ(StepRecords(), records + (done ? 0 : 1));

    EXPECT_TRUE(engine::AdvanceStep(engine));
    EXPECT_EQ(ctx.CurrentStep, QStringLiteral("生产管理1X"));
    EXPECT_EQ(Position(), QStringLiteral("生产管理1X1"));
  }
}

}  // namespace
