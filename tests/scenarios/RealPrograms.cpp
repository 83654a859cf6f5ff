/*
 * Sets up and drives the real programs for whole-process tests. Install writes a program folder's
 * config.ini, pointing at the game, and a session environment on the virtual display; Program
 * starts one process from a folder, with its output in per-tag log files. Game makes the run's
 * game database. On a server it first takes an advisory lock on the game's name, which is held
 * until the Game is destroyed. The login helpers poll the display by window title and answer
 * message boxes until the wanted window shows, so a program must be started before they are
 * called.
 */
#include "tests/scenarios/RealPrograms.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <iostream>
#include <stdexcept>

#include "common/Backup.h"
#include "common/GameStore.h"
#include "common/Version.h"
#include "tests/support/GameDb.h"

namespace testsupport::programs {

namespace {

// How long a test waits for another that has the game's name on the server (a whole run of the
// programs, on a busy machine).
constexpr int kNameWaitMs = 20 * 60 * 1000;

}  // namespace

std::shared_ptr<ProgramFolder> Install(const QString& built, const QString& name, const common::DbSettings& game,
                                       const VirtualDisplay& x) {
  // Every setting the programs read comes from this folder's config.ini. The data folder holds the
  // SQLite game file as a link to the run's copy, so every program writes to the one file the test
  // reads.
  auto folder = std::make_shared<ProgramFolder>(built, name);
  const QString data = folder->dir.filePath(QStringLiteral("data"));
  QDir().mkpath(data);
  QFile config(folder->dir.filePath(QStringLiteral("config.ini")));
  if (!config.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write config.ini");
  if (game.backend == common::Backend::Sqlite) {
    // The game file is the one the data folder names.
    if (!QFile::link(game.sqliteFile, QDir(data).filePath(QFileInfo(game.sqliteFile).fileName())))
      throw std::runtime_error("cannot link the game file");
    // IP=. marks the local file; on a server, IP carries host:port and PASS the password.
    config.write(QStringLiteral("[DB]\nIP=.\n").toUtf8());
  } else {
    config.write(QStringLiteral("[DB]\nIP=%1:%2\nPASS=%3\n").arg(game.host).arg(game.port).arg(game.password).toUtf8());
  }
  config.write(QStringLiteral("[PATH]\nDATA=%1\n").arg(data).toUtf8());
  config.close();
  // Owner-only permissions, because the file may hold the server password.
  QFile::setPermissions(config.fileName(), QFile::ReadOwner | QFile::WriteOwner);
  x.useIn(folder->env);
  const QString runtime = folder->dir.filePath(QStringLiteral("tmp/runtime"));
  QDir().mkpath(runtime);
  // The runtime folder must be private to its owner (0700), or Qt warns about XDG_RUNTIME_DIR.
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  folder->env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  return folder;
}

std::shared_ptr<ProgramFolder> InstallInstructor(const common::DbSettings& game, const VirtualDisplay& x) {
  std::shared_ptr<ProgramFolder> folder =
      Install(QStringLiteral(COACHDESK_PROGRAM), QStringLiteral("coachdesk"), game, x);
  // The variable is removed so the program behaves as it does with a person at the screen. The
  // second-start check in ProgramsTest adds it back for one unattended run.
  folder->env.remove(QStringLiteral("MERIDEX_UNATTENDED"));
  if (!QFile::copy(QFileInfo(QStringLiteral(COACHDESK_PROGRAM)).dir().filePath(QStringLiteral("standard-game.db")),
                   folder->dir.filePath(QStringLiteral("standard-game.db"))))
    throw std::runtime_error("cannot copy the standard game database beside coachdesk");
  return folder;
}

std::shared_ptr<ProgramFolder> InstallTeam(const common::DbSettings& game, const VirtualDisplay& x) {
  std::shared_ptr<ProgramFolder> folder =
      Install(QStringLiteral(TEAMDESK_PROGRAM), QStringLiteral("teamdesk"), game, x);
  folder->env.remove(QStringLiteral("MERIDEX_UNATTENDED"));
  return folder;
}

void Program::start() {
  // The log file names carry the tag because several seats share one folder; without it, their
  // outputs would overwrite each other.
  folder->prepare(run);
  run.process.setStandardOutputFile(folder->dir.filePath(tag + QStringLiteral("-stdout.log")));
  run.process.setStandardErrorFile(folder->dir.filePath(tag + QStringLiteral("-stderr.log")));
  run.process.start(folder->program, arguments);
}

QString Program::log(const char* stream) const {
  // A log that does not exist yet, for example before start, reads as "".
  QFile f(folder->dir.filePath(tag + QLatin1Char('-') + QString::fromLatin1(stream) + QStringLiteral(".log")));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void Program::end() {
  // Calling end on a program that was never started, or has already ended, does nothing.
  if (run.process.state() == QProcess::NotRunning) return;
  run.process.terminate();
  // terminate sends SIGTERM and allows 5 s; kill follows, so end never blocks more than about 10
  // s.
  if (!run.process.waitForFinished(5000)) {
    run.process.kill();
    run.process.waitForFinished(5000);
  }
}

Game::Game(common::Backend backend) {
  if (backend == common::Backend::Sqlite) {
    settings.backend = common::Backend::Sqlite;
    settings.database = QStringLiteral("新zi");
    settings.sqliteFile = dir.filePath(QStringLiteral("新zi.db"));
    // The SQLite game is a private copy in the Game's temporary folder, which is removed with the
    // Game.
    if (!QFile::copy(StandardGameDbPath(), settings.sqliteFile))
      throw std::runtime_error("cannot copy the standard game database");
    QFile::setPermissions(settings.sqliteFile, QFile::ReadOwner | QFile::WriteOwner);
    return;
  }
  // The programs know their game by its one name; the test server is the run's own.
  settings = PostgresSettings(QStringLiteral("新zi"));
  // The lock lives on the server's maintenance database, which the tests' outages leave alone.
  common::DbSettings server = settings;
  server.database = QStringLiteral("postgres");
  nameLock_ = std::make_unique<common::Database>(server);
  QString error;
  if (!nameLock_->open(&error)) throw std::runtime_error(("cannot reach the test server: " + error).toStdString());
  QDeadlineTimer deadline(kNameWaitMs);
  // pg_try_advisory_lock does not block, so the loop polls it every 500 ms. hashtext turns the
  // name into the lock key, so every test using "新zi" contends for the same key however long the
  // run takes.
  while (nameLock_->scalar(QStringLiteral("select case when pg_try_advisory_lock(hashtext(?)) then 1 else 0 end"),
                           {settings.database}) != QLatin1String("1")) {
    if (deadline.hasExpired()) throw std::runtime_error("another test kept the game's name on the server");
    QThread::msleep(500);
  }
  // A failed drop does not stop the restore that follows; only the restore's failure throws.
  common::DropGameDatabase(settings, &error);
  if (!common::RestoreGameDatabase(settings, StandardGameDbPath(), common::kProgramVersion, &error))
    throw std::runtime_error(("cannot create the game database: " + error).toStdString());
}

Game::~Game() {
  if (settings.backend != common::Backend::Postgres) return;
  QString error;
  // nameLock_ is destroyed after this body, which closes its session and releases the advisory
  // lock only after the drop.
  common::DropGameDatabase(settings, &error);
  // The lock goes with its connection.
}

std::unique_ptr<common::Database> Game::connect() const {
  auto db = std::make_unique<common::Database>(settings);
  QString error;
  if (!db->open(&error)) throw std::runtime_error(("cannot open the game database: " + error).toStdString());
  return db;
}

QString ShowingBoxes(const VirtualDisplay& x, std::initializer_list<const Program*> programs) {
  QStringList shown;
  for (const Program* program : programs)
    if (!x.window(program->pid(), kBox).isEmpty()) shown << program->tag;
  return shown.join(QStringLiteral(", "));
}

void PrintOutputs(std::initializer_list<const Program*> programs) {
  for (const Program* program : programs)
    std::cout << program->tag.toStdString() << " said:\n" << program->output().toStdString() << std::endl;
}

void Grab(const VirtualDisplay& x, const QString& name) {
  // A sleep of 700 ms precedes each picture. Grab fails the test through EXPECT only when there is
  // no screen image; the test goes on.
  QThread::msleep(700);  // the programs paint a little after their windows show
  const QImage screen = x.screen();
  EXPECT_FALSE(screen.isNull()) << "no picture of the screen";
  if (!screen.isNull()) screen.save(QDir(ArtifactFolder()).filePath(name + QStringLiteral(".png")));
}

QImage GrabWindow(const VirtualDisplay& x, const QString& window, const QString& name) {
  QThread::msleep(700);  // as above
  const std::optional<QRect> place = x.geometry(window);
  const QImage screen = x.screen();
  EXPECT_TRUE(place && !screen.isNull()) << "no picture of the window";
  // When the window has no geometry or there is no screen image, no file is saved.
  if (!place || screen.isNull()) return {};
  const QImage picture = screen.copy(*place);
  picture.save(QDir(ArtifactFolder()).filePath(name + QStringLiteral(".png")));
  return picture;
}

// Returns when the deadline `ms` passes, even below `least`, so callers compare the count
// themselves. Example: with least 3 and quietMs 2000, after the third answer a further 2000 ms
// with no box ends the loop and 3 is returned. With quietMs 0, the loop returns as soon as `least`
// are answered and no box is showing.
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
    // Each answer restarts the quiet period, so a box that follows another quickly is still
    // answered.
    quiet.setRemainingTime(quietMs);
  }
  return answered;
}

QString LogInstructorIn(const VirtualDisplay& x, qint64 pid) {
  QDeadlineTimer deadline(60000);
  bool submitted = false;
  while (!deadline.hasExpired()) {
    // The main window is checked first, so boxes that show after it are left for the caller.
    if (const QString main = x.window(pid, kCoachMain); !main.isEmpty()) return main;
    if (!x.window(pid, kMessage).isEmpty()) {
      AnswerMessages(x, pid, 1, 0, 20000);
      continue;
    }
    // The login is submitted once only. If a failed attempt shows the login again, the loop waits
    // out the 60 s and returns "".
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

QString LogTeamIn(const VirtualDisplay& x, qint64 pid, const QString& company,
                  const std::function<void()>& firstPromptShown) {
  const QString login = x.window(pid, kTeamLogin);
  // The login window must already show. StartTeam waits up to 30 s for it, but direct callers must
  // wait themselves.
  if (login.isEmpty()) return {};
  x.focus(login);
  x.click(login, kCompanyCodeBox);
  x.type(company);
  x.key(QStringLiteral("Return"));
  QDeadlineTimer deadline(60000);
  bool prompted = false;
  while (!deadline.hasExpired()) {
    if (const QString office = x.window(pid, kOffice); !office.isEmpty()) {
      // The office counts as reached only after the login window has gone or 10 s have passed, so
      // the next team's typing does not land in this login.
      x.waitGone(pid, kTeamLogin, login, 10000);
      return office;
    }
    if (!x.window(pid, kMessage).isEmpty()) {
      // The callback runs once, at the first box, before it is answered, so a picture shows the
      // first password prompt.
      if (firstPromptShown && !prompted) firstPromptShown();
      prompted = true;
      AnswerMessages(x, pid, 1, 0, 20000);
      continue;
    }
    QThread::msleep(100);
  }
  return {};
}

QString StartInstructor(const VirtualDisplay& x, Program& coach) {
  coach.start();
  if (!coach.run.process.waitForStarted(10000)) return {};
  return LogInstructorIn(x, coach.pid());
}

QString StartTeam(const VirtualDisplay& x, Program& team, const QString& company) {
  team.start();
  // Both a failed start and a login window missing after 30 s give "".
  if (!team.run.process.waitForStarted(10000) || x.waitForWindow(team.pid(), kTeamLogin, 30000).isEmpty()) return {};
  return LogTeamIn(x, team.pid(), company);
}

}  // namespace testsupport::programs
