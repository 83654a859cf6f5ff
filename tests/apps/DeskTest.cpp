// The programs' desks: every window name an icon, a business step, an extension item, a board
// click or a main-window icon asks for is held by the desk of its program, and the windows the
// team's office opens from its extension panel do what the office expects of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <functional>

#include "apps/coachdesk/CoachDesk.h"
#include "apps/teamdesk/TeamDesk.h"
#include "instructor/control/ui/Form1.h"
#include "orders/ui/OrderSee.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Grid.h"
#include "team/dialogs/ui/ShopSell.h"
#include "team/shell/OfficeState.h"
#include "team/shell/StepDispatch.h"
#include "tests/engine/OpsBookingsFixture.h"
#include "tests/instructor/ControlFixture.h"
#include "tests/support/RecordingDesk.h"
#include "views/ViewChooser.h"

namespace {

const QStringList kBoardModes{"Kx", "Xq", "Zv"};

// Runs `act` on the modal window the next desk call shows, then closes that window; `acted` tells
// whether a modal window came up at all.
class NextModal {
 public:
  explicit NextModal(std::function<void(QWidget*)> act) : act_(std::move(act)) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* window = QApplication::activeModalWidget();
      if (!window) return;
      acted = true;
      act_(window);
      if (window->isVisible()) window->close();
    });
    timer_.start();
  }
  bool acted = false;

 private:
  std::function<void(QWidget*)> act_;
  QTimer timer_;
};

// Opens every name through the desk, each modal window closed as soon as it runs: none is missing.
void OpenEach(common::Desk& desk, const QStringList& names, const platform::ScriptedMessages& messages) {
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* window = QApplication::activeModalWidget()) window->close();
  });
  closer.start(0);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(desk.open(name, QString()));
    for (QWidget* window : QApplication::topLevelWidgets()) window->close();
  }
  EXPECT_FALSE(messages.texts().join('|').contains(common::MissingWindowMessage(QString()).trimmed()));
}

void SavePicture(QWidget& window, const QString& name) {
  const QString path = QDir(testsupport::ArtifactFolder()).filePath(name + ".png");
  EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

// ---------------------------------------------------------------- teamdesk

class TeamDeskTest : public testsupport::OpsBookingsTest {
 protected:
  void SetUp() override {
    OpsBookingsTest::SetUp();
    if (IsSkipped()) return;
    UseCompany("U1", "1", "广告业务");
  }
  static int IconIndex(const QString& form) {
    const QVector<team::ExtensionIcon>& icons = team::ExtensionIcons();
    for (int i = 0; i < icons.size(); ++i)
      if (icons[i].form == form) return i;
    throw std::runtime_error("no extension icon opens " + form.toStdString());
  }
  static const team::ExtensionIcon& Icon(const QString& form) { return team::ExtensionIcons()[IconIndex(form)]; }
  platform::ScriptedFileChooser files;
  teamapp::TeamDesk desk{ctx, rules, files};
};
MERIDEX_ON_BACKENDS(TeamDeskTest);

TEST_P(TeamDeskTest, TheOrderIconShowsTheCompanysOrdersOfTheYearAlsoAfterTheStatements) {
  const auto order = [&](const QString& number, const QString& holder, const QString& start, int total) {
    db().insertRow("市场订单", {number, "P1", 2, total / 2, total, "2", "4", "本地", "1", holder, start, "", "", "", ""});
  };
  order("1L01", "U1", "", 40);
  order("1L02", "U1", "3", 30);  // delivered
  order("1L03", "U2", "", 50);
  db().execute("update 公司业务标志信息 set 财务标志 = '1' where 公司名称 = 'U1'");
  ASSERT_FALSE(team::GreyedExtensions(db(), true)[IconIndex("OrderSee")]);

  QStringList shown;
  NextModal modal([&](QWidget* window) {
    auto* orders = qobject_cast<orders::OrderSee*>(window);
    ASSERT_NE(orders, nullptr) << window->objectName().toStdString();
    shown << orders->Label9->text() << orders->Grid3->TextMatrix(1, 1) << orders->Grid3->TextMatrix(2, 0)
          << orders->Grid3->TextMatrix(2, 6);
    orders->Command4_Click();
    shown << orders->Grid3->TextMatrix(3, 0) << orders->Grid3->TextMatrix(3, 6);
    SavePicture(*orders, "OrderSee-teamdesk");
  });
  EXPECT_TRUE(desk.open(Icon("OrderSee").form, Icon("OrderSee").argument));
  EXPECT_TRUE(modal.acted);
  // Opens on the orders not delivered; 全部订单 adds the delivered one; U2's order is not shown.
  EXPECT_EQ(shown, (QStringList{"订单查阅业务", "1L01", "合计", "40", "合计", "70"}));
  EXPECT_TRUE(bubbleMessages.texts().isEmpty()) << bubbleMessages.texts().join('|').toStdString();
}

TEST_P(TeamDeskTest, ASaleFromTheExtensionIconBooksAndPaysTheYearsRentAtOnce) {
  UseCompany("U1", "4", "研究开发4X");  // after the year's last 出售厂房 step
  db().insertRow("记录厂房", {"U1", 1, "大厂房", "在用", "购买"});
  const auto sell = [](QWidget* window) {
    auto* dialog = qobject_cast<team::ShopSell*>(window);
    ASSERT_NE(dialog, nullptr);
    dialog->Combo1->setCurrentIndex(dialog->Combo1->findText("1:大厂房:购买"));
    dialog->Combo1_Click();
    dialog->Command1_Click();  // 出售: the factory is rented from now on
  };
  NextModal modal(sell);
  EXPECT_TRUE(desk.open(Icon("ShopSell").form, Icon("ShopSell").argument));
  ASSERT_TRUE(modal.acted);
  EXPECT_EQ(Cash(), "45");
  EXPECT_EQ(db().query("select 费用类型, 费用数量, 支出项目 from 记录费用 where 公司 = 'U1'"),
            (common::TextRows{{"租金", "5", "1大厂房"}}));

  // A second deal in the same year charges the paid rent no second time; the step's dialog (no
  // argument) leaves the rent to the step's exit.
  db().insertRow("记录厂房", {"U1", 2, "大厂房", "在用", "购买"});
  NextModal again([](QWidget* window) {
    auto* dialog = qobject_cast<team::ShopSell*>(window);
    ASSERT_NE(dialog, nullptr);
    dialog->Combo1->setCurrentIndex(dialog->Combo1->findText("2:大厂房:购买"));
    dialog->Combo1_Click();
    dialog->Command1_Click();
  });
  EXPECT_TRUE(desk.open(team::StepDialog("出售厂房4X").form, team::StepDialog("出售厂房4X").argument));
  ASSERT_TRUE(again.acted);
  EXPECT_EQ(Cash(), "45");
  EXPECT_EQ(Count("记录费用"), "1");
}

// Every window the team program's office, steps, extension panel and boards ask for.
QStringList TeamWindowNames() {
  QStringList names;
  for (const team::ExtensionIcon& icon : team::ExtensionIcons()) names << icon.form;
  for (const team::StepWindow& step : team::StepDialogs()) names << step.form;
  for (const QString& board : {"godesk", "godeskXq", "godeskZv"})
    names << team::BoardClickDialog("广告业务", board, 1, true).form;
  for (const QString& mode : kBoardModes) names << views::BoardFormOfMode(mode);  // 盘面, 动推, the intelligence
  // The board's click, the navigation icons, the intelligence's views and the advertising's seat.
  names << "BoardDispatch" << "ReportAuto" << "ViewAccounts" << "Form14" << "FPassWord" << "ReportHistory"
        << "Netorder";
  return names;
}

TEST_P(TeamDeskTest, EveryWindowTheTeamProgramAsksForIsOnItsDesk) {
  for (const QString& name : TeamWindowNames()) EXPECT_TRUE(desk.holds(name)) << name.toStdString();
  EXPECT_FALSE(desk.holds("NoSuchWindow"));
  OpenEach(desk, TeamWindowNames(), bubbleMessages);
}

// ---------------------------------------------------------------- coachdesk

class CoachDeskTest : public testsupport::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (IsSkipped()) return;
    resetGame(6, 3);
  }
};
MERIDEX_ON_BACKENDS(CoachDeskTest);

TEST_P(CoachDeskTest, EveryWindowTheInstructorsProgramAsksForIsOnItsDesk) {
  // The main window's icons, as it asks for them (icon 2 in both selection modes, icon 9's year
  // advance ends in Form7).
  testsupport::RecordingDesk recorded;
  coach::Form1 main(ctx, book, recorded);
  for (int i : {0, 1, 3, 4, 5, 6, 7, 8}) main.Image1_Click(i);
  for (const char* mode : {"大屏幕竞单", "网络竞单"}) {
    db().execute("update 规则库_重要参数 set 选单模式 = ?", {QString::fromUtf8(mode)});
    messages.answers = {true};
    main.Image1_Click(2);
  }
  QStringList names = recorded.opened;
  ASSERT_EQ(names.size(), 10);
  // The company view chooser's items and boards.
  for (const views::ViewItem& item : views::ViewItems())
    if (!item.form.isEmpty()) names << item.form;
  for (const QString& mode : kBoardModes) names << views::BoardFormOfMode(mode);
  // The set-ups' buttons, the rule book's deadline settings, the orders by company, the opening
  // statements, the year advance.
  names << "人机设置" << "Ruleset" << "OrderMake" << "OrderControl" << "newpredict" << "frmSetYW" << "OrderSee"
        << "ReportFirst" << "Form7" << "ReportAuto";

  coach::CoachDesk desk(ctx, book);
  for (const QString& name : names) EXPECT_TRUE(desk.holds(name)) << name.toStdString();
  EXPECT_FALSE(desk.holds("NoSuchWindow"));
  OpenEach(desk, names, messages);
}

}  // namespace
