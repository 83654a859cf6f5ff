// The office window and the login window on screen (offscreen): the department of each step with
// its area and dialog, the navigation bar, the lock cover, the extension panel, the closing; a PNG
// of each state in the artifact folder.
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "common/LoginSettings.h"
#include "common/ui/Controls.h"
#include "common/ui/ucMsg.h"
#include "engine/OpsManagerBubble.h"
#include "platform/ui/Grid.h"
#include "team/shell/OfficeMessages.h"
#include "team/shell/Presence.h"
#include "team/shell/ui/Form1.h"
#include "team/shell/ui/T1login.h"
#include "tests/support/CutCommit.h"
#include "tests/support/MessagePicture.h"
#include "tests/support/RecordingDesk.h"
#include "tests/support/ServerOutage.h"
#include "tests/support/WindowActivation.h"
#include "tests/team/TeamFixture.h"

namespace {

class Office : public teamtest::TeamTest {
 protected:
  void SetUp() override {
    TeamTest::SetUp();
    if (IsSkipped()) return;
    ctx.CompanyDisplayName = "星辰科技";
    window = std::make_unique<team::Form1>(ctx, rules, desk);
    window->clock = [this] { return now; };
    window->endProgram = [this] { ++ended; };
    window->Form_Load();
    window->show();
  }
  void TearDown() override {
    window.reset();
    TeamTest::TearDown();
  }
  template <typename W = QWidget>
  W* Child(const QString& name) {
    W* w = window->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  bool Shown(const QString& name) { return Child(name)->isVisibleTo(window.get()); }
  void Grab(const QString& name) {
    const QString path = QDir(testsupport::ArtifactFolder()).filePath(name + ".png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
  }
  void MoveTo(const QString& time, const QString& step) {
    UseCompany("U1", time, step);
    window->整个界面初始化();
  }

  testsupport::RecordingDesk desk;
  std::unique_ptr<team::Form1> window;
  int64_t now = 0;
  int ended = 0;
};

TEST_P(Office, EachStepShowsItsDepartmentAndItsAreaOpensTheStepsDialog) {
  EXPECT_EQ(window->windowTitle(), " Meridex（学生端） V6.71");
  EXPECT_EQ(window->size(), QSize(1016, 704));
  EXPECT_EQ(Child<QLabel>("Label3")->text(), "星辰科技");
  EXPECT_EQ(Child<QLabel>("v现金显示框")->text(), "现金:50W");
  const struct {
    const char* time;
    const char* step;
    const char* department;
    QString opened;
  } cases[] = {
      {"1", "长期贷款", "财务", "LoanLong"},
      {"3", "原料订单3X", "采购", "OrderYuancailiao"},
      {"1", "广告业务", "销售", "Form7"},
      {"6", "生产管理2X", "生产", "Form5:1"},
  };
  const QStringList areas{"v财务蒙板", "v采购蒙板", "v销售蒙板", "v生产蒙板"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    MoveTo(c.time, c.step);
    EXPECT_EQ(window->departmentShown(), c.department);
    for (const QString& area : areas) EXPECT_EQ(Shown(area), area == QStringLiteral("v%1蒙板").arg(c.department));
    Grab(QStringLiteral("Form1-%1").arg(QString::fromUtf8(c.department)));
    desk.opened.clear();
    window->DepartmentArea_Click(c.department);
    EXPECT_EQ(desk.opened, QStringList{c.opened});
  }
  // The clock and the task board follow the position: 生产管理2X is year 2, quarter 2.
  EXPECT_EQ(Child<QLabel>("v时钟年度")->text(), "2");
  EXPECT_EQ(Child<QLabel>("v任务板季度")->text(), "2");
  // The purchasing area at another step opens nothing.
  desk.opened.clear();
  window->DepartmentArea_Click("采购");
  EXPECT_EQ(desk.opened, QStringList());
}

TEST_P(Office, TheNavigationBarStandsFromTheRightAndFollowsTheSwitchesWithinSixTicks) {
  // The standard game has the 信息化 bridge switched off: five icons and the password.
  EXPECT_FALSE(Shown("NAV导航信息化"));
  EXPECT_EQ(Child("Nav导航密码")->pos(), Child("v导航定位框(5)")->pos());
  EXPECT_EQ(Child("Nav导航盘面")->pos(), Child("v导航定位框(0)")->pos());
  db().execute("update 规则库_功能可视化 set 报表 = '0', 间谍 = '0'");
  for (int i = 0; i < 6; ++i) {
    now += 1000;
    window->Timer1_Timer();
  }
  EXPECT_FALSE(Shown("Nav导航报表"));
  EXPECT_FALSE(Shown("Nav导航间谍"));
  EXPECT_EQ(Child("Nav导航密码")->pos(), Child("v导航定位框(3)")->pos());
  EXPECT_EQ(Child("Nav导航动推")->pos(), Child("v导航定位框(2)")->pos());
  // Hovering an icon explains it and shows its fee.
  window->Nav_MouseMove("Nav导航盘面");
  EXPECT_TRUE(Shown("nav导航框架"));
  EXPECT_EQ(Child<QGroupBox>("nav导航框架")->title(), "可视化盘面（盘）");
  EXPECT_EQ(Child<QLabel>("v收费标签")->text(), "免费");
  Grab("Form1-hover");
  window->Image7_MouseMove();
  EXPECT_FALSE(Shown("nav导航框架"));
}

// Unfolded, the message panel stands whole inside the office: nothing of it is cut at the right edge.
TEST_P(Office, TheUnfoldedMessagePanelStandsWholeInTheWindow) {
  auto* panel = Child<common::ucMsg>("ucMsg1");
  panel->imgS_Click();
  window->Timer1_Timer();
  ASSERT_EQ(panel->strHS, QStringLiteral("显示"));
  EXPECT_TRUE(window->rect().contains(panel->geometry()))
      << panel->geometry().right() << " of " << window->rect().right();
  for (QWidget* part : panel->findChildren<QWidget*>())
    if (part->isVisibleTo(panel))
      EXPECT_TRUE(panel->rect().contains(part->geometry())) << part->objectName().toStdString();
  Grab("Form1-message-panel");
}

TEST_P(Office, ThePauseCoversTheOfficeWithTheLockSign) {
  db().execute("update 规则库_重要参数 set 扣分模式 = '自动'");
  ctx.PenaltyMode = "自动";
  db().insertRow("扣分执行时间", {"广告提交时间", "2026-12-13 0:03:20", "0"});
  now += 1000;
  window->Timer1_Timer();
  EXPECT_TRUE(Shown("ucHelp11"));
  EXPECT_EQ(window->findChild<QLabel*>("Label5")->text(), "0:03:20");
  EXPECT_FALSE(Shown("Label7"));
  Grab("Form1-countdown");
  db().execute("update 扣分执行时间 set 暂停标志 = '1'");
  now += 1000;
  window->Timer1_Timer();
  EXPECT_TRUE(Shown("Label7"));
  Grab("Form1-locked");
  db().execute("update 扣分执行时间 set 暂停标志 = '0'");
  now += 1000;
  window->Timer1_Timer();
  EXPECT_FALSE(Shown("Label7"));
  // The countdown's help explains the item.
  window->ucHelp11_HelpClick();
  EXPECT_TRUE(Shown("Frame1"));
  EXPECT_EQ(Child<QLabel>("Label6")->text(), "    广告提交时间\n\n     时间截止后，再提交广告，将被扣分 。");
}

TEST_P(Office, TheExtensionPanelAfterTheStatementsOffersFiveFunctions) {
  db().execute("update 公司业务标志信息 set 财务标志 = '1' where 公司名称 = 'U1'");
  window->Nav系统扩展_Click();
  EXPECT_TRUE(Shown("Frame4"));
  int greyed = 0;
  for (int i = 0; i < 16; ++i) greyed += Shown(common::ArrayName("灰度", i));
  EXPECT_EQ(greyed, 11);
  Grab("Form1-extension");
  window->GD_Click(2);  // 网上竞单: greyed, nothing opens
  window->GD_Click(0);  // 经营规则: the rule book, read-only
  EXPECT_EQ(desk.opened, QStringList{"Ruleset:1"});
  // The next activation closes the panel once the statements are in.
  window->Form_Activate();
  EXPECT_FALSE(Shown("Frame4"));
}

TEST_P(Office, TheSecretaryAndTheBubbles) {
  window->Label1_Click();
  EXPECT_TRUE(Shown("v总经理秘书1"));
  EXPECT_EQ(Child("v总经理秘书1")->x(), 1016 / 2 + 60);
  EXPECT_EQ(Child("V总经理秘书同意")->x(), 1016 / 2 + 60 + 90);
  EXPECT_EQ(Child("V总经理秘书暂缓")->x(), 1016 / 2 + 60 + 90 + 60);
  window->ShowManagerBubble("财务", "花费10W购买大厂房");
  EXPECT_TRUE(Shown("v财务对话框"));
  EXPECT_EQ(Child<QLabel>("v财务发言")->text(), "花费10W购买大厂房");
  Grab("Form1-secretary");
  window->V总经理秘书暂缓_Click();
  EXPECT_FALSE(Shown("v总经理秘书1"));
  window->HideManagerBubbles();
  EXPECT_FALSE(Shown("v财务对话框"));
}

TEST_P(Office, TheSecretaryAgreesAndTheEngineMovesTheCompanyOn) {
  QDir().mkpath(ctx.BackupFolder + "csv");
  db().execute("update 公司信息 set 当前时间 = '1', 当前业务 = '出售厂房1X' where 公司 = 'U1'");
  MoveTo("1", "出售厂房1X");
  EXPECT_EQ(window->departmentShown(), "财务");
  window->Label1_Click();
  window->V总经理秘书同意_Click();
  EXPECT_EQ(messages.texts(), QStringList());
  EXPECT_EQ(ctx.CurrentStep, "产品研发1X");
  EXPECT_EQ(window->departmentShown(), "销售");
  EXPECT_TRUE(Shown("v销售蒙板"));
  EXPECT_FALSE(Shown("v总经理秘书1"));
  EXPECT_TRUE(Child<QPushButton>("V总经理秘书同意")->isEnabled());
  EXPECT_EQ(Child<QLabel>("v现金显示框")->text(), "现金：50W");  // full-width colon after an advance
  EXPECT_EQ(window->findChild<platform::Grid*>("taskGrid1")->TextMatrix(0, 1), "产品研发");
}

TEST_P(Office, TheEnginesBubblesReachTheOffice) {
  team::OfficeMessages office(messages);
  office.bubbles = [this](const QString& department, const QString& text) {
    window->ShowManagerBubble(department, text);
  };
  ctx.messages = &office;
  engine::ShowManagerBubble(engine, "采购", "订购2个R1原材料");
  EXPECT_TRUE(Shown("v采购对话框"));
  EXPECT_EQ(Child<QLabel>("v采购发言")->text(), "订购2个R1原材料");
  ctx.messages = &messages;
}

TEST_P(Office, ClosingAsksAndGivesThePresenceUp) {
  now += 1000;
  window->Timer1_Timer();
  ASSERT_NE(Field("状态"), "");
  messages.answers = {false};
  window->close();
  EXPECT_EQ(ended, 0);
  EXPECT_NE(Field("状态"), "");
  EXPECT_EQ(messages.shown.back().caption, "重要信息");
  messages.answers = {true};
  window->close();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Field("状态"), "");
}

TEST_P(Office, ACompanyTakenOverByAnotherLoginSendsTheOfficeBackToTheLogin) {
  int logins = 0;
  window->backToLogin = [&] { ++logins; };
  now += 1000;
  window->Timer1_Timer();
  ASSERT_EQ(logins, 0);
  // After a stall of this program another login took the company while one of its dialogs was open.
  auto* dialog = new QDialog(window.get());
  dialog->open();
  db().execute("update 公司信息 set 状态 = '2026-12-14 10:00:00 other' where 公司 = 'U1'");
  messages.clear();
  now += 1000;
  window->Timer1_Timer();
  EXPECT_EQ(messages.texts(), QStringList{team::kTakenOver});
  const QString picture = QDir(testsupport::ArtifactFolder()).filePath("Form1-taken-over.png");
  EXPECT_TRUE(testsupport::WindowWithMessage(*window, team::kTakenOver).save(picture));
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(Field("状态"), "2026-12-14 10:00:00 other");  // the new holder's stamp stays
  now += 1000;
  window->Timer1_Timer();  // a tick already queued acts no more
  EXPECT_EQ(logins, 1);
}

// A step click queued while another login took the company over (before the next tick): the step
// change is refused and books nothing, and the office goes back to the login with the one message.
TEST_P(Office, AStepClickAfterATakeoverIsRefusedAndSendsTheOfficeBackToTheLogin) {
  QDir().mkpath(ctx.BackupFolder + "csv");
  db().execute("update 公司信息 set 当前时间 = '1', 当前业务 = '原料订单1X' where 公司 = 'U1'");
  MoveTo("1", "原料订单1X");
  ctx.db().setWriteCheck(team::TakenOverCheck("U1", ctx.PresenceToken));
  int logins = 0;
  window->backToLogin = [&] { ++logins; };
  now += 1000;
  window->Timer1_Timer();
  db().execute("update 公司信息 set 状态 = '2026-12-14 10:00:00 other' where 公司 = 'U1'");
  messages.clear();
  window->Label1_Click();
  window->V总经理秘书同意_Click();
  EXPECT_EQ(messages.texts(), QStringList{team::kTakenOver});
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Field("当前业务"), "原料订单1X");
  EXPECT_EQ(Field("状态"), "2026-12-14 10:00:00 other");
  now += 1000;
  window->Timer1_Timer();  // a tick already queued acts no more
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(messages.texts(), QStringList{team::kTakenOver});
}

// A panel message sent after another login took the company over (before the next tick) is refused
// like the program's other writes: nothing is stored, and the office goes back to the login with the
// one message.
TEST_P(Office, APanelMessageAfterATakeoverIsRefusedAndSendsTheOfficeBackToTheLogin) {
  ctx.db().setWriteCheck(team::TakenOverCheck("U1", ctx.PresenceToken));
  int logins = 0;
  window->backToLogin = [&] { ++logins; };
  now += 1000;
  window->Timer1_Timer();
  auto* panel = Child<common::ucMsg>("ucMsg1");
  panel->txtSend->setText("我们在");
  panel->VistaButton1_Click();
  ASSERT_EQ(db().query("select 用户编号, 消息内容 from 记录消息"), (common::TextRows{{"U1", "我们在"}}));
  panel->imgS_Click();  // the panel unfolded, as the student typing into it sees it
  now += 1000;
  window->Timer1_Timer();

  db().execute("update 公司信息 set 状态 = '2026-12-14 10:00:00 other' where 公司 = 'U1'");
  messages.clear();
  panel->txtSend->setText("谁在用我们的公司？");
  panel->VistaButton1_Click();
  EXPECT_EQ(messages.texts(), QStringList{team::kTakenOver});
  const QString picture = QDir(testsupport::ArtifactFolder()).filePath("Form1-panel-taken-over.png");
  EXPECT_TRUE(testsupport::WindowWithMessage(*window, messages.shown.value(0)).save(picture));
  EXPECT_EQ(db().query("select 用户编号, 消息内容 from 记录消息"), (common::TextRows{{"U1", "我们在"}}));
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Field("状态"), "2026-12-14 10:00:00 other");
  EXPECT_FALSE(ctx.db().inTransaction());
  now += 1000;
  window->Timer1_Timer();  // a tick already queued acts no more
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(messages.texts(), QStringList{team::kTakenOver});
}

// The game's server goes away during play. Activating the office and its timer show no box (a box
// would activate the office again as it closes, one after the other); the message panel says it
// once; the office can be closed with its question. Once the server is back the timer goes on and
// takes the company's stamp back, which the instructor's program cleared meanwhile.
TEST_P(Office, AServerAwayShowsNoBoxAndTheOfficeGoesOnWhenItIsBack) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  ctx.db().setReopenPause(std::chrono::milliseconds(0));
  auto* panel = Child<common::ucMsg>("ucMsg1");
  const auto tick = [&] {
    now += 1000;
    panel->Timer1_Timer();
    window->Timer1_Timer();  // slides the panel into view when it has a new line
  };
  tick();
  messages.clear();
  {
    // The office timer's log says the failure once, not at every second.
    static int timerFailuresLogged;
    timerFailuresLogged = 0;
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
          if (text.contains(QStringLiteral("office timer"))) ++timerFailuresLogged;
        });
    testsupport::ServerOutage outage(game().settings());
    for (int i = 0; i < 3; ++i) {
      testsupport::Activate(*window);
      tick();
    }
    qInstallMessageHandler(before);
    EXPECT_EQ(timerFailuresLogged, 1);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(panel->txtMessage->toPlainText().count(common::kServerAwayLine), 1);
    Grab("Form1-server-away");
    messages.answers = {false};
    window->close();
    EXPECT_EQ(messages.texts(), QStringList{"在确认业务推进正常的情况下，可以关闭本系统，要关闭吗？"});
    EXPECT_TRUE(window->isVisible());
  }
  db().execute("update 公司信息 set 状态 = '' where 公司 = 'U1'");  // the sweep of a stamp left standing
  tick();
  EXPECT_EQ(panel->txtMessage->toPlainText().count(common::kServerBackLine), 1);
  EXPECT_TRUE(Field("状态").endsWith(" " + ctx.PresenceToken)) << Field("状态").toStdString();

  testsupport::ServerOutage again(game().settings());
  tick();
  messages.clear();
  messages.answers = {true};
  window->close();
  EXPECT_EQ(messages.texts(), QStringList{"在确认业务推进正常的情况下，可以关闭本系统，要关闭吗？"});
  EXPECT_EQ(ended, 1);
}

// The secretary's step change is cut off in its commit and the server stays away a while: the
// office says once that the change may have been done and still shows the step it knew. The server
// had done it. Once the server answers, the office shows where the company stands before the
// secretary moves it on: at the timer's next tick, or at the secretary's next click, which then
// moves nothing and asks nothing.
TEST_P(Office, AfterAStepChangeCutOffInItsCommitTheOfficeShowsWhereTheCompanyStandsWhenTheServerAnswers) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  QDir().mkpath(ctx.BackupFolder + "csv");
  ctx.db().setReopenPause(std::chrono::milliseconds(0));
  for (const bool tickFirst : {true, false}) {
    SCOPED_TRACE(tickFirst ? "the timer ticks first" : "the secretary is clicked first");
    db().execute("update 公司信息 set 当前时间 = '1', 当前业务 = '出售厂房1X' where 公司 = 'U1'");
    MoveTo("1", "出售厂房1X");
    ASSERT_EQ(window->departmentShown(), "财务");
    {
      testsupport::CutCommit cut(game(), ctx.db(), "公司信息", "当前业务");
      messages.clear();
      window->Label1_Click();
      window->V总经理秘书同意_Click();
      EXPECT_EQ(messages.texts(), QStringList{common::kCommitUnknown});
      EXPECT_EQ(window->departmentShown(), "财务");
      cut.cutOff();
      // The server undid it (the check ended it); had its answer been lost after it was done, the
      // company would stand at the successor, as written here.
      db().execute("update 公司信息 set 当前业务 = '产品研发1X' where 公司 = 'U1'");
      now += 1000;
      window->Timer1_Timer();  // still away: nothing changes, nothing is said
      EXPECT_EQ(window->departmentShown(), "财务");
    }
    messages.clear();
    if (tickFirst) {
      now += 1000;
      window->Timer1_Timer();
    } else {
      window->V总经理秘书同意_Click();
      EXPECT_FALSE(Shown("v总经理秘书1"));
    }
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(Field("当前业务"), "产品研发1X");
    EXPECT_EQ(ctx.CurrentStep, "产品研发1X");
    EXPECT_EQ(window->departmentShown(), "销售");
    EXPECT_EQ(window->findChild<platform::Grid*>("taskGrid1")->TextMatrix(0, 1), "产品研发");
    if (tickFirst) Grab("Form1-shown-after-cut-commit");

    // From the step shown, the secretary moves the company on.
    messages.answers = {true};
    window->Label1_Click();
    window->V总经理秘书同意_Click();
    EXPECT_EQ(messages.texts(), QStringList{"你确定已经完成了第1季度的产品研发吗？"});
    EXPECT_EQ(Field("当前业务"), "短期贷款2X");
    EXPECT_EQ(window->departmentShown(), "财务");
  }
}

// The charged icons with their fee columns.
const std::pair<const char*, const char*> kChargedIcons[] = {
    {"Nav导航报表", "自动报表收费"},
    {"Nav导航流程", "流程仿真收费"},
    {"Nav导航盘面", "可视盘面收费"},
    {"Nav导航间谍", "情报中心收费"},
};

// A charged icon clicked while the server is away says so once and opens nothing; nothing is
// charged.
TEST_P(Office, AChargedIconClickedWhileTheServerIsAwayOpensNothing) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  ctx.db().setReopenPause(std::chrono::milliseconds(0));
  for (const auto& [icon, feeColumn] : kChargedIcons)
    db().execute(QStringLiteral("update 规则库_重要参数 set %1 = 1").arg(QString::fromUtf8(feeColumn)));
  rules.KeyParameters.规则初始化(db());
  {
    testsupport::ServerOutage outage(game().settings());
    for (const auto& [icon, feeColumn] : kChargedIcons) {
      SCOPED_TRACE(icon);
      messages.clear();
      window->Nav_Click(QString::fromUtf8(icon));
      EXPECT_EQ(messages.texts(), QStringList{common::kServerUnreachable});
      EXPECT_EQ(desk.opened, QStringList());
    }
  }
  EXPECT_EQ(Cash(), "50");
  EXPECT_EQ(db().scalar("select count(*) from 记录费用"), "0");
}

// A charged icon's charge cut off in its commit: the office says once that it may have been done
// and opens nothing. Once the server answers (at the timer's next second, or at the next click of
// the icon) the charge's own journal row decides: booked, the window opens and nothing more is
// charged; not booked, nothing opens and the next click charges as usual. One fee, one window.
TEST_P(Office, AChargeCutOffInItsCommitIsFoundOutOnceTheServerAnswersAndNeverPaidTwice) {
  if (GetParam() == common::Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  ctx.db().setReopenPause(std::chrono::milliseconds(0));
  db().execute("update 规则库_重要参数 set 自动报表收费 = 1");
  rules.KeyParameters.规则初始化(db());
  const QString icon = "Nav导航报表";
  for (const bool booked : {true, false})
    for (const bool tickFirst : {true, false}) {
      SCOPED_TRACE(std::string(booked ? "the server had booked it" : "the server had not booked it") +
                   (tickFirst ? ", the timer ticks first" : ", the icon is clicked first"));
      db().execute("update 记录现金 set 现金 = 50 where 公司 = 'U1'");
      db().execute("delete from 日志");
      desk.opened.clear();
      // The program whose charge the server had booked, as the cut-off answer would have told.
      testsupport::OtherTeamProgram booking(game().connect(), rules, "U1");
      {
        testsupport::CutCommit cut(game(), ctx.db(), "记录现金", "现金");
        messages.clear();
        window->Nav_Click(icon);
        EXPECT_EQ(messages.texts(), QStringList{common::kCommitUnknown});
        EXPECT_EQ(desk.opened, QStringList());
        cut.cutOff();
        if (booked) ASSERT_EQ(team::UseChargedIcon(booking.engine, team::ChargedIcon::Statements), "");
        now += 1000;
        window->Timer1_Timer();  // still away: nothing opens, nothing is said
        EXPECT_EQ(desk.opened, QStringList());
      }
      messages.clear();
      if (tickFirst) {
        now += 1000;
        window->Timer1_Timer();
      } else {
        window->Nav_Click(icon);
      }
      EXPECT_EQ(messages.texts(), QStringList());
      EXPECT_EQ(desk.opened, booked || !tickFirst ? QStringList{"ReportAuto:U1"} : QStringList());
      if (booked && tickFirst) Grab("Form1-charge-found-out");
      if (desk.opened.isEmpty()) window->Nav_Click(icon);  // not booked: the next click charges
      EXPECT_EQ(desk.opened, QStringList{"ReportAuto:U1"});
      EXPECT_EQ(Cash(), "49");
      EXPECT_EQ(db().scalar("select count(*) from 日志 where 摘要 = '自动报表收费'"), "1");
    }
}

MERIDEX_ON_BACKENDS(Office);

class LoginWindow : public teamtest::TeamTest {};

TEST_P(LoginWindow, LogsInOnEnterAndKeepsTheServer) {
  common::WriteIni(ctx, "DB", "IP", server);
  common::WriteIni(ctx, "DB", "PASS", ctx.DatabasePassword);
  platform::ScriptedMessages said;
  common::ProgramContext team;
  team.messages = &said;
  PointAtGame(team);
  team::T1login window(team);
  int offices = 0;
  window.afterLogin = [&](common::ProgramContext&) { ++offices; };
  ASSERT_TRUE(window.Form_Load());
  window.show();
  EXPECT_EQ(window.windowTitle(), "学生端");
  QStringList servers;
  for (int i = 0; i < window.Combo2->count(); ++i) servers << window.Combo2->itemText(i);
  EXPECT_EQ(servers, common::ServerList(server));
  EXPECT_EQ(window.txtUser->maxLength(), 10);
  EXPECT_EQ(window.Text1->echoMode(), QLineEdit::Password);
  window.txtUser->setText("u1");
  EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath("team-T1login.png")));
  // A reset game's company has no password yet: its first login sets one.
  said.inputs = {QStringLiteral("abc"), QStringLiteral("abc")};
  window.Text1_KeyPress(13);
  EXPECT_EQ(offices, 1);
  EXPECT_EQ(team.CurrentCompany, "U1");
  EXPECT_EQ(said.texts(), (QStringList{"首次登录，请设置新密码", "重复新密码", "新密码设定成功，请牢记"}));
}

TEST(LoginWindowSettings, AMissingSettingsFileEndsTheProgram) {
  platform::ScriptedMessages said;
  common::ProgramContext team;
  team.messages = &said;
  QTemporaryDir dir;
  team.ProgramFolder = dir.path();
  team::T1login window(team);
  int ended = -1;
  window.endProgram = [&](int code) { ended = code; };
  EXPECT_FALSE(window.Form_Load());
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(said.texts(), QStringList{"请检查应用程序目录下config.ini文件是否存在"});
}

MERIDEX_ON_BACKENDS(LoginWindow);

}  // namespace
