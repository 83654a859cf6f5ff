// Two starts of the real teamdesk on one game: the second says that the team program runs already
// and ends; the first stays at its login window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/SingleInstance.h"
#include "team/shell/TeamLogin.h"
#include "tests/support/GameDb.h"
#include "tests/support/Processes.h"

namespace {

TEST(TeamProcess, ASecondStartShowsTheMessageAndEndsWhileTheFirstRuns) {
  testsupport::ProgramFolder folder(QStringLiteral(MERIDEX_TEAMDESK), "teamdesk");
  QDir().mkpath(folder.dir.filePath("data"));
  ASSERT_TRUE(QFile::copy(testsupport::StandardGameDbPath(), folder.dir.filePath("data/新zi.db")));
  const QString socket = folder.inTmp(platform::SingleInstance::serverPath("meridex-teamdesk"));

  testsupport::Started first, second;
  folder.prepare(first);
  folder.prepare(second);
  first.process.start(folder.program, {});
  ASSERT_TRUE(first.process.waitForStarted(10000));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return QFile::exists(socket); }, 20000))
      << "the first start did not come up";

  second.process.start(folder.program, {});
  ASSERT_TRUE(second.process.waitForStarted(10000));
  ASSERT_TRUE(second.process.waitForFinished(20000)) << "the second start did not end";
  EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.process.exitCode(), 0);
  EXPECT_EQ(QString::fromUtf8(second.process.readAllStandardOutput()).trimmed(),
            "[Meridex系统] " + team::kAlreadyRunning);

  // The first one is still there, asked to come to the front, with its snapshot folder made.
  EXPECT_FALSE(first.process.waitForFinished(1000));
  EXPECT_EQ(first.process.state(), QProcess::Running);
  QString firstLog;
  testsupport::WaitUntil(
      [&] {
        first.process.waitForReadyRead(100);
        firstLog += QString::fromUtf8(first.process.readAllStandardError());
        return firstLog.contains("brought to the front");
      },
      10000);
  EXPECT_TRUE(firstLog.contains("brought to the front")) << firstLog.toStdString();
  EXPECT_TRUE(QDir(folder.dir.filePath("data/zi数据备份/csv")).exists());
}

}  // namespace
