// Start-up of coachdesk: the operating-system warning, the standard backup, the login window on
// screen, and two starts of the real program.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

#include "apps/coachdesk/CoachDesk.h"
#include "apps/coachdesk/InterimMainWindow.h"
#include "apps/coachdesk/Login.h"
#include "apps/coachdesk/T1login.h"
#include "common/Backup.h"
#include "common/Folders.h"
#include "common/Version.h"
#include "platform/ui/FileChooser.h"
#include "platform/OsProductName.h"
#include "platform/SingleInstance.h"
#include "tests/support/GameDb.h"
#include "tests/support/RecordingDesk.h"

namespace {

TEST(Startup, OsWarningUnlessAServerEdition) {
  struct Case {
    QString product;
    QString warning;
  };
  const Case cases[] = {
      {"Windows Server 2019 Standard", ""},
      {"Ubuntu Server 22.04 LTS", ""},
      {"Windows 10 Pro", "当操作系统是【Windows 10 Pro】，学生端会有连接数量限制。"},
      {"Debian GNU/Linux 12 (bookworm)", "当操作系统是【Debian GNU/Linux 12 (bookworm)】，学生端会有连接数量限制。"},
      {"Error", "当操作系统是【Error】，学生端会有连接数量限制。"},
      {"server edition", "当操作系统是【server edition】，学生端会有连接数量限制。"},  // case counts
  };
  for (const Case& c : cases) EXPECT_EQ(coach::OsWarning(c.product), c.warning) << c.product.toStdString();
  // Linux limits no connections: no warning on this machine.
  EXPECT_EQ(coach::OsWarning(platform::OsProductName()), "");
}

TEST(Startup, TheBackupFolderOffersTheStandardGame) {
  QTemporaryDir dir;
  common::ProgramContext ctx;
  ctx.ProgramFolder = dir.filePath("program");
  ctx.BackupFolder = dir.filePath("zi数据备份") + QLatin1Char('/');
  QDir().mkpath(ctx.ProgramFolder);
  QDir().mkpath(ctx.BackupFolder);
  ASSERT_TRUE(QFile::copy(testsupport::StandardGameDbPath(), common::StandardGameDatabase(ctx)));
  coach::OfferStandardBackup(ctx);
  const QString offered = ctx.BackupFolder + coach::kStandardBackupName;
  EXPECT_EQ(common::CheckBackupFile(offered, common::kProgramVersion), "");
  // A copy that is already there stays as it is.
  const QDateTime stamp = QFileInfo(offered).lastModified();
  coach::OfferStandardBackup(ctx);
  EXPECT_EQ(QFileInfo(offered).lastModified(), stamp);
  EXPECT_FALSE(QFile::exists(offered + ".partial"));
}

TEST(Startup, LoginWindowOnScreen) {
  QTemporaryDir dir;
  platform::ScriptedMessages messages;
  platform::ScriptedFileChooser files;
  common::ProgramContext ctx;
  ctx.messages = &messages;
  ctx.ProgramFolder = dir.path();
  common::WriteIni(ctx, "DB", "IP", ".");
  coach::T1login window(ctx, files);
  ASSERT_TRUE(window.Form_Load());
  window.show();
  EXPECT_EQ(window.windowTitle(), "教师端");
  EXPECT_EQ(window.size(), QSize(462, 305));  // 6930 × 4575 twips
  EXPECT_EQ(window.findChild<QWidget*>("Command3")->geometry(), QRect(166, 134, 80, 22));
  EXPECT_EQ(window.findChild<QWidget*>("VistaButton2")->geometry(), QRect(362, 265, 75, 25));
  EXPECT_EQ(window.findChild<QLabel*>("LabelVersion")->text(), "V6.71");

  const QImage image = window.grab().toImage();
  const QString path = QDir(testsupport::ArtifactFolder()).filePath("T1login.png");
  ASSERT_TRUE(image.save(path));
  // The Chinese captions are drawn: the area of "数据选择" holds dark pixels.
  const QRect caption = window.findChild<QLabel*>("Label1")->geometry();
  int dark = 0;
  for (int y = caption.top(); y <= caption.bottom(); ++y)
    for (int x = caption.left(); x <= caption.right(); ++x) dark += qGray(image.pixel(x, y)) < 100;
  EXPECT_GT(dark, 20) << path.toStdString();
}

TEST(Startup, InterimMainWindowOpensItsWindowsThroughTheDesk) {
  common::ProgramContext ctx;
  testsupport::RecordingDesk desk;
  coach::InterimMainWindow empty(ctx, desk);  // a game without companies: no company to show
  EXPECT_EQ(empty.windowTitle(), coach::kMainWindowTitle);
  EXPECT_FALSE(empty.findChild<QWidget*>("CommandAuto")->isEnabled());
  EXPECT_FALSE(empty.findChild<QWidget*>("CommandFirst")->isEnabled());

  ctx.CompanyCount = 2;
  common::BuildCompanyIds(ctx);
  coach::InterimMainWindow window(ctx, desk);
  EXPECT_TRUE(window.findChild<QWidget*>("CommandAuto")->isEnabled());
  window.CommandAuto_Click();
  window.CommandFirst_Click();
  window.CommandInit_Click();
  EXPECT_EQ(desk.opened, (QStringList{"ReportAuto:U1", "ReportFirst:U1", "sysini0_主界面"}));
}

TEST(Startup, TheDeskSaysWhichWindowItDoesNotHoldYet) {
  common::ProgramContext ctx;
  platform::ScriptedMessages messages;
  ctx.messages = &messages;
  rules::RuleBook book;
  coach::CoachDesk desk(ctx, book);
  EXPECT_FALSE(desk.open("OrderMake"));
  EXPECT_EQ(messages.texts(), QStringList{coach::MissingWindowMessage("OrderMake")});
}

// A started program that is killed when the test ends, whatever happens.
struct Started {
  QProcess process;
  ~Started() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
    }
  }
};

bool waitUntil(const std::function<bool()>& done, int ms) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
  return true;
}

TEST(Startup, ASecondStartShowsTheMessageAndEndsWhileTheFirstRuns) {
  // The program in a folder of its own, with its settings file, a home and a temporary folder of
  // the test, so that neither the lock nor the data touch anything else.
  QTemporaryDir dir;
  const QString program = dir.filePath("coachdesk");
  ASSERT_TRUE(QFile::copy(QStringLiteral(MERIDEX_COACHDESK), program));
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile config(dir.filePath("config.ini"));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write(("[DB]\nIP=.\n[PATH]\nDATA=" + dir.filePath("data") + "\n").toUtf8());
  config.close();
  QDir().mkpath(dir.filePath("tmp"));
  ASSERT_TRUE(QFile::copy(testsupport::StandardGameDbPath(), dir.filePath("standard-game.db")));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", dir.path());
  env.insert("TMPDIR", dir.filePath("tmp"));
  env.insert("MERIDEX_UNATTENDED", "1");
  const QString socket = QDir(dir.filePath("tmp")).filePath(QFileInfo(platform::SingleInstance::serverPath("meridex-coachdesk")).fileName());

  Started first, second;
  for (Started* s : {&first, &second}) {
    s->process.setProcessEnvironment(env);
    s->process.setWorkingDirectory(dir.path());
  }
  first.process.start(program, {});
  ASSERT_TRUE(first.process.waitForStarted(10000));
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(socket); }, 20000)) << "the first start did not come up";

  second.process.start(program, {});
  ASSERT_TRUE(second.process.waitForStarted(10000));
  ASSERT_TRUE(second.process.waitForFinished(20000)) << "the second start did not end";
  EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.process.exitCode(), 0);
  const QString said = QString::fromUtf8(second.process.readAllStandardOutput());
  EXPECT_EQ(said.trimmed(), "[Meridex系统] 教师端Meridex系统已经启动");

  // The first one is still there, and was asked to come to the front.
  EXPECT_FALSE(first.process.waitForFinished(1000));
  EXPECT_EQ(first.process.state(), QProcess::Running);
  QString firstLog;
  waitUntil([&] {
    first.process.waitForReadyRead(100);
    firstLog += QString::fromUtf8(first.process.readAllStandardError());
    return firstLog.contains("brought to the front");
  }, 10000);
  EXPECT_TRUE(firstLog.contains("brought to the front")) << firstLog.toStdString();
  // Its start-up went through the warning (unless this machine is a server edition) to the login
  // window; the data folder and the backup folder with the standard game are there.
  EXPECT_TRUE(QDir(dir.filePath("data/zi数据备份/csv")).exists());
  EXPECT_TRUE(QFile::exists(dir.filePath("data/zi数据备份/standard-game.db")));
}

}  // namespace
