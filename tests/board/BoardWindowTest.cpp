// The board window of the three layouts, offscreen: which control a click at each step area's
// centre reaches in each view mode, what the clicks do, the blinking frame tick by tick, the detail
// list, the factory choosers, a board of another company leaving the program's context alone, a
// server that is away at the opening or at an activation, and PNG grabs of every layout at the
// opening position and after a played year.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "board/ui/BoardLayouts.h"
#include "board/ui/BoardWindow.h"
#include "board/ui/OpenBoard.h"
#include "board/ui/ucProductionLine.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/RecordingDesk.h"
#include "tests/support/ServerOutage.h"
#include "tests/support/WindowActivation.h"

using board::BoardContext;
using board::BoardLayout;
using board::BoardWindow;

namespace {

constexpr BoardLayout kLayouts[] = {BoardLayout::Kx, BoardLayout::Xq, BoardLayout::Zv};

QPoint Centre(const common::Twips& t) { return platform::TwipsRect(t.left, t.top, t.width, t.height).center(); }
bool Shown(const QWidget* w) { return w && !w->isHidden(); }

class BoardWindowTest : public testsupport::EngineTest {
 protected:
  std::unique_ptr<BoardWindow> Open(BoardLayout layout, const char* mode, const char* step = "广告业务",
                                    const char* company = "U1") {
    const BoardContext board{company, "1", QString::fromUtf8(step), QString::fromUtf8(mode), "显示"};
    auto window = std::make_unique<BoardWindow>(ctx, rules, desk, layout, board);
    window->Form_Load();
    window->Form_Activate();
    return window;
  }
  template <typename T = QLabel>
  T* Part(const QWidget& w, const QString& name) {
    T* child = w.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
  }
  testsupport::RecordingDesk desk;
};

TEST_P(BoardWindowTest, AreaClicksReachTheAreaOrTheCoverAsEachLayoutStacksThem) {
  for (BoardLayout layout : kLayouts) {
    const board::BoardLayoutTable& table = board::LayoutTable(layout);
    for (const char* mode : {"基本", "动推"}) {
      auto window = Open(layout, mode);
      const bool interactive = QString::fromUtf8(mode) == "动推";
      QWidget* cover = Part<QLabel>(*window, "Image2");
      EXPECT_EQ(Shown(cover), !interactive);
      for (int i = 0; i < 12; ++i) {
        const board::StepAreaPlace& place = table.areas[size_t(i)];
        QWidget* area = Part<QLabel>(*window, common::ArrayName("S激活框", i));
        QWidget* hit = window->childAt(Centre(place.area));
        ASSERT_NE(hit, nullptr);
        // Choosers, line widgets and the task controls lie above everything; elsewhere the area
        // answers unless the cover of 基本 mode lies above it.
        const bool onTop = qobject_cast<QComboBox*>(hit) || qobject_cast<board::ucProductionLine*>(hit) ||
                           hit->objectName().startsWith("S短贷") || hit->objectName() == "taskGrid1";
        if (onTop) continue;
        const QWidget* expected = !interactive && place.belowCover ? cover : area;
        EXPECT_EQ(hit, expected) << table.formName.toStdString() << " " << mode << " area " << i << " hit "
                                 << hit->objectName().toStdString();
      }
      // The slot labels with a list stay clickable above the cover.
      for (const QString& name : table.clickableLabels) {
        QWidget* label = Part<QLabel>(*window, name);
        label->show();
        EXPECT_EQ(window->childAt(label->geometry().center()), label) << name.toStdString();
      }
      desk.opened.clear();
      window->S激活框_Click(6);
      window->LineClick();
      const QString form = table.formName;
      const QStringList dispatched{"BoardDispatch:" + form + ":6", "BoardDispatch:" + form + ":0"};
      EXPECT_EQ(desk.opened, interactive ? dispatched : QStringList());
    }
  }
}

TEST_P(BoardWindowTest, TheFrameOfTheStepBlinksEverySecond) {
  auto kx = Open(BoardLayout::Kx, "动推", "生产管理3X");
  QWidget* frame3 = Part<QWidget>(*kx, "S红框(3)");
  QWidget* frame4 = Part<QWidget>(*kx, "S红框(4)");
  kx->Timer5_Timer();
  EXPECT_FALSE(Shown(frame3));
  kx->Timer5_Timer();
  EXPECT_TRUE(Shown(frame3));
  EXPECT_TRUE(Shown(frame4));
  kx->Timer5_Timer();
  EXPECT_FALSE(Shown(frame3));

  auto report = Open(BoardLayout::Xq, "动推", "财务报表");
  report->Timer5_Timer();
  EXPECT_TRUE(Shown(Part<QLabel>(*report, "Image50")));
  EXPECT_FALSE(Shown(Part<QWidget>(*report, "S红框(11)")));
  report->Timer5_Timer();
  EXPECT_TRUE(Shown(Part<QWidget>(*report, "S红框(11)")));

  // Zv at 广告业务: the advertising area until the ads are in, then the order meeting.
  auto zv = Open(BoardLayout::Zv, "动推", "广告业务");
  zv->Timer5_Timer();
  zv->Timer5_Timer();
  EXPECT_TRUE(Shown(Part<QWidget>(*zv, "S红框(6)")));
  db().execute("update 公司业务标志信息 set 广告标志 = '1' where 公司名称 = 'U1'");
  zv->Form_Activate();
  zv->Timer5_Timer();
  zv->Timer5_Timer();
  EXPECT_TRUE(zv->adDone());
  EXPECT_TRUE(Shown(Part<QWidget>(*zv, "S红框(4)")));
  EXPECT_FALSE(Shown(Part<QWidget>(*zv, "S红框(6)")));
}

TEST_P(BoardWindowTest, SlotLabelsOpenTheirListsAndChoosersSwitchFactories) {
  db().insertRow("贷款融资", {"短期贷款", "20", 2, "U1", "1", "1", "0"});
  db().insertRow("贷款融资", {"短期贷款", "30", 2, "U1", "1", "1", "0"});
  db().insertRow("记录厂房", {"U1", 1, "大厂房", "在用", "购买"});
  db().insertRow("记录厂房", {"U1", 2, "中厂房", "在用", "租用"});
  db().insertRow("生产线记录", {"U1", 1, "318", 4, "Y", 0, "1"});
  db().insertRow("生产线记录", {"U1", 1, "910", 0, "Y", 0, "2"});
  auto window = Open(BoardLayout::Kx, "基本", "短期贷款1X");
  QLabel* slot = Part<QLabel>(*window, "S短贷(0)");
  EXPECT_TRUE(Shown(slot));
  EXPECT_EQ(slot->text(), "50");
  window->显示细节(board::MoneyArea::ShortLoans, 0);
  auto* frame = Part<QGroupBox>(*window, "Frame1");
  EXPECT_TRUE(Shown(frame));
  EXPECT_EQ(frame->title(), "1账期，短期贷款");
  auto* grid = Part<platform::Grid>(*window, "Grid1");
  EXPECT_EQ(grid->Rows(), 4);  // headers, two loans, one empty row
  EXPECT_EQ(grid->TextMatrix(2, 1), "30");
  window->Label2_Click();
  EXPECT_FALSE(Shown(frame));

  auto* chooser = Part<QComboBox>(*window, "cbo厂房(0)");
  EXPECT_EQ(chooser->count(), 2);
  auto* line = Part<board::ucProductionLine>(*window, "ucProductionLine1(0)");
  EXPECT_NE(line->类型(), "待建");
  EXPECT_TRUE(Shown(Part<QLabel>(*window, "S大厂房购置费")));
  chooser->setCurrentIndex(1);
  window->cbo厂房_Click(0);
  EXPECT_EQ(line->类型(), "待建");
  EXPECT_FALSE(Shown(Part<QLabel>(*window, "S小厂房")));  // no small factory
  EXPECT_FALSE(Shown(Part<QComboBox>(*window, "cbo厂房(1)")));
}

TEST_P(BoardWindowTest, ClickedNumbersOfXqOpenTheirLists) {
  db().insertRow("市场订单", {"1L07", "P2", 3, 5.0, 15.0, "1", "", "本地", "1", "U1", "", "4", "0", "", ""});
  db().insertRow("贷款融资", {"长期贷款", "40", 5, "U1", "1", "1", "0"});
  auto window = Open(BoardLayout::Xq, "基本", "长期贷款");
  auto* frame = Part<QGroupBox>(*window, "Frame1");
  auto* orders = Part<common::ClickLabel>(*window, "S订单数量(1)");
  EXPECT_EQ(orders->text(), "3");
  emit orders->clicked();
  EXPECT_EQ(frame->title(), "P2产品订单");
  EXPECT_EQ(Part<platform::Grid>(*window, "Grid1")->TextMatrix(1, 3), "5.0");
  // The long-loan numbers open their list too, and the short-loan numbers lie above their area.
  emit Part<common::ClickLabel>(*window, "S长贷(0)")->clicked();
  EXPECT_EQ(frame->title(), "1年，长期贷款");
  EXPECT_EQ(Part<platform::Grid>(*window, "Grid1")->TextMatrix(1, 1), "40");
}

TEST_P(BoardWindowTest, AnAdvanceThatRanRedrawsTheBoardAndTheTaskStrip) {
  auto window = Open(BoardLayout::Kx, "动推", "产品研发1X");
  auto* grid = Part<platform::Grid>(*window, "taskGrid1");
  EXPECT_EQ(grid->Rows(), 1);
  window->advance = [](BoardContext&) { return false; };  // declined: nothing redrawn
  db().execute("update 记录现金 set 现金 = 44 where 公司 = 'U1'");
  window->Command1_Click();
  EXPECT_EQ(Part<QLabel>(*window, "S现金")->text(), "50");
  window->advance = [](BoardContext& board) {
    board.time = "2";
    board.step = "短期贷款2X";
    return true;
  };
  window->Command1_Click();
  EXPECT_EQ(Part<QLabel>(*window, "S现金")->text(), "44");
  EXPECT_EQ(grid->Rows(), 7);
  EXPECT_EQ(Part<QLabel>(*window, "v任务板季度")->text(), "2");
  EXPECT_TRUE(Part<QPushButton>(*window, "Command1")->isEnabled());
}

TEST_P(BoardWindowTest, AnotherCompanysBoardLeavesTheProgramsContextAlone) {
  AddCompany("U3", 30);
  auto window = Open(BoardLayout::Xq, "基本", "短期贷款2X", "U3");
  EXPECT_EQ(Part<QLabel>(*window, "S现金")->text(), "30");
  EXPECT_EQ(Part<QLabel>(*window, "Label4")->text(), "U3");
  EXPECT_EQ(ctx.CurrentCompany, "U1");
  EXPECT_EQ(ctx.CurrentTime, "1");
  EXPECT_EQ(ctx.CurrentStep, "广告业务");
}

// Another company's board opened while the game's server is away says so in one box and does not
// open: it could not read where the company stands. Once the server answers, it opens.
TEST_P(BoardWindowTest, ACompanyBoardWhosePositionCannotBeReadDoesNotOpen) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server can go away";
  ctx.db().setReopenPause(std::chrono::milliseconds(0));  // each read tries the server again
  AddCompany("U3", 30);
  QStringList opened;  // the modal windows that came up, each closed at once
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened << modal->objectName();
      modal->close();
    }
  });
  closer.start(0);
  for (BoardLayout layout : kLayouts) {
    const QString form = board::LayoutTable(layout).formName;
    SCOPED_TRACE(form.toStdString());
    opened.clear();
    messages.clear();
    {
      testsupport::ServerOutage outage(game().settings());
      board::OpenCompanyBoard(ctx, rules, desk, form, "U3", nullptr);
      EXPECT_EQ(messages.texts(), QStringList{common::kServerUnreachable});
      EXPECT_EQ(opened, QStringList());
    }
    board::OpenCompanyBoard(ctx, rules, desk, form, "U3", nullptr);
    EXPECT_EQ(opened, QStringList{form});
    EXPECT_EQ(messages.texts().size(), 1);
  }
}

// A board activated while the server is away keeps what it showed and says nothing: a box would
// activate it again when it closes, one box after the other. The next activation with the server
// back shows the board afresh.
TEST_P(BoardWindowTest, AnActivationWhileTheServerIsAwayIsQuietAndTheNextOneRedraws) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server can go away";
  ctx.db().setReopenPause(std::chrono::milliseconds(0));
  auto window = Open(BoardLayout::Kx, "基本", "短期贷款1X");
  window->show();
  QLabel* cash = Part<QLabel>(*window, "S现金");
  ASSERT_EQ(cash->text(), "50");
  {
    testsupport::ServerOutage outage(game().settings());
    testsupport::Activate(*window);
    testsupport::Activate(*window);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(cash->text(), "50");
    EXPECT_TRUE(window->grab().save(QDir(testsupport::ArtifactFolder()).filePath("godesk-server-away.png")));
  }
  db().execute("update 记录现金 set 现金 = 44 where 公司 = 'U1'");
  testsupport::Activate(*window);
  EXPECT_EQ(cash->text(), "44");
  EXPECT_TRUE(messages.texts().isEmpty());
}

MERIDEX_ON_BACKENDS(BoardWindowTest);

// Every layout on the opening position and after one played year, for a person to look at.
class BoardGrabs : public testsupport::BackendTest {};

TEST_P(BoardGrabs, EveryLayoutAtTheOpeningAndAfterAYear) {
  if (GetParam() != common::Backend::Sqlite) GTEST_SKIP() << "pictures once";
  constexpr int kCompanies = 6;
  scenario::CoachSeat coach(game().connect());
  scenario::ResetClass(coach, kCompanies);
  testsupport::RecordingDesk desk;
  const auto grabAll = [&](const char* when) {
    for (BoardLayout layout : kLayouts) {
      BoardContext board = board::CompanyBoardContext(coach.ctx.db(), "U1");
      board.viewMode = layout == BoardLayout::Xq ? "基本" : "动推";
      BoardWindow window(coach.ctx, coach.rules, desk, layout, board);
      window.Form_Load();
      window.Form_Activate();
      if (board.interactive()) {  // the frame of the step shows on its second tick
        window.Timer5_Timer();
        window.Timer5_Timer();
      }
      const QString name = board::LayoutTable(layout).formName + "-" + QString::fromUtf8(when) + ".png";
      EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath(name)));
    }
  };
  grabAll("opening");

  std::vector<std::unique_ptr<scenario::TeamSeat>> seats;
  std::vector<std::unique_ptr<scenario::CompanyPlayer>> players;
  QVector<scenario::TeamSeat*> seatList;
  QVector<scenario::CompanyPlayer*> playerList;
  for (int n = 1; n <= kCompanies; ++n) {
    const QString company = QStringLiteral("U%1").arg(n);
    seats.push_back(std::make_unique<scenario::TeamSeat>(game().connect(), company,
                                                         game().tempPath(QStringLiteral("backup-") + company)));
    players.push_back(std::make_unique<scenario::CompanyPlayer>(*seats.back()));
    seatList << seats.back().get();
    playerList << players.back().get();
  }
  scenario::PlayInRounds(coach, seatList, playerList, 1, [](scenario::CompanyPlayer&, const QString&, double) {});
  grabAll("year1");
}

MERIDEX_ON_BACKENDS(BoardGrabs);

}  // namespace
