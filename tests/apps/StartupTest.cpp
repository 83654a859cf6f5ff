// Start-up of coachdesk: the operating-system warning, the standard backup, the login window on
// screen, and two starts of the real program.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "apps/coachdesk/CoachDesk.h"
#include "apps/coachdesk/Login.h"
#include "apps/coachdesk/T1login.h"
#include "apps/teamdesk/TeamDesk.h"
#include "common/Backup.h"
#include "common/Folders.h"
#include "common/Version.h"
#include "platform/OsProductName.h"
#include "platform/SingleInstance.h"
#include "platform/ui/FileChooser.h"
#include "tests/support/GameDb.h"
#include "tests/support/Processes.h"

namespace {

// Among these cases, only names containing "Server", capital S, get no warning. Every other name,
// "Error" included, gets the same warning with the name in brackets.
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

// The standard game is placed where StandardGameDatabase points for this context.
// OfferStandardBackup must then put a copy into the backup folder that passes CheckBackupFile for
// this program version.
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
  // At 15 twips per pixel, 6930 / 15 = 462 and 4575 / 15 = 305.
  EXPECT_EQ(window.size(), QSize(462, 305));  // 6930 × 4575 twips
  EXPECT_EQ(window.findChild<QWidget*>("Command3")->geometry(), QRect(166, 134, 80, 22));
  EXPECT_EQ(window.findChild<QWidget*>("VistaButton2")->geometry(), QRect(362, 265, 75, 25));
  EXPECT_EQ(window.findChild<QLabel*>("LabelVersion")->text(), "V6.71");

  // The picture is saved as an artifact so a failed check can be inspected; its path is printed
  // with the pixel check.
  const QImage image = window.grab().toImage();
  const QString path = QDir(testsupport::ArtifactFolder()).filePath("T1login.png");
  ASSERT_TRUE(image.save(path));
  // The Chinese captions are drawn: the area of "数据选择" holds dark pixels.
  const QRect caption = window.findChild<QLabel*>("Label1")->geometry();
  // Pixels with a gray level under 100 inside Label1's rectangle are counted. More than 20 means
  // glyphs were drawn, not just the background.
  int dark = 0;
  for (int y = caption.top(); y <= caption.bottom(); ++y)
    for (int x = caption.left(); x <= caption.right(); ++x) dark += qGray(image.pixel(x, y)) < 100;
  EXPECT_GT(dark, 20) << path.toStdString();
}

// Both desks share the scripted messages, so the two missing-window texts must arrive in call
// order, one per failed open.
TEST(Startup, TheDeskSaysWhichWindowItDoesNotHoldYet) {
  common::ProgramContext ctx;
  platform::ScriptedMessages messages;
  ctx.messages = &messages;
  rules::RuleBook book;
  coach::CoachDesk desk(ctx, book);
  EXPECT_FALSE(desk.open("NoSuchWindow"));
  // The team program's desk says the same.
  platform::ScriptedFileChooser files;
  teamapp::TeamDesk team(ctx, book, files);
  EXPECT_FALSE(team.open("NoSuchTeamWindow"));
  EXPECT_EQ(messages.texts(), (QStringList{common::MissingWindowMessage("NoSuchWindow"),
                                           common::MissingWindowMessage("NoSuchTeamWindow")}));
}

using testsupport::Started;
using testsupport::WaitUntil;

// The first start's socket appearing in the temporary folder shows that it holds the
// single-instance lock. The second start only begins after that.
TEST(Startup, ASecondStartShowsTheMessageAndEndsWhileTheFirstRuns) {
  testsupport::ProgramFolder folder(QStringLiteral(MERIDEX_COACHDESK), "coachdesk");
  const QTemporaryDir& dir = folder.dir;
  const QString& program = folder.program;
  ASSERT_TRUE(QFile::copy(testsupport::StandardGameDbPath(), dir.filePath("standard-game.db")));
  const QString socket = folder.inTmp(platform::SingleInstance::serverPath("meridex-coachdesk"));

  Started first, second;
  for (Started* s : {&first, &second}) folder.prepare(*s);
  first.process.start(program, {});
  ASSERT_TRUE(first.process.waitForStarted(10000));
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(socket); }, 20000)) << "the first start did not come up";

  second.process.start(program, {});
  ASSERT_TRUE(second.process.waitForStarted(10000));
  // The second start must end by itself, normally and with code 0, printing the already-running
  // text on standard output.
  ASSERT_TRUE(second.process.waitForFinished(20000)) << "the second start did not end";
  EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.process.exitCode(), 0);
  const QString said = QString::fromUtf8(second.process.readAllStandardOutput());
  EXPECT_EQ(said.trimmed(), "[Meridex系统] 教师端Meridex系统已经启动");

  // The first one is still there, and was asked to come to the front.
  EXPECT_FALSE(first.process.waitForFinished(1000));
  EXPECT_EQ(first.process.state(), QProcess::Running);
  QString firstLog;
  // Standard error is read in waitForReadyRead(100) steps and appended, since the notice may
  // arrive in pieces. The result is checked after WaitUntil returns.
  WaitUntil(
      [&] {
        first.process.waitForReadyRead(100);
        firstLog += QString::fromUtf8(first.process.readAllStandardError());
        return firstLog.contains("brought to the front");
      },
      10000);
  EXPECT_TRUE(firstLog.contains("brought to the front")) << firstLog.toStdString();
  // Its start-up went through the warning (unless this machine is a server edition) to the login
  // window; the data folder and the backup folder with the standard game are there.
  EXPECT_TRUE(QDir(dir.filePath("data/zi数据备份/csv")).exists());
  EXPECT_TRUE(QFile::exists(dir.filePath("data/zi数据备份/standard-game.db")));
}

}  // namespace
