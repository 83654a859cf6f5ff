/*
 * Tests U1's order-selection seat window against a selection the fixture starts and steps.
 * OpenWindow opens the seat, sets the company count and loads the form. Each Timer1_Timer call
 * reads the state once, and server->tick moves the selection on. The checks cover the pool shown
 * as cards or, for more than sixteen companies, as a grid, when the pick button is enabled,
 * picking and giving up, the preview card, and the status line while the server is away.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "board/ui/UserControl1.h"
#include "platform/ui/Grid.h"
#include "selection/ui/OrderArea.h"
#include "common/MessagePanel.h"
#include "team/seat/ui/Netorder.h"
#include "tests/selection/SelectionFixture.h"
#include "tests/support/ServerOutage.h"

namespace {

// Shows the window so that grab paints it, then saves a picture named after the window to the
// artefact folder.
void Grab(QWidget& window, const QString& name) {
  window.show();
  EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath(name + ".png"))) << name.toStdString();
}

class NetorderSeatTest : public testsupport::SelectionTest {
 protected:
  // U1's seat window on the team program's context.
  std::unique_ptr<team::Netorder> OpenWindow(int companyCount) {
    OpenSeats({"U1"});
    // Set before Form_Load, because the count decides whether the pool is shown as cards or as
    // OrderGrid; 17 gives the grid.
    Team("U1").ctx.CompanyCount = static_cast<int16_t>(companyCount);
    auto window = std::make_unique<team::Netorder>(Team("U1").ctx, rules);
    window->Form_Load();
    return window;
  }
};
MERIDEX_ON_BACKENDS(NetorderSeatTest);

TEST_P(NetorderSeatTest, CardsTheTurnAPickAndTheHeldOrders) {
  SetUpGame(6);
  Advertise("U1", "本地", {3}, 1);
  Advertise("U2", "本地", {1}, 2);
  // Five P1 orders, 1LP101 to 1LP105, each with quantity i and total 11 × i; 1LP104 requires
  // ISO9000.
  for (int i = 1; i <= 5; ++i)
    AddOrder({.number = QStringLiteral("1LP10%1").arg(i),
              .quantity = i,
              .total = 11 * i,
              .term = "1",
              .window = i == 3 ? "2" : "",
              .iso9000 = i == 4 ? "1" : ""});
  // An order U1 already holds, so the held lists are filled before selection starts.
  AddOrder({.number = "1RP201", .market = "区域", .product = "P2", .quantity = 2, .total = 18, .holder = "U1"});
  auto window = OpenWindow(6);
  EXPECT_EQ(window->Frame1->Label4->text(), "没有订单");
  EXPECT_FALSE(window->Command2->isEnabled());
  EXPECT_EQ(window->Grid2->TextMatrix(1, 0), "1RP201");
  EXPECT_EQ(window->Grid3->TextMatrix(2, 2), "2");
  EXPECT_EQ(window->Grid3->TextMatrix(2, 3), "18");

  ASSERT_EQ(StartSelection(), selection::ReleaseControl::StartResult::Started);
  window->Timer1_Timer();
  EXPECT_EQ(window->Label14->text(), "请抓紧时间选单");
  EXPECT_EQ(window->Label12->text(), "本地");
  EXPECT_EQ(window->Label9->text(), "P1");
  EXPECT_FALSE(window->Command2->isEnabled()) << "rank 1's first second";
  EXPECT_FALSE(window->Frame1->Picture1->isVisibleTo(window.get()));
  EXPECT_EQ(window->Frame1->myorder[0]->订单编号(), "1LP105");
  // One more second and U1's turn allows both picking and giving up.
  server->tick();
  window->Timer1_Timer();
  EXPECT_TRUE(window->Command2->isEnabled());
  EXPECT_TRUE(window->Command1->isEnabled());
  EXPECT_EQ(window->Grid1->TextMatrix(1, 8), "59");

  // Choosing a card fills the preview card and marks that card with border style 1.
  window->Frame1->chooseCard(1);
  EXPECT_EQ(window->selectorder->订单编号(), "1LP104");
  EXPECT_EQ(window->Frame1->myorder[1]->BorderStyle(), 1);
  Grab(*window, "Netorder_seat_cards");
  // U1 lacks ISO9000, so 1LP104 is refused and the pick is still open.
  window->Command2_Click();
  EXPECT_EQ(Team("U1").messages.texts(), QStringList{"你尚未取得ISO9000认证，不能选择此单"});
  window->Frame1->chooseCard(0);
  window->Command2_Click();
  EXPECT_EQ(Holder("1LP105"), "U1");
  EXPECT_FALSE(window->Command2->isEnabled());
  // The taken order leaves the cards, so 1LP104 becomes the first card.
  EXPECT_EQ(window->Frame1->myorder[0]->订单编号(), "1LP104");
  EXPECT_EQ(window->Grid2->Rows(), 3);
  // Columns 0 and 1 now show 1LP105's 5 and 55, beside the held P2 order's 2 and 18 in columns 2
  // and 3.
  EXPECT_EQ(window->Grid3->TextMatrix(2, 0), "5");
  EXPECT_EQ(window->Grid3->TextMatrix(2, 1), "55");
  server->tick();
  window->Timer1_Timer();
  EXPECT_FALSE(window->Command2->isEnabled()) << "answered: off until the turn passes";

  // The end of the meeting covers the orders.
  db().execute("update 市场竞单辅助 set 停止指令 = '1'");
  window->Timer1_Timer();
  EXPECT_TRUE(window->Frame1->Picture1->isVisibleTo(window.get()));
  EXPECT_EQ(window->Frame1->Label4->text(), "所有订单选择完毕");
}

// The seat covers the office's message panel: while the server is away its seconds show no box and its
// status line says the server is away, and once the server answers it shows the turn again.
TEST_P(NetorderSeatTest, WhileTheServerIsAwayTheStatusLineSaysSo) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  SetUpGame(6);
  Advertise("U1", "本地", {3}, 1);
  AddOrder({.number = "1LP101", .quantity = 1, .total = 11});
  auto window = OpenWindow(6);
  ASSERT_EQ(StartSelection(), selection::ReleaseControl::StartResult::Started);
  window->Timer1_Timer();
  ASSERT_EQ(window->Label14->text(), "请抓紧时间选单");
  common::Database& seat = Team("U1").ctx.db();
  // No pause before reconnecting, so each timer call during the outage fails straight away.
  seat.setReopenPause(std::chrono::milliseconds(0));
  {
    // While this scope lasts, the outage cuts off this seat's own connection, found by its backend
    // pid.
    testsupport::ServerOutage outage(game().settings(), seat.scalar("select pg_backend_pid()").toLongLong());
    for (int second = 0; second < 2; ++second) window->Timer1_Timer();
    EXPECT_EQ(window->Label14->text(), common::kServerAwayLine);
    Grab(*window, "Netorder_seat_server_away");
  }
  // With the server answering again, one timer call restores the turn's line and leaves no message
  // behind.
  window->Timer1_Timer();
  EXPECT_EQ(window->Label14->text(), "请抓紧时间选单");
  EXPECT_EQ(Team("U1").messages.texts(), QStringList());
}

// The preview card beside the pool shows only an order the user clicked: blank at the start, while
// the orders are dealt, and again once the clicked order has been taken.
TEST_P(NetorderSeatTest, ThePreviewCardIsBlankUntilAnOrderIsClicked) {
  SetUpGame(6);
  Advertise("U1", "本地", {3}, 1);
  AddOrder({.number = "1LP101", .quantity = 3, .total = 28, .term = "2", .window = "4"});
  AddOrder({.number = "1LP102", .quantity = 2, .total = 20});
  auto window = OpenWindow(6);
  const auto card = [&] {
    const board::UserControl1* c = window->selectorder;
    return QStringList{c->订单编号(), c->数量(), c->交货期(), c->账期(), c->认证ISO(), c->总价()};
  };
  const QStringList blank(6, QString());
  EXPECT_EQ(card(), blank) << "opened";
  Grab(*window, "Netorder_seat_blank_card");
  ASSERT_EQ(StartSelection(), selection::ReleaseControl::StartResult::Started);
  server->tick();
  window->Timer1_Timer();
  EXPECT_EQ(card(), blank) << "dealt, nothing clicked";
  window->Frame1->chooseCard(0);
  // Traced from the order: quantity 3 shows as 3个, window 4 as 4Q, term 2 as 2Q, no ISO as a
  // blank, and total 28 as 28W.
  EXPECT_EQ(card(), (QStringList{"1LP101", "3个", "4Q", "2Q", " ", "28W"}));
  window->Command2_Click();
  ASSERT_EQ(Holder("1LP101"), "U1");
  // The taken order no longer stays on the preview card.
  EXPECT_EQ(card(), blank) << "taken";
}

TEST_P(NetorderSeatTest, MoreThanSixteenCompaniesListInTheGridAndAGiveUpAsksFirst) {
  SetUpGame(3);
  Advertise("U1", "本地", {1}, 1);
  AddOrder({.number = "1LP101", .quantity = 3, .total = 31, .term = "2", .iso9000 = "1", .iso14000 = "1"});
  AddOrder({.number = "1LP102", .quantity = 2, .total = 20});
  auto window = OpenWindow(17);
  ASSERT_EQ(StartSelection(), selection::ReleaseControl::StartResult::Started);
  server->tick();
  window->Timer1_Timer();
  EXPECT_TRUE(window->Frame1->OrderGrid->isVisibleTo(window.get()));
  // An order needing both certificates shows 9K+14K.
  EXPECT_EQ(window->Frame1->OrderGrid->TextMatrix(1, 4), "9K+14K");
  window->Frame1->chooseGridRow(2);
  EXPECT_EQ(window->selectorder->订单编号(), "1LP102");
  EXPECT_EQ(window->Frame1->OrderGrid->CellBackColor(2, 0), QColor(0, 0, 255));
  Grab(*window, "Netorder_seat_grid");

  // The first give-up confirmation is declined, so nothing is written and the button stays
  // enabled; the second is confirmed.
  Team("U1").messages.answers = {false, true};
  window->Command1_Click();
  EXPECT_TRUE(window->Command1->isEnabled());
  EXPECT_EQ(Pool().value(0).value(4), "");
  window->Command1_Click();
  EXPECT_FALSE(window->Command1->isEnabled());
  // The confirmed give-up marks U1's pool row with 是 in column 4.
  EXPECT_EQ(Pool().value(0), (common::TextRow{"U1", "1", "59", "选中", "是"}));
}

}  // namespace
