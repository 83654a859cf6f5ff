// The real programs on one game: coachdesk and six teamdesks started as processes on a virtual X
// display, driven by real keys and clicks: coachdesk in its folder, the six teamdesks from one folder
// with one settings file, each started for its seat ("--seat N") as on a machine a class shares. The
// instructor logs in for the first time (choosing a password), resets the game for six companies
// in the initialisation window, and the teams log in (each choosing its password). The game
// database then holds what they did, every program keeps running and answering, a team whose
// company another login takes over goes back to its login, and none met a locked database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

#include "apps/coachdesk/Login.h"
#include "common/Database.h"
#include "common/Numbers.h"
#include "instructor/control/PresenceSweep.h"
#include "platform/ui/Twips.h"
#include "tests/scenarios/RealPrograms.h"
#include "tests/support/GameDb.h"
#include "tests/support/ServerOutage.h"

namespace {

using testsupport::VirtualDisplay;
using namespace testsupport::programs;

constexpr int kCompanies = 6;

const QString kInitialisation = QStringLiteral("^系统初始化$");

// The controls clicked, at the centres of their places on their windows.
const QPoint kInitialisationIcon = platform::TwipsRect(5865, 1830, 960, 960).center();  // Form1.Image1(0)
// sysini0_主界面.Command1 (确定) on its venue page, which lies at (1650, 150).
const QPoint kResetButton = platform::TwipsRect(1650 + 6900, 150 + 5400, 1200, 420).center();

class ProgramsOnOneGame : public ::testing::TestWithParam<common::Backend> {};

TEST_P(ProgramsOnOneGame, TheInstructorResetsTheTeamsLogInAndAllKeepRunning) {
  if (GetParam() == common::Backend::Postgres && !testsupport::PostgresAvailable())
    GTEST_SKIP() << "no PostgreSQL server named (MERIDEX_TEST_PG)";
  if (const QString missing = testsupport::VirtualDisplayMissing(); !missing.isEmpty())
    GTEST_SKIP() << "the programs need a virtual X display; not installed: " << missing.toStdString();
  VirtualDisplay x;
  ASSERT_TRUE(x.start()) << x.why().toStdString();
  const QString backend = GetParam() == common::Backend::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
  const auto grab = [&](const QString& moment) { Grab(x, QStringLiteral("programs-%1-%2").arg(backend, moment)); };

  Game game(GetParam());
  std::unique_ptr<common::Database> db = game.connect();

  // The instructor: the program with what travels beside it (the standard game database and the
  // order file for six companies), a person at the screen.
  Program coach(InstallInstructor(game.settings, x), QStringLiteral("coachdesk"));
  const QString orderFile = QStringLiteral("9年_%1组_市场订单.csv").arg(kCompanies);
  QDir().mkpath(coach.folder->dir.filePath(QStringLiteral("orders")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(MERIDEX_DATA_DIR "/orders/") + orderFile,
                          coach.folder->dir.filePath(QStringLiteral("orders/") + orderFile)));
  const QString main = StartInstructor(x, coach);
  ASSERT_FALSE(main.isEmpty()) << "the instructor's main window did not show; coachdesk said: "
                               << coach.output().toStdString() << "; " << x.state().toStdString();
  grab(QStringLiteral("1-instructor"));
  EXPECT_NE(db->scalar(QStringLiteral("select 密码 from 公司信息 where 公司 = 'S1'")), QString())
      << "the first login keeps no password";

  // The reset for six companies (the venue page shows the standard game's settings), its two
  // questions and its result answered, then the initialisation window closed.
  ASSERT_EQ(db->scalar(QStringLiteral("select 企业数量 from 规则库_重要参数")), QString::number(kCompanies));
  x.focus(main);
  x.click(main, kInitialisationIcon);
  const QString initialisation = x.waitForWindow(coach.pid(), kInitialisation, 20000);
  ASSERT_FALSE(initialisation.isEmpty()) << coach.output().toStdString();
  grab(QStringLiteral("2-initialisation"));
  x.click(initialisation, kResetButton);
  EXPECT_GE(AnswerMessages(x, coach.pid(), 3, 2000, 60000), 3) << coach.output().toStdString();
  x.focus(initialisation);
  x.key(QStringLiteral("Escape"));
  if (!x.waitGone(coach.pid(), kInitialisation, initialisation, 10000)) {
    grab(QStringLiteral("2-initialisation-left-open"));
    ADD_FAILURE() << "the initialisation window did not close";
  }
  EXPECT_EQ(db->query(QStringLiteral("select 公司 from 公司信息 where 公司 <> 'S1'")).size(), kCompanies);
  EXPECT_GT(common::LeadingNumber(db->scalar(QStringLiteral("select count(*) from 市场订单"))), 0)
      << "the order file was not imported";

  // The teams: six programs of one folder, one settings file and one account, each started for its
  // seat ("teamdesk --seat N"), started together, then logged in one after the other.
  const auto teamFolder = InstallTeam(game.settings, x);
  std::vector<std::unique_ptr<Program>> teams;
  for (int n = 1; n <= kCompanies; ++n) {
    teams.push_back(std::make_unique<Program>(teamFolder, QStringLiteral("seat%1").arg(n),
                                              QStringList{QStringLiteral("--seat"), QString::number(n)}));
    teams.back()->start();
    ASSERT_TRUE(teams.back()->run.process.waitForStarted(10000));
  }
  // A window that shows takes the keyboard: every login window is up before anyone types.
  for (const auto& team : teams)
    ASSERT_FALSE(x.waitForWindow(team->pid(), kTeamLogin, 30000).isEmpty())
        << "a team's login window did not show; teamdesk said: " << team->output().toStdString() << "; "
        << x.state().toStdString();
  for (int n = 1; n <= kCompanies; ++n) {
    const QString company = QStringLiteral("U%1").arg(n);
    Program& team = *teams[n - 1];
    const auto promptShown = [&] { grab(QStringLiteral("3-team-first-password")); };
    EXPECT_FALSE(LogTeamIn(x, team.pid(), company, n == 1 ? promptShown : std::function<void()>()).isEmpty())
        << company.toStdString() << "'s office did not show; teamdesk said: " << team.output().toStdString();
  }
  grab(QStringLiteral("4-teams"));

  // The database: every team present and its login recorded, with balanced books.
  const QString stamps = QStringLiteral("select 公司, 状态 from 公司信息 where 公司 <> 'S1'");
  QHash<QString, QString> firstStamps;
  for (const common::TextRow& row : db->query(stamps)) {
    EXPECT_NE(row.value(1), QString()) << row.value(0).toStdString() << " has no presence stamp";
    firstStamps[row.value(0)] = row.value(1);
  }
  for (int n = 1; n <= kCompanies; ++n) {
    const QString company = QStringLiteral("U%1").arg(n);
    EXPECT_EQ(db->query(QStringLiteral("select 当前窗体, 摘要, 报表是否平 from 记录操作 where 公司 = ?"), {company}),
              (common::TextRows{{QStringLiteral("登录"), company + QStringLiteral("登录成功"), QStringLiteral("平")}}));
  }

  // Every program alive: the teams' stamps keep moving, and the instructor's program answers a
  // second start by coming to the front.
  EXPECT_TRUE(testsupport::WaitUntil(
      [&] {
        for (const common::TextRow& row : db->query(stamps))
          if (row.value(1) == firstStamps.value(row.value(0))) return false;
        return true;
      },
      15000))
      << "a team's presence stamp stands still";
  testsupport::Started second;
  coach.folder->prepare(second);
  QProcessEnvironment unattended = coach.folder->env;
  unattended.insert(QStringLiteral("MERIDEX_UNATTENDED"), QStringLiteral("1"));
  second.process.setProcessEnvironment(unattended);
  second.process.start(coach.folder->program, {});
  ASSERT_TRUE(second.process.waitForFinished(20000)) << "a second coachdesk did not end";
  EXPECT_EQ(QString::fromUtf8(second.process.readAllStandardOutput()).trimmed(),
            QStringLiteral("[Meridex系统] ") + coach::kAlreadyRunning);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return coach.log("stderr").contains("brought to the front"); }, 10000));
  EXPECT_TRUE(coach.running());
  for (const auto& team : teams) EXPECT_TRUE(team->running());
  EXPECT_FALSE(x.window(coach.pid(), kCoachMain).isEmpty());

  // The game's server restarts, and later is away for a while: no program shows a box meanwhile (the
  // teams' offices note in their logs that they could not reach it), and once it answers again every
  // team's stamp moves on.
  if (GetParam() == common::Backend::Postgres) {
    const auto stampsMoveOn = [&] {
      QHash<QString, QString> before;
      for (const common::TextRow& row : db->query(stamps)) before[row.value(0)] = row.value(1);
      return testsupport::WaitUntil(
          [&] {
            for (const common::TextRow& row : db->query(stamps))
              if (row.value(1) == before.value(row.value(0))) return false;
            return true;
          },
          30000);
    };
    const auto noBoxes = [&] {
      EXPECT_TRUE(x.window(coach.pid(), kMessage).isEmpty()) << "coachdesk shows a box";
      for (const auto& team : teams)
        EXPECT_TRUE(x.window(team->pid(), kMessage).isEmpty()) << team->tag.toStdString() << " shows a box";
    };
    testsupport::DropConnections(game.settings);
    EXPECT_TRUE(stampsMoveOn()) << "a team did not go on after the server restarted";
    noBoxes();
    {
      testsupport::ServerOutage outage(game.settings);
      const auto allNoted = [&] {
        for (const auto& team : teams)
          if (!team->log("stderr").contains(QStringLiteral("could not reach the game database"))) return false;
        return true;
      };
      EXPECT_TRUE(testsupport::WaitUntil(allNoted, 30000)) << "a team's office did not notice the server away";
      grab(QStringLiteral("5-server-away"));
      noBoxes();
    }
    EXPECT_TRUE(stampsMoveOn()) << "a team did not go on after the server came back";
    noBoxes();
    EXPECT_TRUE(coach.running());
    for (const auto& team : teams) EXPECT_TRUE(team->running());
  }

  // Another login takes U1 over (its stamp written here, an hour ahead so that the instructor's
  // sweep leaves it): U1's program says so, and once told it shows its login again and keeps running.
  const QString takenOver =
      instructor::DatabaseNow(*db).addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + " other";
  db->execute(QStringLiteral("update 公司信息 set 状态 = ? where 公司 = 'U1'"), {takenOver});
  Program& u1 = *teams.front();
  const QString told = x.waitForWindow(u1.pid(), kMessage, 20000);
  EXPECT_FALSE(told.isEmpty()) << "U1's program did not say it lost its company; teamdesk said: "
                               << u1.output().toStdString();
  if (!told.isEmpty()) {
    grab(QStringLiteral("6-team-taken-over"));
    x.focus(told);
    x.key(QStringLiteral("Return"));
    EXPECT_FALSE(x.waitForWindow(u1.pid(), kTeamLogin, 20000).isEmpty()) << u1.output().toStdString();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return x.window(u1.pid(), kOffice).isEmpty(); }, 10000));
  }
  EXPECT_TRUE(u1.running());
  EXPECT_EQ(db->scalar(QStringLiteral("select 状态 from 公司信息 where 公司 = 'U1'")), takenOver);

  coach.end();
  for (auto& team : teams) team->end();
  EXPECT_FALSE(coach.output().contains(QStringLiteral("database is locked"), Qt::CaseInsensitive))
      << coach.output().toStdString();
  for (const auto& team : teams)
    EXPECT_FALSE(team->output().contains(QStringLiteral("database is locked"), Qt::CaseInsensitive))
        << team->output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, ProgramsOnOneGame, ::testing::ValuesIn(testsupport::Backends()),
                         testsupport::BackendName);

}  // namespace
