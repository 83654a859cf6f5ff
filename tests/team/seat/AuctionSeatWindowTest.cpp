// The team's auction seat offscreen against the instructor's side: choosing a running auction
// order fills the bid panel, 确定 places the bid, the seat reloads at a new round and closes when the
// auction is over. A picture of the seat mid-auction goes into the test run's artefact folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "common/MessagePanel.h"
#include "platform/ui/DialogMessages.h"
#include "platform/ui/Grid.h"
#include "selection/AuctionControl.h"
#include "selection/AuctionSeat.h"
#include "team/seat/ui/NetPai.h"
#include "tests/selection/AuctionFixture.h"
#include "tests/support/ServerOutage.h"

using auctiontest::AuctionTest;

namespace {

class AuctionSeatWindowTest : public AuctionTest {
 protected:
  void SetUp() override {
    AuctionTest::SetUp();
    if (IsSkipped()) return;
    addAuctionOrder(QStringLiteral("1LP1-1"), QStringLiteral("P1"), 4, QStringLiteral("1"), "1", "");
    addAuctionOrder(QStringLiteral("1LP1-2"), QStringLiteral("P1"), 3, QStringLiteral("1"));
    addAuctionOrder(QStringLiteral("1RP2-1"), QStringLiteral("P2"), 2, QStringLiteral("1"), "1", "1");
    control = std::make_unique<selection::AuctionControl>(coach->ctx, coach->book);
    control->load();
    control->chooseYear(QStringLiteral("1"));
    control->start(auctiontest::AtZero);
  }
  void click(team::NetPai& seat, int row) {
    seat.Grid1->setCurrentCell(row, 1);
    seat.Grid1_Click();
  }
  QStringList items(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
    return list;
  }
  std::unique_ptr<selection::AuctionControl> control;
};
MERIDEX_ON_BACKENDS(AuctionSeatWindowTest);

TEST_P(AuctionSeatWindowTest, TheSeatBidsFollowsTheRoundsAndClosesAtTheEnd) {
  team::NetPai seat(teams[0]->ctx, teams[0]->book);
  seat.Form_Load();
  seat.show();
  EXPECT_TRUE(seat.Timer2->isActive());
  ASSERT_EQ(seat.Grid1->Rows(), 5);  // heading, three orders, the empty last row
  EXPECT_EQ(seat.Grid1->TextMatrix(3, 6), QStringLiteral("等待"));

  click(seat, 3);  // a waiting order: the panel stays empty
  EXPECT_EQ(seat.JP订单号->text(), QString());
  EXPECT_TRUE(seat.Combo1->isHidden());

  click(seat, 2);
  EXPECT_EQ(seat.JP订单号->text(), QStringLiteral("1LP1-2"));
  EXPECT_EQ(seat.JP数量->text(), QStringLiteral("3"));
  // Quantity 3 at a direct cost of 2, emergency multiplier 3: 6 .. 18.
  EXPECT_EQ(items(seat.Combo1).first(), QStringLiteral("6"));
  EXPECT_EQ(items(seat.Combo1).last(), QStringLiteral("18"));
  EXPECT_EQ(seat.Combo1->currentText(), QStringLiteral("6"));
  EXPECT_EQ(seat.Combo2->currentText(), QStringLiteral("3"));
  EXPECT_EQ(seat.Combo3->currentText(), QStringLiteral("4季度"));
  EXPECT_EQ(seat.Grid1->CellBackColor(2, 0), QColor(0, 0, 255));
  EXPECT_TRUE(seat.Grid1->CellFontBold(2, 9));
  EXPECT_FALSE(seat.Grid1->CellFontBold(1, 9));

  control->tick(1000);
  seat.Timer2_Timer();
  EXPECT_EQ(seat.v时间显示标签->text(), QStringLiteral("29"));
  EXPECT_EQ(seat.JP订单号->text(), QStringLiteral("1LP1-2"));  // the same round keeps the panel
  seat.Combo1->setCurrentText(QStringLiteral("7"));
  EXPECT_TRUE(seat.grab().save(QDir(testsupport::ArtifactFolder()).filePath("NetPai-seat.png")));

  seat.VistaButton1_Click();
  EXPECT_EQ(db().query(QStringLiteral("select 公司, 订单号, 总额, 交货期, 账期, 总分 from 竞拍订单池")),
            (common::TextRows{{"U1", "1LP1-2", "7", "3", "4", "99"}}));
  EXPECT_EQ(seat.Grid1->TextMatrix(2, 8), QStringLiteral("7"));
  EXPECT_EQ(seat.Grid1->TextMatrix(2, 10), QStringLiteral("4季度"));
  EXPECT_EQ(seat.JP订单号->text(), QString());

  click(seat, 1);  // 9K: U1 holds ISO9000, but its cash is short of the fee now
  db().execute(QStringLiteral("update 记录现金 set 现金 = 0 where 公司 = 'U1'"));
  seat.VistaButton1_Click();
  EXPECT_EQ(teams[0]->messages.texts(), QStringList{QStringLiteral("现金数量不足，不能竞拍订单！")});
  EXPECT_EQ(seat.JP订单号->text(), QStringLiteral("1LP1-1"));  // a refusal keeps the panel

  control->tick(30000);
  control->tick(31000);
  seat.Timer2_Timer();  // a new round: reloaded, the panel emptied
  EXPECT_EQ(seat.JP订单号->text(), QString());
  EXPECT_EQ(seat.Grid1->TextMatrix(2, 7), QStringLiteral("U1"));
  EXPECT_EQ(seat.Grid2->TextMatrix(1, 0), QStringLiteral("1LP1-2"));
  EXPECT_EQ(seat.Grid2->TextMatrix(1, 5), QStringLiteral("7"));

  control->tick(60000);
  seat.Timer2_Timer();
  EXPECT_EQ(teams[0]->messages.last(), selection::kAuctionOver);
  EXPECT_FALSE(seat.isVisible());
}

// The server goes away mid-round: the seat's seconds show no box, its status line says the server is
// away (the office's message panel is covered), and once the server answers the seat shows its own
// line again and follows the round where the instructor's count stands.
TEST_P(AuctionSeatWindowTest, WhileTheServerIsAwayTheSeatSaysSoInsteadOfABox) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  team::NetPai seat(teams[0]->ctx, teams[0]->book);
  seat.Form_Load();
  seat.show();
  common::Database& db = teams[0]->ctx.db();
  db.setReopenPause(std::chrono::milliseconds(0));
  control->tick(1000);
  seat.Timer2_Timer();
  {
    testsupport::ServerOutage outage(game().settings(), db.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong());
    for (int second = 0; second < 2; ++second) seat.Timer2_Timer();
    EXPECT_EQ(seat.Label2->text(), common::kServerAwayLine);
    EXPECT_EQ(seat.v时间显示标签->text(), QStringLiteral("29"));
    EXPECT_TRUE(seat.Timer2->isActive());
    EXPECT_TRUE(seat.grab().save(QDir(testsupport::ArtifactFolder()).filePath("NetPai-seat-server-away.png")));
  }
  control->tick(2000);
  seat.Timer2_Timer();
  EXPECT_EQ(seat.Label2->text(), QStringLiteral("等待竞拍订单"));
  EXPECT_EQ(seat.v时间显示标签->text(), QStringLiteral("28"));
  EXPECT_EQ(teams[0]->messages.texts(), QStringList());
  EXPECT_TRUE(seat.isVisible());
}

// The round ends while the seat still shows it: a bid then is refused and the row shows no offer.
TEST_P(AuctionSeatWindowTest, ABidAfterTheRoundEndedIsNotShownPlaced) {
  team::NetPai seat(teams[0]->ctx, teams[0]->book);
  seat.Form_Load();
  seat.show();
  click(seat, 2);
  control->tick(30000);  // settled; the seat's timer has not seen it yet
  seat.VistaButton1_Click();
  EXPECT_EQ(teams[0]->messages.texts(), QStringList{selection::kBidRoundOver});
  EXPECT_EQ(seat.Grid1->TextMatrix(2, 8), QString());
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 竞拍订单池")), QStringLiteral("0"));
  EXPECT_TRUE(seat.grab().save(QDir(testsupport::ArtifactFolder()).filePath("NetPai-late-bid.png")));
}

// The instructor's window closed mid-round and opened again, 开始竞拍 again: the same orders run,
// and the seat takes it for the new round it is. The bid it placed in the first run, which the
// restart took back, is no longer shown as placed; a half-entered bid is cleared.
TEST_P(AuctionSeatWindowTest, ARestartedAuctionIsANewRoundForTheSeat) {
  team::NetPai seat(teams[0]->ctx, teams[0]->book);
  seat.Form_Load();
  seat.show();
  click(seat, 2);
  seat.VistaButton1_Click();
  ASSERT_EQ(seat.Grid1->TextMatrix(2, 8), QStringLiteral("6"));
  control->tick(13000);
  seat.Timer2_Timer();
  ASSERT_EQ(seat.v时间显示标签->text(), QStringLiteral("17"));
  click(seat, 1);

  control = std::make_unique<selection::AuctionControl>(coach->ctx, coach->book);
  control->load();
  control->chooseYear(QStringLiteral("1"));
  ASSERT_EQ(control->start(auctiontest::AtZero), QString());
  control->tick(15000);  // the seat's second comes late: fewer seconds left than it saw
  seat.Timer2_Timer();
  EXPECT_EQ(seat.v时间显示标签->text(), QStringLiteral("15"));
  EXPECT_EQ(seat.Grid1->TextMatrix(2, 6), QStringLiteral("竞拍中"));
  EXPECT_EQ(seat.Grid1->TextMatrix(2, 8), QString());
  EXPECT_EQ(seat.Grid1->TextMatrix(2, 10), QString());
  EXPECT_EQ(seat.JP订单号->text(), QString());
  EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from 竞拍订单池")), QStringLiteral("0"));
  EXPECT_EQ(teams[0]->messages.texts(), QStringList());
  EXPECT_TRUE(seat.grab().save(QDir(testsupport::ArtifactFolder()).filePath("NetPai-seat-restarted.png")));
}

// A round change whose reading the server cut off shows nothing of it; the next second shows the new
// round whole: the running orders, the seconds, and the order just won in the seat's own list.
TEST_P(AuctionSeatWindowTest, ARoundChangeReadWhileTheServerIsAwayIsShownWholeOnceItAnswers) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  team::NetPai seat(teams[0]->ctx, teams[0]->book);
  seat.Form_Load();
  seat.show();
  click(seat, 2);
  seat.VistaButton1_Click();
  control->tick(30000);  // U1 wins 1LP1-2; 1RP2-1 runs
  common::Database& db = teams[0]->ctx.db();
  db.setReopenPause(std::chrono::milliseconds(0));
  {
    testsupport::ServerOutage outage(game().settings(), db.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong());
    seat.Timer2_Timer();
    EXPECT_EQ(seat.Grid1->TextMatrix(2, 6), QStringLiteral("竞拍中"));
    EXPECT_EQ(seat.Grid1->TextMatrix(2, 8), QStringLiteral("6"));
    EXPECT_EQ(seat.Grid2->TextMatrix(1, 0), QString());
  }
  control->tick(31000);
  seat.Timer2_Timer();
  EXPECT_EQ(seat.Grid1->TextMatrix(2, 6), QStringLiteral("完毕"));
  EXPECT_EQ(seat.Grid1->TextMatrix(2, 7), QStringLiteral("U1"));
  EXPECT_EQ(seat.Grid1->TextMatrix(3, 6), QStringLiteral("竞拍中"));
  EXPECT_EQ(seat.Grid2->TextMatrix(1, 0), QStringLiteral("1LP1-2"));
  EXPECT_EQ(seat.v时间显示标签->text(), QStringLiteral("29"));
  EXPECT_EQ(teams[0]->messages.texts(), QStringList());
}

// On screen, with another window of the program active: the end's box stands over the seat, which
// closes once it is read.
TEST_P(AuctionSeatWindowTest, TheEndBoxStandsOverTheSeat) {
  platform::DialogMessages dialogs;
  teams[0]->ctx.messages = &dialogs;
  QWidget office;
  office.resize(400, 300);
  office.show();
  team::NetPai seat(teams[0]->ctx, teams[0]->book, &office);
  seat.Form_Load();
  seat.setWindowModality(Qt::ApplicationModal);  // as the office opens it
  seat.show();
  QApplication::setActiveWindow(&office);
  control->tick(30000);
  control->tick(60000);
  QWidget* owner = nullptr;
  bool seatShown = false;
  QString text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    owner = box->parentWidget();
    seatShown = seat.isVisible();
    box->accept();
  });
  seat.Timer2_Timer();
  EXPECT_EQ(text, selection::kAuctionOver);
  EXPECT_EQ(owner, &seat);
  EXPECT_TRUE(seatShown);
  EXPECT_FALSE(seat.isVisible());
}

}  // namespace
