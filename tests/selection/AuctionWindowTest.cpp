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
  int64_t now = 0;
  NetPai window(coach->ctx, coach->book);
  window.Clock = [&now] { return now; };
  window.Form_Load();
  window.Command1_Click();
  now = 1000;
  window.Timer1_Timer();
  ASSERT_EQ(window.Label7->text(), QStringLiteral("29"));
  common::Database& db = coach->ctx.db();
  db.setReopenPause(std::chrono::milliseconds(0));
  {
    testsupport::ServerOutage outage(game().settings(), db.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong());
    for (int second = 0; second < 20; ++second) {
      now += 1000;
      window.Timer1_Timer();
    }
    EXPECT_EQ(window.Label7->text(), QStringLiteral("29"));
    EXPECT_TRUE(window.Timer1->isActive());
  }
  now += 1000;
  window.Timer1_Timer();
  EXPECT_EQ(window.Label7->text(), QStringLiteral("28"));
  EXPECT_EQ(this->db().scalar(QStringLiteral("select 计时 from 竞拍订单 where 订单号 = '1LP1-1'")), QStringLiteral("28"));
  EXPECT_EQ(coach->messages.texts(), QStringList());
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
