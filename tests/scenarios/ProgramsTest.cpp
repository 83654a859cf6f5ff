// The real programs on one game: coachdesk and six teamdesks started as processes on a virtual X
// display, driven by real keys and clicks: coachdesk in its folder, the six teamdesks from one folder
// with one settings file, each started for its seat ("--seat N") as on a machine a class shares. The
// instructor logs in for the first time (choosing a password), resets the game for six companies
// in the initialisation window, and the teams log in (each choosing its password). The game
// database then holds what they did, every program keeps running and answering, a team whose
// company another login takes over goes back to its login, and none met a locked database.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "apps/coachdesk/Login.h"
#include "common/Backup.h"
#include "common/Database.h"
#include "common/DbSettings.h"
#include "common/GameStore.h"
#include "common/Numbers.h"
#include "common/Version.h"
#include "instructor/control/PresenceSweep.h"
#include "platform/ui/Twips.h"
#include "tests/scenarios/VirtualDisplay.h"
#include "tests/support/GameDb.h"
#include "tests/support/Processes.h"
#include "tests/support/ServerOutage.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using testsupport::VirtualDisplay;

constexpr int kCompanies = 6;
// Digits only: a message box takes a typed letter as the key of its button (是(Y), 否(N)).
// The password every program chooses at its first login.
const QString kPassword = QStringLiteral("2468");

// The windows by their titles.
const QString kMessage = QStringLiteral("^Meridex系统$");
const QString kCoachLogin = QStringLiteral("^教师端$");
const QString kCoachMain = QStringLiteral("Meridex（教师端）");
const QString kInitialisation = QStringLiteral("^系统初始化$");
const QString kTeamLogin = QStringLiteral("^学生端$");
const QString kOffice = QStringLiteral("Meridex（学生端）");

// The controls clicked, at the centres of their places on their windows.
const QPoint kCoachPasswordBox = platform::TwipsRect(2490, 3180, 3285, 285).center();   // T1login.Text1
const QPoint kInitialisationIcon = platform::TwipsRect(5865, 1830, 960, 960).center();  // Form1.Image1(0)
// sysini0_主界面.Command1 (确定) on its venue page, which lies at (1650, 150).
const QPoint kResetButton = platform::TwipsRect(1650 + 6900, 150 + 5400, 1200, 420).center();
const QPoint kCompanyCodeBox = platform::TwipsRect(2490, 2505, 2250, 285).center();  // team T1login.txtUser

// A program's folder: a copy of the program with its settings file naming the game, and its data
// folder; the environment of a person's session on the display.
std::shared_ptr<testsupport::ProgramFolder> Install(const QString& built, const QString& name,
                                                    const common::DbSettings& game, const VirtualDisplay& x) {
  auto folder = std::make_shared<testsupport::ProgramFolder>(built, name);
  const QString data = folder->dir.filePath(QStringLiteral("data"));
  QDir().mkpath(data);
  QFile config(folder->dir.filePath(QStringLiteral("config.ini")));
  if (!config.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write config.ini");
  if (game.backend == common::Backend::Sqlite) {
    // The game file is the one the data folder names.
    if (!QFile::link(game.sqliteFile, QDir(data).filePath(QFileInfo(game.sqliteFile).fileName())))
      throw std::runtime_error("cannot link the game file");
    config.write(QStringLiteral("[DB]\nIP=.\n").toUtf8());
  } else {
    config.write(
        QStringLiteral("[DB]\nIP=%1:%2\nPASS=%3\n").arg(game.host).arg(game.port).arg(game.password).toUtf8());
  }
  config.write(QStringLiteral("[PATH]\nDATA=%1\n").arg(data).toUtf8());
  config.close();
  QFile::setPermissions(config.fileName(), QFile::ReadOwner | QFile::WriteOwner);
  x.useIn(folder->env);
  const QString runtime = folder->dir.filePath(QStringLiteral("tmp/runtime"));
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  folder->env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  return folder;
}

// One started program of a folder (several teams' programs share one, each started for its seat),
// its output kept in files of the folder.
struct Program {
  Program(std::shared_ptr<testsupport::ProgramFolder> installed, const QString& tag, const QStringList& arguments = {})
      : folder(std::move(installed)), tag(tag), arguments(arguments) {}

  void start() {
    folder->prepare(run);
    run.process.setStandardOutputFile(folder->dir.filePath(tag + QStringLiteral("-stdout.log")));
    run.process.setStandardErrorFile(folder->dir.filePath(tag + QStringLiteral("-stderr.log")));
    run.process.start(folder->program, arguments);
  }
  qint64 pid() const { return run.process.processId(); }
  bool running() const { return run.process.state() == QProcess::Running; }
  QString log(const char* stream) const {
    QFile f(folder->dir.filePath(tag + QLatin1Char('-') + QString::fromLatin1(stream) + QStringLiteral(".log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QString output() const { return log("stdout") + log("stderr"); }
  void end() {
    if (run.process.state() == QProcess::NotRunning) return;
    run.process.terminate();
    if (!run.process.waitForFinished(5000)) {
      run.process.kill();
      run.process.waitForFinished(5000);
    }
  }

  std::shared_ptr<testsupport::ProgramFolder> folder;
  QString tag;
  QStringList arguments;
  testsupport::Started run;
};

// The game database "新zi" of the run: a copy of the standard game database, on the test server
// or as the file that every program's data folder names; the server's copy goes when the test ends.
struct Game {
  explicit Game(common::Backend backend) {
    if (backend == common::Backend::Sqlite) {
      settings.backend = common::Backend::Sqlite;
      settings.database = QStringLiteral("新zi");
      settings.sqliteFile = dir.filePath(QStringLiteral("新zi.db"));
      if (!QFile::copy(testsupport::StandardGameDbPath(), settings.sqliteFile))
        throw std::runtime_error("cannot copy the standard game database");
      QFile::setPermissions(settings.sqliteFile, QFile::ReadOwner | QFile::WriteOwner);
    } else {
      // The programs know their game by its one name; the test server is the run's own.
      settings = testsupport::PostgresSettings(QStringLiteral("新zi"));
      QString error;
      common::DropGameDatabase(settings, &error);
      if (!common::RestoreGameDatabase(settings, testsupport::StandardGameDbPath(), common::kProgramVersion, &error))
        throw std::runtime_error(("cannot create the game database: " + error).toStdString());
    }
  }
  ~Game() {
    if (settings.backend != common::Backend::Postgres) return;
    QString error;
    common::DropGameDatabase(settings, &error);
  }
  std::unique_ptr<common::Database> connect() const {
    auto db = std::make_unique<common::Database>(settings);
    QString error;
    if (!db->open(&error)) throw std::runtime_error(("cannot open the game database: " + error).toStdString());
    return db;
  }

  QTemporaryDir dir;
  common::DbSettings settings;
};

// Saves the screen as a picture of the test run.
void Grab(const VirtualDisplay& x, const QString& name) {
  QThread::msleep(700);  // the programs paint a little after their windows show
  const QImage screen = x.screen();
  EXPECT_FALSE(screen.isNull()) << "no picture of the screen";
  if (!screen.isNull()) screen.save(QDir(testsupport::ArtifactFolder()).filePath(name + QStringLiteral(".png")));
}

// Answers every message of a program with Enter, as a person who agrees, the password prompts
// included (the password is typed first: a message box ignores it).
// Ends when no message has shown for quietMs after at least `least` were answered.
int AnswerMessages(const VirtualDisplay& x, qint64 pid, int least, int quietMs, int ms) {
  QDeadlineTimer deadline(ms);
  QDeadlineTimer quiet(quietMs);
  int answered = 0;
  while (!deadline.hasExpired()) {
    const QString box = x.window(pid, kMessage);
    if (box.isEmpty()) {
      if (answered >= least && quiet.hasExpired()) break;
      QThread::msleep(100);
      continue;
    }
    x.focus(box);
    x.type(kPassword);
    x.key(QStringLiteral("Return"));
    x.waitGone(pid, kMessage, box, 10000);
    ++answered;
    quiet.setRemainingTime(quietMs);
  }
  return answered;
}

// The instructor's start-up and first login: the messages of the start-up answered, Enter in the
// password box (a new game has no password yet), the new password typed twice when asked. Returns
// the main window, or "" when it did not show in time.
QString LogInstructorIn(const VirtualDisplay& x, qint64 pid) {
  QDeadlineTimer deadline(60000);
  bool submitted = false;
  while (!deadline.hasExpired()) {
    if (const QString main = x.window(pid, kCoachMain); !main.isEmpty()) return main;
    if (!x.window(pid, kMessage).isEmpty()) {
      AnswerMessages(x, pid, 1, 0, 20000);
      continue;
    }
    if (const QString login = x.window(pid, kCoachLogin); !submitted && !login.isEmpty()) {
      x.focus(login);
      x.click(login, kCoachPasswordBox);
      x.key(QStringLiteral("Return"));
      submitted = true;
    }
    QThread::msleep(100);
  }
  return {};
}

// A team's login: its company code in the login window and Enter (a reset game has no team
// passwords), then its first password typed twice when asked. Returns the office window, or "" when
// it did not show in time.
QString LogTeamIn(const VirtualDisplay& x, qint64 pid, const QString& company,
                  const std::function<void()>& firstPromptShown = {}) {
  const QString login = x.window(pid, kTeamLogin);
  if (login.isEmpty()) return {};
  x.focus(login);
  x.click(login, kCompanyCodeBox);
  x.type(company);
  x.key(QStringLiteral("Return"));
  QDeadlineTimer deadline(60000);
  bool prompted = false;
  while (!deadline.hasExpired()) {
    if (const QString office = x.window(pid, kOffice); !office.isEmpty()) {
      x.waitGone(pid, kTeamLogin, login, 10000);
      return office;
    }
    if (!x.window(pid, kMessage).isEmpty()) {
      if (firstPromptShown && !prompted) firstPromptShown();
      prompted = true;
      AnswerMessages(x, pid, 1, 0, 20000);
      continue;
    }
    QThread::msleep(100);
  }
  return {};
}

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
  Program coach(Install(QStringLiteral(COACHDESK_PROGRAM), QStringLiteral("coachdesk"), game.settings, x),
                QStringLiteral("coachdesk"));
  coach.folder->env.remove(QStringLiteral("MERIDEX_UNATTENDED"));
  ASSERT_TRUE(
      QFile::copy(QFileInfo(QStringLiteral(COACHDESK_PROGRAM)).dir().filePath(QStringLiteral("standard-game.db")),
                  coach.folder->dir.filePath(QStringLiteral("standard-game.db"))));
  const QString orderFile = QStringLiteral("9年_%1组_市场订单.csv").arg(kCompanies);
  QDir().mkpath(coach.folder->dir.filePath(QStringLiteral("orders")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(MERIDEX_DATA_DIR "/orders/") + orderFile,
                          coach.folder->dir.filePath(QStringLiteral("orders/") + orderFile)));
  coach.start();
  ASSERT_TRUE(coach.run.process.waitForStarted(10000));

  const QString main = LogInstructorIn(x, coach.pid());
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
  const auto teamFolder = Install(QStringLiteral(TEAMDESK_PROGRAM), QStringLiteral("teamdesk"), game.settings, x);
  teamFolder->env.remove(QStringLiteral("MERIDEX_UNATTENDED"));  // students at the screen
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
