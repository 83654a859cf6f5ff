// The instructor's control windows offscreen: the main window with its icons, year, timer and year
// advance; the monitor; the countdown panel and its settings; the feedback window. Each window is
// saved as a picture into the test run's artefact folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <chrono>
#include <memory>

#include "common/Backup.h"
#include "common/ui/ucMsg.h"
#include "instructor/control/Feedback.h"
#include "instructor/control/ui/Back.h"
#include "instructor/control/ui/BotCompaniesWindow.h"
#include "instructor/control/ui/ControlWindows.h"
#include "instructor/control/ui/Form1.h"
#include "instructor/control/ui/Form19.h"
#include "instructor/control/ui/Form7.h"
#include "instructor/control/ui/frmQuestion.h"
#include "instructor/control/ui/frmSetYW.h"
#include "instructor/control/ui/frmTimeSet.h"
#include "instructor/control/ui/ucHelp.h"
#include "instructor/control/ui/ucHelp1.h"
#include "platform/ui/Grid.h"
#include "tests/instructor/ControlFixture.h"
#include "tests/support/RecordingDesk.h"
#include "tests/support/ServerOutage.h"

using namespace coach;

namespace {

// Grabs the window's current rendering and writes it as name.png into the artefact folder. A
// failed save is a non-fatal expectation tagged with the name, so the remaining checks still run.
void SavePicture(QWidget& window, const QString& name) {
  EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath(name + ".png"))) << name.toStdString();
}

// Every test starts from a reset game of six companies over three years in the manual penalty
// mode. A RecordingDesk stands in for the desk, so windows the main window asks to open are only
// recorded by name in desk.opened.
class ControlWindowsTest : public testsupport::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // When the base setup has marked the run as skipped, nothing is reset and the test body is
    // expected to skip too.
    if (IsSkipped()) return;
    resetGame(6, 3);
    // Tests that need the automatic mode set ctx.PenaltyMode themselves before building the window
    // that reads it.
    ctx.PenaltyMode = "手动";
  }
  testsupport::RecordingDesk desk;
};
// Instantiates each TEST_P once per backend; GetParam() yields the common::Backend of the run,
// which the outage tests compare with Postgres.
MERIDEX_ON_BACKENDS(ControlWindowsTest);

TEST_P(ControlWindowsTest, MainWindowOpensItsWindowsThroughTheDeskAndFollowsTheStoredYear) {
  // The stored year is set to 2 while resetGame left ctx.CurrentYear at "1", so the checks below
  // prove that Form_Load reads 系统参数 and overwrites the context.
  db().execute("update 系统参数 set 年度业务点 = '2'");
  Form1 window(ctx, book, desk);
  window.Form_Load();
  EXPECT_EQ(window.windowTitle(), " Meridex（教师端） " + ctx.ProgramVersion);
  EXPECT_EQ(window.v年度标签->text(), "第2年");
  EXPECT_EQ(ctx.CurrentYear, "2");
  // Icon 2 is left out because it asks first, and icon 9 because it advances the year. The
  // expected list pairs the icons in order, e.g. icon 0 opens sysini0_主界面 and icon 8 opens NetPai.
  for (int i : {0, 1, 3, 4, 5, 6, 7, 8}) window.Image1_Click(i);
  EXPECT_EQ(desk.opened, (QStringList{"sysini0_主界面", "companyinfor", "Form4", "analyze1", "Back", "FPassWord",
                                      "Form7", "NetPai"}));

  // Icon 2 asks, then opens the window of the selection mode.
  desk.opened.clear();
  db().execute("update 规则库_重要参数 set 选单模式 = '网络竞单'");
  // Answers are consumed in order: the first question is refused and opens nothing, the second is
  // accepted. That gives two identical questions but only one window, NetCC, the one for the 网络竞单
  // mode.
  messages.answers = {false, true};
  window.Image1_Click(2);
  window.Image1_Click(2);
  EXPECT_EQ(messages.texts(), (QStringList{"确认要市场竞单吗？", "确认要市场竞单吗？"}));
  EXPECT_EQ(desk.opened, QStringList{"NetCC"});

  // A game reset elsewhere sets the stored year back: activation shows it.
  db().execute("update 系统参数 set 年度业务点 = '1'");
  // Activation rereads the stored year, so the label and ctx.CurrentYear both drop back to 1.
  window.Form_Activate();
  EXPECT_EQ(window.v年度标签->text(), "第1年");
  EXPECT_EQ(ctx.CurrentYear, "1");
  window.show();
  SavePicture(window, "coach-Form1");
}

TEST_P(ControlWindowsTest, MainWindowTimerShowsTheCountdownAndSweepsPresence) {
  Form1 window(ctx, book, desk);
  window.Form_Load();
  window.show();
  const QDateTime now(QDate(2026, 12, 12), QTime(9, 0, 0));
  // The database clock is pinned, so presence ages are measured against a fixed instant rather
  // than the real time.
  window.databaseNow = [now] { return now; };
  // U1 was last seen 4 seconds before now and U2 2 seconds before. After one tick only U2 keeps a
  // status, so the sweep clears statuses whose age lies somewhere between those two values.
  db().execute("update 公司信息 set 状态 = ? where 公司名称 = 'U1'", {now.addSecs(-4).toString("yyyy-MM-dd HH:mm:ss")});
  db().execute("update 公司信息 set 状态 = ? where 公司名称 = 'U2'", {now.addSecs(-2).toString("yyyy-MM-dd HH:mm:ss")});
  window.Timer1_Timer();
  EXPECT_TRUE(window.ucHelp11->isHidden());  // not in the automatic penalty mode
  EXPECT_EQ(rows("select 公司名称 from 公司信息 where 状态 <> ''"), (common::TextRows{{"U2"}}));
  // Folded, the message panel's left edge lies within 20 pixels of the window's right edge.
  EXPECT_GT(window.ucMsg1->x(), window.width() - 20);  // the message panel parked at the right edge
  window.ucMsg1->imgS_Click();
  // The unfolded panel is checked only after a tick, so the timer is what lays it out whole inside
  // the window.
  window.Timer1_Timer();
  EXPECT_TRUE(window.rect().contains(window.ucMsg1->geometry()))
      << "unfolded, the panel stands whole: " << window.ucMsg1->geometry().bottom() << " of " << window.height();
  SavePicture(window, "coach-Form1-message-panel");
  window.ucMsg1->imgH_Click();

  ctx.PenaltyMode = "自动";
  // The timer reads ctx.PenaltyMode on each tick, so switching the context alone makes the next
  // tick show the countdown panel.
  window.Timer1_Timer();
  EXPECT_TRUE(window.ucHelp11->isVisible());
  // The countdown runs; closing the window removes the published row.
  window.ucHelp11->today = [] { return QDate(2026, 12, 12); };
  window.ucHelp11->VistaButton1_Click();
  window.ucHelp11->Timer1_Timer();
  // Starting the countdown publishes exactly one row in 扣分执行时间, and closing the main window
  // deletes it again.
  EXPECT_EQ(count("扣分执行时间"), 1);
  SavePicture(window, "coach-Form1-countdown");
  window.close();
  EXPECT_EQ(count("扣分执行时间"), 0);
}

// The instructor's main window closes while the game's server is away, without a box.
TEST_P(ControlWindowsTest, TheMainWindowClosesWhileTheServerIsAway) {
  // Other backends have no server to take away, so the test is skipped there.
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server can go away";
  Form1 window(ctx, book, desk);
  window.Form_Load();
  window.show();
  window.Timer1_Timer();
  // The outage lasts to the end of the scope. The second tick and the close therefore both run
  // against an unreachable server, and neither may raise a message box.
  testsupport::ServerOutage outage(game().settings());
  window.Timer1_Timer();
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_P(ControlWindowsTest, YearAdvanceFromTheMainWindow) {
  ctx.PenaltyMode = "自动";
  Form1 window(ctx, book, desk);
  window.Form_Load();
  window.show();
  // The local clock is pinned at 2026-12-12 08:05:09. The backup name below ends with that instant
  // as yyyyMMddHHmmss, i.e. 20261212080509.
  window.localNow = [] { return QDateTime(QDate(2026, 12, 12), QTime(8, 5, 9)); };
  window.Timer1_Timer();
  window.ucHelp11->today = [] { return QDate(2026, 12, 12); };
  // With the stop point at 财务报表, the started countdown runs the report item, hence the label
  // 报表提交时间.
  db().execute("update 系统参数 set 业务停止点 = '财务报表'");
  window.ucHelp11->启动();
  window.ucHelp11->Timer1_Timer();
  EXPECT_EQ(window.ucHelp11->Label2->text(), "报表提交时间");

  // One accepted answer confirms the advance. It makes a backup named for the end of year 1, moves
  // to year 2, announces the advertising and opens Form7.
  messages.answers = {true};
  window.Image1_Click(9);
  EXPECT_EQ(window.v年度标签->text(), "第2年");
  EXPECT_TRUE(QFileInfo::exists(QDir(ctx.BackupFolder).filePath("第1年底推进下一年业务20261212080509.bak")));
  EXPECT_EQ(messages.last(), "准备开始下一年度的广告竞单");
  EXPECT_EQ(desk.opened, QStringList{"Form7"});
  // The countdown starts again from the first item of the advertising.
  window.ucHelp11->Timer1_Timer();
  EXPECT_EQ(window.ucHelp11->Label2->text(), "广告提交时间");
  EXPECT_EQ(window.ucHelp11->Label5->text(), "0:05:00");
}

TEST_P(ControlWindowsTest, CountdownPanelButtons) {
  ucHelp1 panel(ctx, book);
  panel.today = [] { return QDate(2026, 12, 12); };
  // The stop point 广告业务 makes the panel count the advertising item. The settings window below
  // shows 5 minutes for that item.
  db().execute("update 系统参数 set 业务停止点 = '广告业务'");
  EXPECT_EQ(panel.VistaButton1->text(), "开始");
  EXPECT_TRUE(panel.VistaButton3->isHidden());
  panel.VistaButton1_Click();
  EXPECT_EQ(panel.VistaButton1->text(), "停止");
  EXPECT_TRUE(panel.Timer1->isActive());
  panel.Timer1_Timer();
  // Two ticks give 0:04:59: the first shows the full 0:05:00, as after the year advance, and the
  // second takes one second off.
  panel.Timer1_Timer();
  EXPECT_EQ(panel.Label2->text(), "广告提交时间");
  EXPECT_EQ(panel.Label5->text(), "0:04:59");
  // Pausing stops the timer and stores 暂停标志 = 1 in the published row; the button then offers 继续.
  panel.VistaButton3_Click();
  EXPECT_EQ(panel.VistaButton3->text(), "继续");
  EXPECT_FALSE(panel.Timer1->isActive());
  EXPECT_EQ(value("select 暂停标志 from 扣分执行时间"), "1");
  panel.show();
  SavePicture(panel, "ucHelp1");
  // Stopping while paused resets the button, blanks the time label and deletes the published row.
  panel.VistaButton1_Click();  // 停止 while paused
  EXPECT_EQ(panel.VistaButton1->text(), "开始");
  EXPECT_EQ(panel.Label5->text(), "");
  EXPECT_EQ(count("扣分执行时间"), 0);

  // 设置 opens the minutes; a refused value keeps the window open.
  QStringList opened;
  // showModal is replaced, so the dialog is not run modally and only its objectName is recorded.
  panel.showModal = [&](QDialog* w) { opened << w->objectName(); };
  panel.VistaButton2_Click();
  EXPECT_EQ(opened, QStringList{"frmTimeSet"});
  frmTimeSet settings(ctx);
  // Only column 2, the minutes, is editable; row 3 holds 45 as a default.
  EXPECT_EQ(settings.Gridrj->TextMatrix(3, 2), "45");
  EXPECT_TRUE(settings.Gridrj->CellEditable(3, 2));
  EXPECT_FALSE(settings.Gridrj->CellEditable(3, 1));
  // Row 2 is the 自动提交广告 interval. The value 0 is refused with a message and nothing is saved. The
  // accepted 7 is then stored under that business name in 扣分时间设置.
  settings.Gridrj->setTextMatrix(2, 2, "0");
  settings.btnSave_Click();
  EXPECT_EQ(messages.last(), "自动提交广告业务的时间间隔设置不正确");
  settings.Gridrj->setTextMatrix(2, 2, "7");
  settings.show();
  SavePicture(settings, "frmTimeSet");
  settings.btnSave_Click();
  EXPECT_EQ(messages.last(), "数据保存成功！");
  EXPECT_EQ(value("select 时间间隔 from 扣分时间设置 where 业务名称 = '自动提交广告'"), "7");
}

TEST_P(ControlWindowsTest, MonitorOnAPlayedYear) {
  ctx.CurrentYear = "1";
  book.ScoreRules.T21广告延时扣分 = 1.0;
  // Every company has placed its advertising except U5, whose 0 shows as a blue N while a placed
  // flag shows a red √.
  setFlag("广告标志", "1");
  setFlag("广告标志", "0", "U5");
  setFlag("财务标志", "1", "U1");
  setFlag("财务标志", "1", "U2");
  // The 强行平账收费 expense makes U2's report cell read √√ instead of √.
  addExpense("U2", 1, "其他", 10, "强行平账收费");
  // U3's two report penalties, 2 and 5, add up to the 7 in its 报表扣分 cell.
  addPenalty("U3", "1", "报表超时", 2);
  addPenalty("U3", "1", "报表错误", 5);
  addPenalty("U5", "1", "广告超时", 3);
  db().execute("update 公司信息 set 当前时间 = '4', 当前业务 = '财务报表'");
  // Only U1 and U4 get a status, and U1's row shows it as √ under 在线状态.
  db().execute("update 公司信息 set 状态 = '2026-12-12 10:00:00' where 公司名称 in ('U1', 'U4')");
  db().execute("update 系统参数 set 业务停止点 = '财务报表'");

  Form7 window(ctx, book);
  EXPECT_TRUE(window.RadioButton2->isChecked());
  // One header row plus one row for each of the six companies.
  EXPECT_EQ(window.Grid1->Rows(), 7);
  const auto line = [&](int r) {
    QStringList cells;
    for (int c = 0; c < 7; ++c) cells << window.Grid1->TextMatrix(r, c);
    return cells;
  };
  EXPECT_EQ(line(0), (QStringList{"公司名称", "广告投放", "报表上报", "目前业务", "广告扣分", "报表扣分", "在线状态"}));
  // The 目前业务 cell joins ctx.CurrentYear "1", the stored 当前时间 '4' as the quarter and the stored
  // 当前业务.
  EXPECT_EQ(line(1), (QStringList{"U1", "√", "√", "第1年4季度  财务报表", "", "", "√"}));
  EXPECT_EQ(line(2).mid(1, 2), (QStringList{"√", "√√"}));
  EXPECT_EQ(line(3).mid(4, 2), (QStringList{"", "7"}));
  EXPECT_EQ(line(5).mid(1, 1), QStringList{"N"});
  EXPECT_EQ(window.Grid1->CellForeColor(5, 1), QColor(0, 0, 255));
  EXPECT_EQ(window.Grid1->CellForeColor(1, 1), QColor(255, 0, 0));

  // The stop point and a manual penalty.
  window.RadioButton1->click();
  EXPECT_EQ(value("select 业务停止点 from 系统参数"), "广告业务");
  // Selects U4's row. An amount typed before an item is chosen is refused with a message, and
  // choosing an item clears the amount.
  window.Grid1_Click(4);
  window.Text1->setText("2");
  window.Text1_Change();
  EXPECT_EQ(messages.last(), "请选择具体的扣分项目");
  window.Combo1->setCurrentIndex(0);
  window.Combo1_Click();
  EXPECT_EQ(window.Text1->text(), "");
  window.Text1->setText("3");
  window.Text1_Change();
  EXPECT_EQ(window.Label16->text(), "3");
  // The booked 3 appears in row 4 under 广告扣分, so item 0 of the combo counts toward the advertising
  // penalty.
  window.VistaButton2_Click();
  EXPECT_EQ(messages.last(), "分数已经扣除");
  EXPECT_EQ(window.Grid1->TextMatrix(4, 4), "3");
  window.SSTab1->setCurrentIndex(0);
  window.show();
  SavePicture(window, "Form7");
  window.SSTab1->setCurrentIndex(1);
  SavePicture(window, "Form7-penalties");

  // In the automatic mode no penalty is booked by hand.
  ctx.PenaltyMode = "自动";
  // In the automatic mode the manual penalty frame is hidden and Label3 is shown instead.
  Form7 automatic(ctx, book);
  EXPECT_TRUE(automatic.Frame1->isHidden());
  EXPECT_FALSE(automatic.Label3->isHidden());
  automatic.SSTab1->setCurrentIndex(1);
  automatic.show();
  SavePicture(automatic, "Form7-automatic");
}

// The monitor opened while the game's server is away says so in one box (its load reads the grid
// and the stop point), opens empty, and its timer fills it and shows the stop point once the server
// answers.
TEST_P(ControlWindowsTest, MonitorOpenedWhileTheServerIsAwaySaysItOnceAndFillsItselfAfter) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server can go away";
  db().execute("update 系统参数 set 业务停止点 = '财务报表'");
  setFlag("广告标志", "1", "U2");
  // With no pause between reopen attempts, each timer tick after the outage reaches the server at
  // once.
  ctx.db().setReopenPause(std::chrono::milliseconds(0));  // each read tries the server again
  std::unique_ptr<Form7> window;
  {
    // The outage ends with this scope, so the ticks below the closing brace run with the server
    // back.
    testsupport::ServerOutage outage(game().settings());
    window = std::make_unique<Form7>(ctx, book);
    EXPECT_EQ(messages.texts(), QStringList{common::kServerUnreachable});
    // The grid keeps its seven rows but no company names. The stop point could not be read either,
    // so RadioButton1 stays checked until a tick reads it.
    EXPECT_EQ(window->Grid1->Rows(), 7);
    EXPECT_EQ(window->Grid1->TextMatrix(1, 0), "");
    EXPECT_TRUE(window->RadioButton1->isChecked());
    window->show();
    SavePicture(*window, "Form7-server-away");
    // Its ticks while the server is still away say nothing more.
    QMetaObject::invokeMethod(window->Timer1, "timeout");
    EXPECT_EQ(messages.texts().size(), 1);
  }
  QMetaObject::invokeMethod(window->Timer1, "timeout");
  EXPECT_EQ(window->Grid1->TextMatrix(1, 0), "U1");
  EXPECT_EQ(window->Grid1->TextMatrix(2, 1), "√");
  EXPECT_TRUE(window->RadioButton2->isChecked()) << "the stop point the opening could not read";
  // Still only the one box from the opening: neither the failing tick nor the recovering one added
  // a message.
  EXPECT_EQ(messages.texts().size(), 1);
  SavePicture(*window, "Form7-server-back");
}

TEST_P(ControlWindowsTest, FeedbackWindow) {
  ucHelp panel(ctx);
  panel.s软件版本 = "Meridex教师端";
  QStringList opened;
  panel.showModal = [&](QDialog* w) { opened << w->objectName(); };
  panel.Image2_MouseUp();
  EXPECT_EQ(opened, QStringList{"frmQuestion"});
  panel.show();
  SavePicture(panel, "ucHelp");

  frmQuestion window(ctx);
  // Nine characters are refused. The ten characters used next pass the length check and go on to
  // the settings check.
  window.Text1->setPlainText("九个字的反馈建议内");
  window.Command1_Click();
  EXPECT_EQ(messages.last(), "请输入超过10个字的反馈建议内容");
  window.Text1->setPlainText("十个字的反馈建议内容");
  window.Command1_Click();  // no feedback database in the settings
  EXPECT_EQ(messages.last(), "没有设置反馈建议的服务器，未提交反馈建议");
  common::WriteIni(ctx, "Feedback", "Host", "127.0.0.1");
  // With the host and port set but nothing listening, sending fails with the network message, and
  // the typed text stays in place for another attempt.
  common::WriteIni(ctx, "Feedback", "Port", "1");  // nothing listens there
  window.Command1_Click();
  EXPECT_EQ(messages.last(), "请检查网络，未提交反馈建议");
  EXPECT_EQ(window.Text1->toPlainText(), "十个字的反馈建议内容");
  window.show();
  SavePicture(window, "frmQuestion");
}

TEST_P(ControlWindowsTest, BackupWindow) {
  Back window(ctx);
  // Form_Load gets a fixed time, which becomes 1203-0905 in the proposed name; 6组 reflects the six
  // companies.
  window.Form_Load(QDateTime(QDate(2026, 12, 3), QTime(9, 5)));
  // The name has the extension of the automatic backups; a description stays apart from the rest.
  const QString name = "_zi备份_" + ctx.ProgramVersion + " 1203-0905 6组.bak";
  // With no description, the proposed file name drops its leading underscore.
  EXPECT_EQ(window.Text2->toPlainText(), QDir(ctx.BackupFolder).filePath(name.mid(1)));
  // The description goes in front of the name and cannot lead out of the folder.
  window.Text1->setText("期末/../x");
  // The slashes of the description are removed, so 期末/../x becomes 期末..x and the file stays in the
  // backup folder.
  EXPECT_EQ(window.Text2->toPlainText(), QDir(ctx.BackupFolder).filePath("期末..x" + name));
  window.Text1->setText("期末");
  window.show();
  SavePicture(window, "Back");
  window.Command1_Click();
  EXPECT_EQ(messages.last(), "本次数据备份成功！");
  // CheckBackupFile returns an empty string for the file just written, checked against this
  // program version.
  EXPECT_EQ(common::CheckBackupFile(QDir(ctx.BackupFolder).filePath("期末" + name), ctx.ProgramVersion), "");

  // Saved locally: the instructor's own folder, whose path cannot be changed.
  QTemporaryDir home;
  // localFolder is redirected to a temporary folder, so the local option writes nowhere real.
  window.localFolder = home.path();
  window.Check1->setChecked(true);
  window.Check1_Click();
  EXPECT_EQ(window.Text2->toPlainText(), QDir(home.path()).filePath("期末" + name));
  window.Label4_Click();
  EXPECT_EQ(messages.last(), "当选择文件保存到本地时，备份路径不可以更改");

  // A path chosen with 更改路径 lasts until the next edit; a folder that does not exist fails.
  window.Check1->setChecked(false);
  window.Check1_Click();
  const QString missing = QDir(home.path()).filePath("missing/x.bak");
  // The chooser is replaced to return a path in a folder that does not exist. The backup then
  // fails with a message and creates no file.
  window.chooseSavePath = [&](QWidget*, const QString&) { return std::optional<QString>(missing); };
  window.Label4_Click();
  EXPECT_EQ(window.Text2->toPlainText(), missing);
  window.Command1_Click();
  EXPECT_TRUE(messages.last().startsWith("数据备分成功失败！")) << messages.last().toStdString();
  EXPECT_FALSE(QFileInfo::exists(missing));
  // Editing the description rebuilds the path in the backup folder and discards the chosen one.
  window.Text1->setText("期末2");
  EXPECT_EQ(window.Text2->toPlainText(), QDir(ctx.BackupFolder).filePath("期末2" + name));
}

TEST_P(ControlWindowsTest, CorrectionsWindow) {
  // U2 starts disqualified, shown as 是 in column 7.
  db().execute("update 记录取消比赛资格 set 比赛资格 = '1' where 公司 = 'U2'");
  Form19 window(ctx, book);
  ASSERT_EQ(window.Grid1->Rows(), 7);
  EXPECT_EQ(window.Grid1->TextMatrix(1, 0), "U1");
  EXPECT_EQ(window.Grid1->TextMatrix(2, 7), "是");
  // Double-click toggles the marks only; they are never typed.
  const auto doubleClick = [&](int r, int c) {
    window.Grid1->setCurrentCell(r, c);
    window.Grid1_DblClick();
  };
  doubleClick(2, 7);
  EXPECT_EQ(window.Grid1->TextMatrix(2, 7), "");
  doubleClick(3, 6);
  EXPECT_EQ(window.Grid1->TextMatrix(3, 6), "是");
  const QString capital = window.Grid1->TextMatrix(3, 3);
  // Double-clicking the capital column changes nothing; only the mark columns 6 and 7 toggle.
  doubleClick(3, 3);
  EXPECT_EQ(window.Grid1->TextMatrix(3, 3), capital);
  EXPECT_FALSE(window.Grid1->CellEditable(3, 6));
  EXPECT_TRUE(window.Grid1->CellEditable(3, 4));
  const double cash = value("select 现金 from 记录现金 where 公司 = 'U1'").toDouble();
  window.Grid1->setTextMatrix(1, 4, "10");
  window.Grid1->setTextMatrix(1, 5, "geheim");
  window.show();
  SavePicture(window, "Form19");
  // Saving adds the typed 10 to U1's cash, lifts U2's disqualification and books U3 in 记录破产, the
  // mark toggled in column 6.
  window.Command3_Click();
  EXPECT_EQ(messages.last(), "设置成功");
  EXPECT_EQ(value("select 现金 from 记录现金 where 公司 = 'U1'").toDouble(), cash + 10);
  EXPECT_EQ(count("记录取消比赛资格", "比赛资格 = '1'"), 0);
  EXPECT_EQ(count("记录破产", "公司 = 'U3'"), 1);
  // Refilled: the typed amounts are gone, so a second 确定 repeats nothing.
  EXPECT_EQ(window.Grid1->TextMatrix(1, 4), "");
  window.Command3_Click();
  EXPECT_EQ(value("select 现金 from 记录现金 where 公司 = 'U1'").toDouble(), cash + 10);
}

TEST_P(ControlWindowsTest, HostingWindow) {
  {
    // The inner scope destroys the window before reopening, so the reopened window's state can
    // only come from what was saved.
    frmSetYW window(ctx);
    EXPECT_TRUE(window.Check3->isChecked());
    EXPECT_FALSE(window.Check1->isChecked());
    EXPECT_TRUE(window.Grid2->isHidden());
    window.Command5_Click();
    EXPECT_EQ(messages.last(), "请设置系统时间，或设置格式不正确！");
    window.Check1->setChecked(true);
    window.Check1_Click();  // the server's time, the defaults, the timetable
    EXPECT_FALSE(window.Text1->text().isEmpty());
    // Turning on Check1 fills the start time and the default timetable; row 2 holds 55 minutes.
    EXPECT_EQ(window.Grid2->TextMatrix(2, 2), "55");
    window.Check3->setChecked(false);
    window.Check3_Click();
    EXPECT_EQ(window.Grid2->Rows(), 8);
    EXPECT_EQ(window.Grid2->TextMatrix(1, 2), "");
    window.Text1->setText("2024-03-01 08:00:00");
    window.Command5_Click();
    // The built schedule has a header plus 34 × 3 rows. Its first step falls at 08:10, ten minutes
    // after the 08:00 start.
    EXPECT_EQ(window.Grid1->Rows(), 34 * 3 + 1);
    EXPECT_EQ(window.Grid1->TextMatrix(1, 3), "2024-03-01 08:10:00");
    EXPECT_TRUE(window.Grid1->isRowHidden(3));  // a step not scheduled
    window.show();
    SavePicture(window, "frmSetYW");
    window.SSTab1->setCurrentIndex(1);
    SavePicture(window, "frmSetYW-timetable");
    window.Command1_Click();
    EXPECT_EQ(messages.last(), "托管设置成功！");
  }
  // Saving writes 21 rows into 业务控制.
  EXPECT_EQ(count("业务控制"), 21);
  frmSetYW reopened(ctx);
  EXPECT_TRUE(reopened.Check1->isChecked());
  EXPECT_FALSE(reopened.Check3->isChecked());
  EXPECT_EQ(reopened.Text1->text(), "2024-03-01 08:00:00");
  EXPECT_EQ(reopened.Grid1->TextMatrix(1, 3), "2024-03-01 08:10:00");
}

TEST_P(ControlWindowsTest, ComputerRunCompanies) {
  BotCompaniesWindow window(ctx, book);
  ASSERT_EQ(window.Grid1->Rows(), 7);
  EXPECT_EQ(window.Grid1->TextMatrix(2, 0), "U2");
  window.Grid1_DblClick(2);
  window.Grid1_DblClick(4);
  // A second double-click on row 4 turns it back off, so U2 is the only computer-run company. The
  // other five are stored with 标志 0.
  window.Grid1_DblClick(4);
  window.show();
  SavePicture(window, "人机设置");
  window.Command1_Click();
  EXPECT_EQ(messages.last(), "数据保存成功！");
  EXPECT_EQ(rows("select 公司 from 人机标志 where 标志 = '1'"), (common::TextRows{{"U2"}}));
  EXPECT_EQ(count("人机标志", "标志 = '0'"), 5);
}

// A timer tick that fails shows one message with its timer stopped, and the timer goes on after.
class StoppedTimerMessages : public platform::ScriptedMessages {
 public:
  // Notes whether the timer was running at the moment a message is shown, then records the message
  // as usual.
  explicit StoppedTimerMessages(QTimer& timer) : timer_(timer) {}
  // Starts true, so the check that follows also fails if no message is ever shown.
  bool activeWhileShown = true;

 protected:
  void showMessage(const QString& text, platform::Icon icon, const QString& caption) override {
    activeWhileShown = timer_.isActive();
    ScriptedMessages::showMessage(text, icon, caption);
  }

 private:
  QTimer& timer_;
};

TEST(TimerTick, AFailingTickShowsItsMessageWithTheTimerStopped) {
  QTimer timer;
  timer.start(1000);
  StoppedTimerMessages messages(timer);
  common::ProgramContext ctx;
  ctx.messages = &messages;
  // A DbError from the tick body is shown once with the timer stopped, and the timer runs again
  // afterwards. The clean tick that follows adds no message.
  TimerTick(ctx, &timer, [] { throw common::DbError("连接中断"); });
  EXPECT_EQ(messages.texts(), QStringList{"连接中断"});
  EXPECT_FALSE(messages.activeWhileShown);
  EXPECT_TRUE(timer.isActive());
  TimerTick(ctx, &timer, [] {});
  EXPECT_EQ(messages.texts().size(), 1);
}

// A server that cannot be reached shows no box at all (the message panel says it once): the timer
// goes on, and one of its ticks finds the server back.
TEST(TimerTick, AServerAwayShowsNoBox) {
  QTimer timer;
  timer.start(1000);
  StoppedTimerMessages messages(timer);
  common::ProgramContext ctx;
  ctx.messages = &messages;
  // A LostConnection shows no box on any of three ticks, and the timer is never left stopped.
  for (int i = 0; i < 3; ++i) TimerTick(ctx, &timer, [] { throw common::LostConnection(); });
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
  EXPECT_TRUE(timer.isActive());
}

TEST(Feedback, OneRowIntoTheFeedbackDatabase) {
  if (!testsupport::PostgresAvailable()) GTEST_SKIP() << "no PostgreSQL server named (MERIDEX_TEST_PG)";
  testsupport::GameDb remote(common::Backend::Postgres);
  // Creates the table the sender writes into on the remote database.
  remote.db().execute("create table 反馈建议(软件版本 text, 版本号 text, 提交学校 text, 提交日期 text, 提交内容 text)");
  // Leading spaces and a single quote must arrive unchanged, so the stored content is compared
  // verbatim.
  const QString text = "  ' 十个字以上的建议，带引号";
  EXPECT_EQ(instructor::SendFeedback(remote.settings(), {"Meridex教师端", "V6.71", "一中", text}),
            instructor::FeedbackResult::Sent);
  const common::TextRows rows =
      remote.db().query("select 软件版本, 版本号, 提交学校, 提交内容, 提交日期 from 反馈建议");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].mid(0, 4), (QStringList{"Meridex教师端", "V6.71", "一中", text}));
  // The submit date comes from the sender, so only its presence is checked.
  EXPECT_FALSE(rows[0].value(4).isEmpty());
}

}  // namespace
