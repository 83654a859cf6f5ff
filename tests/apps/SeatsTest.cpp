// Several teams on one machine: teamdesk started for seats of its own ("--seat N"), each with its
// lock and its snapshot folder, beside a plain start; a second start of one of them is turned away.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/Folders.h"
#include "platform/SingleInstance.h"
#include "team/shell/Seat.h"
#include "team/shell/TeamLogin.h"
#include "tests/support/Processes.h"

namespace {

TEST(Seats, TheArgumentNamesTheSeatItsLockAndItsBackupFolder) {
  struct Case {
    QStringList arguments;
    QString seat;
    bool refused;
  };
  const Case cases[] = {
      {{"teamdesk"}, "", false},
      {{"teamdesk", "--seat", "2"}, "2", false},
      {{"teamdesk", "--seat=B7"}, "B7", false},
      {{"teamdesk", "--seat"}, "", true},
      {{"teamdesk", "--seat", "../x"}, "", true},
      {{"teamdesk", "--seat="}, "", true},
      {{"teamdesk", "--seat", "12345678901234567"}, "", true},
  };
  for (const Case& c : cases) {
    const team::SeatChoice choice = team::SeatFromArguments(c.arguments);
    EXPECT_EQ(choice.seat, c.seat) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(!choice.error.isEmpty(), c.refused) << c.arguments.join(' ').toStdString();
  }
  EXPECT_EQ(team::SeatFromArguments({"teamdesk", "--seat", "../x"}).error,
            "座位号“../x”无效：只能由1到16个字母或数字组成，例如：teamdesk --seat 2");
  EXPECT_EQ(team::InstanceKey(""), "meridex-teamdesk");  // the plain start's lock, as before
  EXPECT_NE(team::InstanceKey("2"), team::InstanceKey("3"));

  QTemporaryDir dir;
  common::ProgramContext ctx;
  ctx.ProgramFolder = dir.path();
  common::WriteIni(ctx, "PATH", "DATA", dir.filePath("data"));
  common::InitFolders(ctx, "2");
  EXPECT_EQ(ctx.DataFolder, dir.filePath("data"));  // the game is the one of every seat
  EXPECT_EQ(ctx.BackupFolder, dir.filePath("data/zi数据备份/座位2/"));
  EXPECT_TRUE(QDir(ctx.BackupFolder + "csv").exists());
}

using testsupport::Started;
using testsupport::WaitUntil;

// The real program from one folder, one settings file and one account: a plain start and seats 2
// and 3 run side by side; a second plain start and a second start of seat 2 are turned away and
// raise the one they met.
TEST(Seats, SeatsRunSideBySideAndASecondStartOfOneRaisesIt) {
  testsupport::ProgramFolder folder(QStringLiteral(MERIDEX_TEAMDESK), "teamdesk");
  const auto socket = [&](const QString& seat) {
    return folder.inTmp(platform::SingleInstance::serverPath(team::InstanceKey(seat)));
  };
  Started plain, seat2, seat3;
  const std::vector<std::pair<Started*, QStringList>> starts = {
      {&plain, {}}, {&seat2, {"--seat", "2"}}, {&seat3, {"--seat=3"}}};
  for (const auto& [s, arguments] : starts) {
    folder.prepare(*s);
    s->process.start(folder.program, arguments);
    ASSERT_TRUE(s->process.waitForStarted(10000));
  }
  for (const QString& seat : {QString(), QStringLiteral("2"), QStringLiteral("3")})
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(socket(seat)); }, 20000)) << "seat '" << seat.toStdString()
                                                                                 << "' did not come up";

  const auto turnedAway = [&](const QStringList& arguments, Started& running) {
    Started again;
    folder.prepare(again);
    again.process.start(folder.program, arguments);
    ASSERT_TRUE(again.process.waitForFinished(20000)) << "the second start did not end";
    EXPECT_EQ(again.process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(again.process.readAllStandardOutput()).trimmed(),
              QStringLiteral("[Meridex系统] ") + team::kAlreadyRunning);
    QString log;
    EXPECT_TRUE(WaitUntil(
        [&] {
          running.process.waitForReadyRead(100);
          log += QString::fromUtf8(running.process.readAllStandardError());
          return log.contains("brought to the front");
        },
        10000))
        << log.toStdString();
  };
  turnedAway({}, plain);
  turnedAway({"--seat", "2"}, seat2);
  // Seat 3 was asked nothing; all three still run, each with its own snapshot folder.
  EXPECT_FALSE(QString::fromUtf8(seat3.process.readAllStandardError()).contains("brought to the front"));
  for (const auto& [s, arguments] : starts) EXPECT_EQ(s->process.state(), QProcess::Running);
  EXPECT_TRUE(QDir(folder.dir.filePath("data/zi数据备份/csv")).exists());
  EXPECT_TRUE(QDir(folder.dir.filePath("data/zi数据备份/座位2/csv")).exists());
  EXPECT_TRUE(QDir(folder.dir.filePath("data/zi数据备份/座位3/csv")).exists());

  // A seat the program cannot use is said, and nothing starts.
  Started wrong;
  folder.prepare(wrong);
  wrong.process.start(folder.program, {"--seat", "a/b"});
  ASSERT_TRUE(wrong.process.waitForFinished(20000));
  EXPECT_EQ(wrong.process.exitCode(), 2);
  EXPECT_TRUE(QString::fromUtf8(wrong.process.readAllStandardOutput()).contains("座位号“a/b”无效"));
}

}  // namespace
