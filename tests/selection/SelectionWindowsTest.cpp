#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "board/ui/UserControl1.h"
#include "platform/ui/DialogMessages.h"
#include "platform/ui/Grid.h"
#include "selection/ui/NetCC.h"
#include "selection/ui/Netorder.h"
#include "selection/ui/OrderArea.h"
#include "tests/selection/SelectionFixture.h"
#include "tests/support/ServerOutage.h"

namespace {

void Grab(QWidget& window, const QString& name) {
  window.show();
  EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath(name + ".png"))) << name.toStdString();
}

class SelectionWindowsTest : public testsupport::SelectionTest {};
MERIDEX_ON_BACKENDS(SelectionWindowsTest);

// The release control opens with the sequence and the first ranking; 开始放单 shows the turn server,
// whose seconds run the turns; the release timer moves on and finally closes both windows.
TEST_P(SelectionWindowsTest, ReleaseControlAndTurnServerRunTheMeeting) {
  SetUpGame(6);
  Advertise("U1", "本地", {3, 1}, 2);
  Advertise("U2", "本地", {5}, 1);
  Advertise("U3", "区域", {2}, 3);
  db().insertRow("记录破产", {"U1", "0"});
  for (int i = 1; i <= 6; ++i)
    AddOrder({.number = QStringLiteral("1LP10%1").arg(i),
              .quantity = i,
              .total = 10 * i,
              .term = "2",
              .window = i % 2 ? "" : "3",
              .iso9000 = i == 2 ? "1" : "",
              .iso14000 = i > 4 ? "1" : ""});
  AddOrder({.number = "1LP201", .product = "P2"});
  AddOrder({.number = "1RP101", .market = "区域"});

  selection::NetCC window(coach);
  window.Form_Load();
  EXPECT_EQ(window.Grid1->Rows(), 4);
  EXPECT_EQ(window.Grid1->TextMatrix(1, 4), "选中");
  EXPECT_TRUE(window.Grid1->CellFontBold(1, 0));
  EXPECT_EQ(window.Grid2->TextMatrix(1, 1), "U2");
  EXPECT_EQ(window.Grid2->TextMatrix(2, 6), "是");
  EXPECT_EQ(window.Grid2->TextMatrix(0, 2), "产品\n广告费");
  EXPECT_TRUE(window.Grid2->isColumnHidden(8));
  Grab(window, "NetCC");

  bool serverShown = false;
  window.openModal = [&](QDialog* dialog) {
    auto* server = static_cast<selection::Netorder*>(dialog);
    serverShown = true;
    EXPECT_EQ(server->Frame1->Label4->text(), "没有订单");
    for (int s = 0; s < 2; ++s) server->Timer1_Timer();
    EXPECT_EQ(server->LabelCompany->text(), "U2");
    EXPECT_EQ(server->LabelMarket->text(), "本地");
    EXPECT_EQ(server->LabelStatus->text(), "请抓紧时间选单");
    EXPECT_EQ(server->Grid1->TextMatrix(1, 8), "59");
    EXPECT_TRUE(server->Frame1->myorder[0]->isVisibleTo(server));
    EXPECT_EQ(server->Frame1->myorder[0]->订单编号(), "1LP106");
    EXPECT_EQ(server->Frame1->myorder[0]->认证ISO(), "14K");
    EXPECT_FALSE(server->Frame1->myorder[6]->isVisibleTo(server));
    EXPECT_EQ(server->Grid2->Rows(), 4);
    Grab(*server, "Netorder_server");
    // The whole meeting, nobody picking: every turn runs out.
    for (int s = 0; s < 1000 && window.control().running(); ++s) {
      window.Timer2_Timer();
      if (window.control().running()) server->Timer1_Timer();
    }
    EXPECT_FALSE(window.control().running());
    EXPECT_EQ(server->result(), QDialog::Accepted);
  };
  window.Command1_Click();
  EXPECT_TRUE(serverShown);
  EXPECT_EQ(db().scalar("select 停止指令 from 市场竞单辅助"), "1");
  EXPECT_EQ(coachMessages.texts(), QStringList{"本年度竞单完毕"});
}

// A server that goes away mid-meeting puts up no box in the release control or the turn server: their
// seconds fail quietly (the message panel says it once) and the meeting goes on once it is back.
TEST_P(SelectionWindowsTest, TheMeetingsSecondsShowNoBoxWhileTheServerIsAway) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server can go away";
  SetUpGame(6);
  Advertise("U1", "本地", {3});
  Advertise("U2", "本地", {1});
  for (int i = 1; i <= 3; ++i) AddOrder({.number = QStringLiteral("1LP10%1").arg(i)});
  coach.DbConnection->setReopenPause(std::chrono::milliseconds(0));

  selection::NetCC window(coach);
  window.Form_Load();
  window.openModal = [&](QDialog* dialog) {
    auto* server = static_cast<selection::Netorder*>(dialog);
    server->Timer1_Timer();
    {
      testsupport::ServerOutage outage(game().settings());
      for (int s = 0; s < 3; ++s) {
        window.Timer2_Timer();
        server->Timer1_Timer();
      }
      EXPECT_TRUE(coachMessages.texts().isEmpty());
    }
    for (int s = 0; s < 1000 && window.control().running(); ++s) {
      window.Timer2_Timer();
      if (window.control().running()) server->Timer1_Timer();
    }
  };
  window.Command1_Click();
  EXPECT_FALSE(window.control().running());
  EXPECT_EQ(coachMessages.texts(), QStringList{"本年度竞单完毕"});
}

// More than 16 companies: the server lists the free orders in the grid.
TEST_P(SelectionWindowsTest, TheOrderGridServesMoreThanSixteenCompanies) {
  SetUpGame(3);
  Advertise("U1", "本地", {1}, 1);
  AddOrder({.number = "1LP101", .quantity = 2, .total = 21});
  ASSERT_EQ(StartSelection(), selection::ReleaseControl::StartResult::Started);
  coach.CompanyCount = 17;
  selection::Netorder server(coach, "1", 30);
  server.Form_Load();
  server.Timer1_Timer();
  EXPECT_TRUE(server.Frame1->OrderGrid->isVisibleTo(&server));
  EXPECT_EQ(server.Frame1->OrderGrid->TextMatrix(1, 0), "1LP101");
  EXPECT_EQ(server.Frame1->OrderGrid->TextMatrix(1, 5), "21W");
  Grab(server, "Netorder_server_grid");
}

// Esc or the close box on the turn server asks first (No keeps the meeting going); a server closed
// mid-meeting stops the release control, which says so; 开始放单 then runs the meeting again.
TEST_P(SelectionWindowsTest, ClosingTheTurnServerMidMeetingAsksFirstAndTheReleaseControlSaysSo) {
  SetUpGame(6);
  Advertise("U1", "本地", {3});
  Advertise("U2", "本地", {1});
  for (int i = 1; i <= 3; ++i) AddOrder({.number = QStringLiteral("1LP10%1").arg(i)});

  selection::NetCC window(coach);
  window.Form_Load();
  int shown = 0;
  window.openModal = [&](QDialog* dialog) {
    auto* server = static_cast<selection::Netorder*>(dialog);
    if (++shown > 1) {
      // Started again: the meeting runs to its end.
      EXPECT_TRUE(window.Timer2->isActive());
      for (int s = 0; s < 1000 && window.control().running(); ++s) {
        window.Timer2_Timer();
        if (window.control().running()) server->Timer1_Timer();
      }
      return;
    }
    int closed = 0;
    QObject::connect(server, &QDialog::finished, [&] { ++closed; });
    server->Timer1_Timer();
    coachMessages.answers = {false};
    server->reject();  // Esc: answered No
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(coachMessages.texts(), QStringList{selection::kCloseServerQuestion});
    EXPECT_TRUE(window.control().running());
    server->Timer1_Timer();  // the meeting goes on
    EXPECT_EQ(server->Grid1->TextMatrix(1, 8), "59");
    coachMessages.answers = {true};
    server->reject();  // the close box: answered Yes
    EXPECT_EQ(closed, 1);
  };
  window.Command1_Click();
  EXPECT_FALSE(window.control().running());
  EXPECT_FALSE(window.Timer2->isActive());
  EXPECT_EQ(coachMessages.texts(), (QStringList{selection::kCloseServerQuestion, selection::kCloseServerQuestion,
                                                selection::kMeetingStopped}));
  // The orders and the pool stay as they were; the year's selection is not closed.
  EXPECT_EQ(db().scalar("select 停止指令 from 市场竞单辅助"), "0");
  EXPECT_EQ(db().scalar("select count(*) from 市场竞单池"), "2");

  window.Command1_Click();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(db().scalar("select 停止指令 from 市场竞单辅助"), "1");
  EXPECT_EQ(coachMessages.last(), "本年度竞单完毕");
}

// The question and the release control's message as the instructor sees them (pictures); No on the
// question leaves the turn server open.
TEST_P(SelectionWindowsTest, TheTurnServersQuestionOnScreen) {
  SetUpGame(6);
  platform::DialogMessages dialogs;
  coach.messages = &dialogs;
  selection::Netorder server(coach, "1", 30);
  static_cast<QWidget&>(server).show();
  int closed = 0;
  QObject::connect(&server, &QDialog::finished, [&] { ++closed; });
  // Saves the message box on screen as a picture and answers it with `button`.
  const auto answer = [](const QString& picture, QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [picture, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      Grab(*box, picture);
      box->button(button)->click();
    });
  };
  answer("Netorder_close_question", QMessageBox::No);
  server.reject();
  EXPECT_EQ(closed, 0);
  answer("NetCC_meeting_stopped", QMessageBox::Ok);
  dialogs.show(selection::kMeetingStopped, platform::Icon::Exclamation, platform::kDefaultCaption);
}

// The box that closes the meeting stands over the turn server, in front, even when the instructor
// works in another program as the release timer fires: the turn server is never left looking hung
// behind a box nobody sees. The picture is the screen with the other windows under them.
TEST_P(SelectionWindowsTest, TheEndOfMeetingBoxStandsOverTheTurnServer) {
  SetUpGame(6);
  Advertise("U1", "本地", {1});
  AddOrder({.number = "1LP101"});
  platform::DialogMessages dialogs;
  coach.messages = &dialogs;

  QWidget other;
  other.setWindowTitle("另一个窗口");
  auto* label = new QLabel("教师的其它窗口", &other);
  label->move(20, 20);
  other.setGeometry(0, 0, 800, 600);
  other.show();
  selection::NetCC window(coach);
  window.Form_Load();
  window.move(0, 60);
  window.show();

  struct Seen {
    bool owned = false, transient = false, active = false, over = false;
    QPoint centre, expectedCentre;
    QString text;
  } seen;
  window.openModal = [&](QDialog* dialog) {
    auto* server = static_cast<selection::Netorder*>(dialog);
    server->setWindowModality(Qt::ApplicationModal);
    server->move(300, 0);
    static_cast<QWidget*>(server)->show();
    // The release timer's last second finds the instructor in another program.
    QApplication::setActiveWindow(nullptr);
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
      QApplication::processEvents();  // what the window system says of the box as it opened
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      // Centred over the turn server, as far as the screen (narrower here than the server) lets it.
      const QRect screenArea = box->screen()->availableGeometry();
      QPoint expected = server->geometry().center();
      expected.setX(qMin(expected.x(), screenArea.right() - box->width() / 2));
      seen = {box->parentWidget() == server,
              box->windowHandle() && box->windowHandle()->transientParent() == server->windowHandle(),
              QApplication::activeWindow() == box,
              server->geometry().contains(box->geometry()),
              box->geometry().center(),
              expected,
              box->text()};
      QRect area = QGuiApplication::primaryScreen()->geometry();
      for (QWidget* w : {static_cast<QWidget*>(&other), static_cast<QWidget*>(&window), static_cast<QWidget*>(server),
                         static_cast<QWidget*>(box)})
        area |= w->geometry();
      QPixmap screen(area.size());
      screen.fill(Qt::darkCyan);
      QPainter painter(&screen);
      for (QWidget* w : {static_cast<QWidget*>(&other), static_cast<QWidget*>(&window), static_cast<QWidget*>(server),
                         static_cast<QWidget*>(box)}) {
        painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
        painter.setPen(Qt::black);
        painter.drawRect(w->geometry().translated(-area.topLeft()).adjusted(0, 0, -1, -1));
      }
      painter.end();
      EXPECT_TRUE(screen.save(QDir(testsupport::ArtifactFolder()).filePath("meeting_end_box_over_turn_server.png")));
      box->button(QMessageBox::Ok)->click();
    });
    look.start(0);
    for (int s = 0; s < 1000 && window.control().running(); ++s) {
      window.Timer2_Timer();
      if (window.control().running()) server->Timer1_Timer();
    }
  };
  window.Command1_Click();
  EXPECT_FALSE(window.control().running());
  EXPECT_EQ(seen.text, "本年度竞单完毕");
  EXPECT_TRUE(seen.owned) << "the box speaks for the turn server";
  EXPECT_TRUE(seen.transient) << "the window system keeps it in front of the turn server";
  EXPECT_TRUE(seen.active);
  EXPECT_TRUE(seen.over);
  EXPECT_LE((seen.centre - seen.expectedCentre).manhattanLength(), 4) << "centred over the turn server";
}

}  // namespace
