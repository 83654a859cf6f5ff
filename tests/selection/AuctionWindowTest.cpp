// The instructor's auction window offscreen: the year list and grid, 开始竞拍 with its refusals, the
// one timer counting the rounds down, and the lock of the year list while a run is going. A
// picture of the window mid-auction goes into the test run's artefact folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/Grid.h"
#include "selection/ui/NetPai.h"
#include "tests/selection/AuctionFixture.h"
#include "tests/support/CutCommit.h"
#include "tests/support/ServerOutage.h"

using namespace selection;
using auctiontest::AuctionTest;

namespace {

class AuctionWindowTest : public AuctionTest {
 protected:
  void SetUp() override {
    AuctionTest::SetUp();
    if (IsSkipped()) return;
    addAuctionOrder(QStringLiteral("1LP1-1"), QStringLiteral("P1"), 4, QStringLiteral("1"), "1", "");
    addAuctionOrder(QStringLiteral("1LP1-2"), QStringLiteral("P1"), 4, QStringLiteral("1"));
    addAuctionOrder(QStringLiteral("1RP2-1"), QStringLiteral("P2"), 2, QStringLiteral("1"), "1", "1");
    addAuctionOrder(QStringLiteral("2LP1-1"), QStringLiteral("P1"), 4, QStringLiteral("2"));
  }
  QStringList row(const platform::Grid* grid, int r) {
    QStringList cells;
    for (int c = 0; c < grid->Cols(); ++c) cells << grid->TextMatrix(r, c);
    return cells;
  }
  // The instructor's window on the test's clock (now); opened unless told otherwise.
  std::unique_ptr<NetPai> openWindow(bool load = true) {
    auto window = std::make_unique<NetPai>(coach->ctx, coach->book);
    window->Clock = [this] { return now; };
    if (load) window->Form_Load();
    return window;
  }
  // The window's seconds, one a second, until the clock shows `until`.
  void secondsUntil(NetPai& window, int64_t until) {
    while (now < until) {
      now += 1000;
      window.Timer1_Timer();
    }
  }
  // The instructor's program cut off from the server until the outage ends; it tries again at once.
  std::unique_ptr<testsupport::ServerOutage> serverAway() {
    common::Database& db = coach->ctx.db();
    db.setReopenPause(std::chrono::milliseconds(0));
    return std::make_unique<testsupport::ServerOutage>(
        game().settings(), db.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong());
  }
  int64_t now = 0;
};
MERIDEX_ON_BACKENDS(AuctionWindowTest);

TEST_P(AuctionWindowTest, TheWindowRunsTheRoundsOnOneTimerWithTheYearLocked) {
  int64_t now = 0;
  NetPai window(coach->ctx, coach->book);
  window.Clock = [&now] { return now; };
  window.Form_Load();
  EXPECT_EQ(window.Combo1->count(), 3);
  EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("第1年"));
  ASSERT_EQ(window.Grid1->Rows(), 4);
  EXPECT_EQ(row(window.Grid1, 0),
            (QStringList{"序号", "订单号", "市场", "产品", "数量", "ISO", "状态", "公司", "总价", "交货期", "账期"}));
  EXPECT_EQ(row(window.Grid1, 3), (QStringList{"3", "1RP2-1", "本地", "P2", "2", "9K+14K", "等待", "", "", "", ""}));

  window.Command1_Click();
  EXPECT_TRUE(window.Timer1->isActive());
  EXPECT_FALSE(window.Combo1->isEnabled());
  EXPECT_FALSE(window.Command1->isEnabled());
  EXPECT_EQ(window.Grid1->TextMatrix(1, 6), QStringLiteral("竞拍中"));
  EXPECT_EQ(window.Grid1->CellForeColor(1, 6), QColor(255, 0, 0));
  EXPECT_EQ(window.Grid1->CellForeColor(3, 6), QColor(0, 0, 0));
  now = 1000;
  window.Timer1_Timer();
  EXPECT_EQ(window.Label7->text(), QStringLiteral("29"));
  bid(1, "1LP1-1", 10, "1", "4", "102");
  window.show();
  EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath("NetPai-instructor.png")));

  now = 30000;
  window.Timer1_Timer();
  EXPECT_EQ(row(window.Grid1, 1), (QStringList{"1", "1LP1-1", "本地", "P1", "4", "9K", "完毕", "U2", "10", "1", "4"}));
  EXPECT_EQ(window.Grid1->TextMatrix(3, 6), QStringLiteral("竞拍中"));
  EXPECT_EQ(window.Label7->text(), QStringLiteral("30"));
  now = 60000;
  window.Timer1_Timer();
  EXPECT_EQ(coach->messages.texts(), QStringList{kAuctionOver});
  EXPECT_EQ(window.Label7->text(), QStringLiteral("0"));
  EXPECT_FALSE(window.Timer1->isActive());
  EXPECT_TRUE(window.Combo1->isEnabled());
  EXPECT_TRUE(window.Command1->isEnabled());
}

// While the server is away the window's seconds show no box (the message panel says it) and take
// nothing from the round: after the server's return the count goes on from where it stood.
TEST_P(AuctionWindowTest, WhileTheServerIsAwayTheRoundKeepsItsSeconds) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  const std::unique_ptr<NetPai> window = openWindow();
  window->Command1_Click();
  secondsUntil(*window, 1000);
  ASSERT_EQ(window->Label7->text(), QStringLiteral("29"));
  {
    const auto away = serverAway();
    secondsUntil(*window, 21000);
    EXPECT_EQ(window->Label7->text(), QStringLiteral("29"));
    EXPECT_TRUE(window->Timer1->isActive());
  }
  secondsUntil(*window, 22000);
  EXPECT_EQ(window->Label7->text(), QStringLiteral("28"));
  EXPECT_EQ(this->db().scalar(QStringLiteral("select 计时 from 竞拍订单 where 订单号 = '1LP1-1'")), QStringLiteral("28"));
  EXPECT_EQ(coach->messages.texts(), QStringList());
}

// The window opened while the server was away (its one box said so) starts nothing on what it did
// not read: after the server's return 开始竞拍, with the year chosen again or at once, runs the
// auction on the settings it reads then.
TEST_P(AuctionWindowTest, AWindowOpenedWhileTheServerIsAwayStartsOnlyOnWhatItRead) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  for (const bool chooseYearFirst : {true, false}) {
    SCOPED_TRACE(chooseYearFirst ? "the year chosen after the return" : "开始竞拍 at once after the return");
    coach->messages.clear();
    now = 0;
    const std::unique_ptr<NetPai> window = openWindow(false);
    {
      const auto away = serverAway();
      window->Form_Load();
    }
    EXPECT_EQ(coach->messages.texts(), QStringList{common::kServerUnreachable});
    EXPECT_EQ(window->Grid1->Rows(), 1);
    if (chooseYearFirst) window->Combo1_Click();
    window->Command1_Click();
    EXPECT_EQ(coach->messages.texts(), QStringList{common::kServerUnreachable});
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(window->Label7->text(), QStringLiteral("30"));
    EXPECT_EQ(states(), (QStringList{"1LP1-1:竞拍中", "1LP1-2:竞拍中", "1RP2-1:等待"}));
    EXPECT_EQ(window->Grid1->TextMatrix(1, 6), QStringLiteral("竞拍中"));
    secondsUntil(*window, 1000);
    EXPECT_EQ(window->Label7->text(), QStringLiteral("29"));
    window->show();
    EXPECT_TRUE(window->grab().save(QDir(testsupport::ArtifactFolder()).filePath("NetPai-started-after-away.png")));
  }
}

// 开始竞拍 while the server is away: one box, and the window as it was; once the server answers the
// auction starts with every second of its first round.
TEST_P(AuctionWindowTest, AStartThatFailedLeavesTheWindowAsItWas) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  const std::unique_ptr<NetPai> window = openWindow();
  {
    const auto away = serverAway();
    window->Command1_Click();
  }
  EXPECT_EQ(coach->messages.texts(), QStringList{common::kServerUnreachable});
  EXPECT_FALSE(window->Timer1->isActive());
  EXPECT_TRUE(window->Combo1->isEnabled());
  EXPECT_TRUE(window->Command1->isEnabled());
  EXPECT_EQ(window->Label7->text(), QStringLiteral("0"));
  ASSERT_EQ(window->Grid1->Rows(), 4);
  EXPECT_EQ(window->Grid1->TextMatrix(1, 6), QStringLiteral("等待"));
  EXPECT_EQ(states(), (QStringList{"1LP1-1:等待", "1LP1-2:等待", "1RP2-1:等待"}));
  now = 20000;
  window->Command1_Click();
  secondsUntil(*window, 21000);
  EXPECT_EQ(window->Label7->text(), QStringLiteral("29"));
  EXPECT_EQ(window->Grid1->TextMatrix(1, 6), QStringLiteral("竞拍中"));
}

// 开始竞拍 whose commit is cut off in its answer: the click says it may have been done, the year
// stays locked, and the first second after the server's return finds out. A start the server had
// done runs on with its round's seconds; one it had not leaves the window as it was, ready to start.
TEST_P(AuctionWindowTest, AStartCutOffInItsCommitIsFoundOutByTheNextSecond) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  for (const bool done : {true, false}) {
    SCOPED_TRACE(done ? "the server had done it" : "the server had not done it");
    coach->messages.clear();
    now = 0;
    const std::unique_ptr<NetPai> window = openWindow();
    coach->ctx.db().setReopenPause(std::chrono::milliseconds(0));
    {
      testsupport::CutCommit cut(game(), coach->ctx.db(), QStringLiteral("竞拍订单"), QStringLiteral("状态"));
      window->Command1_Click();
      cut.cutOff();
      // The server undid it; had its answer been lost after it was done, the round would stand started.
      if (done)
        db().execute(QStringLiteral("update 竞拍订单 set 状态 = '竞拍中', 计时 = '30' "
                                    "where 订单号 in ('1LP1-1', '1LP1-2')"));
      secondsUntil(*window, 3000);
      EXPECT_FALSE(window->Combo1->isEnabled());
      EXPECT_FALSE(window->Command1->isEnabled());
      EXPECT_EQ(window->Grid1->TextMatrix(1, 6), QStringLiteral("等待"));
    }
    EXPECT_EQ(coach->messages.texts(), QStringList{common::kCommitUnknown});
    secondsUntil(*window, 4000);
    EXPECT_EQ(window->Grid1->TextMatrix(1, 6), done ? QStringLiteral("竞拍中") : QStringLiteral("等待"));
    EXPECT_EQ(window->Timer1->isActive(), done);
    EXPECT_EQ(window->Command1->isEnabled(), !done);
    if (done) {
      EXPECT_EQ(window->Label7->text(), QStringLiteral("30"));
      secondsUntil(*window, 5000);
      EXPECT_EQ(window->Label7->text(), QStringLiteral("29"));
    } else {
      window->Command1_Click();
      secondsUntil(*window, 5000);
      EXPECT_EQ(window->Label7->text(), QStringLiteral("29"));
    }
    EXPECT_EQ(states(), (QStringList{"1LP1-1:竞拍中", "1LP1-2:竞拍中", "1RP2-1:等待"}));
    EXPECT_EQ(coach->messages.texts(), QStringList{common::kCommitUnknown});
  }
}

// The last round's settlement is cut off in its commit (the server undid it) and the server stays
// away a while: no box, the grid still shows the round running; the first second after the return
// settles it, and the grid shows the end the server holds, read in the settlement's own transaction.
TEST_P(AuctionWindowTest, TheLastRoundCutOffInItsCommitIsShownSettledOnceTheServerAnswers) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  const std::unique_ptr<NetPai> window = openWindow();
  window->Command1_Click();
  secondsUntil(*window, 59000);
  ASSERT_EQ(window->Grid1->TextMatrix(3, 6), QStringLiteral("竞拍中"));
  ASSERT_EQ(window->Label7->text(), QStringLiteral("1"));
  db().execute(QStringLiteral("update 记录研发 set ISO14000 = '1' where 公司 = 'U1'"));
  bid(0, "1RP2-1", 8, "1", "4", "100");
  coach->ctx.db().setReopenPause(std::chrono::milliseconds(0));
  {
    testsupport::CutCommit cut(game(), coach->ctx.db(), QStringLiteral("竞拍订单"), QStringLiteral("状态"));
    secondsUntil(*window, 60000);
    cut.cutOff();
    secondsUntil(*window, 61000);
  }
  EXPECT_EQ(coach->messages.texts(), QStringList());
  EXPECT_EQ(window->Grid1->TextMatrix(3, 6), QStringLiteral("竞拍中"));
  EXPECT_TRUE(window->Timer1->isActive());
  now = 80000;
  secondsUntil(*window, 81000);
  EXPECT_EQ(coach->messages.texts(), QStringList{kAuctionOver});
  EXPECT_EQ(row(window->Grid1, 3), (QStringList{"3", "1RP2-1", "本地", "P2", "2", "9K+14K", "完毕", "U1", "8", "1", "4"}));
  EXPECT_EQ(window->Label7->text(), QStringLiteral("0"));
  EXPECT_FALSE(window->Timer1->isActive());
}

TEST_P(AuctionWindowTest, StartingIsRefusedWithoutOrdersOrForAnotherYear) {
  NetPai window(coach->ctx, coach->book);
  window.Form_Load();
  window.Combo1->setCurrentIndex(2);
  window.Combo1_Click();
  EXPECT_EQ(window.Grid1->Rows(), 1);
  window.Command1_Click();
  window.Combo1->setCurrentIndex(1);
  window.Combo1_Click();
  window.Command1_Click();
  EXPECT_EQ(coach->messages.texts(), (QStringList{kNoAuctionOrders, kAuctionYearMismatch}));
  EXPECT_FALSE(window.Timer1->isActive());
  EXPECT_EQ(states(), (QStringList{"1LP1-1:", "1LP1-2:", "1RP2-1:"}));
}

}  // namespace
