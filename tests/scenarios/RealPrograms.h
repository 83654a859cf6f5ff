#pragma once
// The real programs on one game, as the whole-process tests start them under a virtual display:
// a program's folder with its settings file, a started program with its output in files, the game
// database under the one name the programs know, pictures of the screen, and a person's logins.
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>

#include "common/Database.h"
#include "common/DbSettings.h"
#include "platform/ui/Twips.h"
#include "tests/scenarios/VirtualDisplay.h"
#include "tests/support/Processes.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace testsupport::programs {

// Digits only: a message box takes a typed letter as the key of its button (是(Y), 否(N)).
// The password every program chooses at its first login.
inline const QString kPassword = QStringLiteral("2468");

// The windows by their titles.
inline const QString kMessage = QStringLiteral("^Meridex系统$");
inline const QString kCoachLogin = QStringLiteral("^教师端$");
inline const QString kCoachMain = QStringLiteral("Meridex（教师端）");
inline const QString kTeamLogin = QStringLiteral("^学生端$");
inline const QString kOffice = QStringLiteral("Meridex（学生端）");
// The boxes a program may show: a message, a question, the office's closing question.
inline const QString kBox = QStringLiteral("^(Meridex系统|重要信息|Meridex（学生端）|Meridex（教师端）)$");

// The controls clicked on the login windows, at the centres of their places.
inline const QPoint kCoachPasswordBox = platform::TwipsRect(2490, 3180, 3285, 285).center();  // T1login.Text1
inline const QPoint kCompanyCodeBox = platform::TwipsRect(2490, 2505, 2250, 285).center();    // team T1login.txtUser
// The team's office: the icon that shows the extensions frame.
inline const QPoint kExtensionsIcon = QRect(934, 596, 64, 84).center();  // team Form1.Nav系统扩展

// A program's folder: a copy of the program with its settings file naming the game, and its data
// folder; the environment of a person's session on the display.
std::shared_ptr<ProgramFolder> Install(const QString& built, const QString& name, const common::DbSettings& game,
                                       const VirtualDisplay& x);

// The instructor's program with the standard game database beside it, a person at the screen.
std::shared_ptr<ProgramFolder> InstallInstructor(const common::DbSettings& game, const VirtualDisplay& x);

// The teams' program, students at the screen (several seats may start from its one folder).
std::shared_ptr<ProgramFolder> InstallTeam(const common::DbSettings& game, const VirtualDisplay& x);

// One started program of a folder (several teams' programs share one, each started for its seat),
// its output kept in files of the folder.
struct Program {
  Program(std::shared_ptr<ProgramFolder> installed, const QString& tag, const QStringList& arguments = {})
      : folder(std::move(installed)), tag(tag), arguments(arguments) {}

  void start();
  qint64 pid() const { return run.process.processId(); }
  bool running() const { return run.process.state() == QProcess::Running; }
  QString log(const char* stream) const;
  QString output() const { return log("stdout") + log("stderr"); }
  // Ends the program (a signal), killing it when it does not end in time.
  void end();

  std::shared_ptr<ProgramFolder> folder;
  QString tag;
  QStringList arguments;
  Started run;
};

// The game database "新zi" of the run: a copy of the standard game database, on the test server
// or as the file that every program's data folder names; the server's copy goes when the test ends.
// On a server the programs know their game by that one name only, so the tests that start them take
// turns with it: each holds a lock of the server's for its whole run (released, too, when a test
// dies), and tests run side by side wait for it.
struct Game {
  explicit Game(common::Backend backend);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  std::unique_ptr<common::Database> connect() const;

  QTemporaryDir dir;
  common::DbSettings settings;

 private:
  std::unique_ptr<common::Database> nameLock_;
};

// The tags of the programs that show a box, joined ("" for none).
QString ShowingBoxes(const VirtualDisplay& x, std::initializer_list<const Program*> programs);

// Prints what each program wrote, under its tag: for a test that failed.
void PrintOutputs(std::initializer_list<const Program*> programs);

// Saves the screen as a picture of the test run (name without ".png").
void Grab(const VirtualDisplay& x, const QString& name);
// Saves the part of the screen a window covers, and returns it (a null image when there was none).
QImage GrabWindow(const VirtualDisplay& x, const QString& window, const QString& name);

// Answers every message of a program with Enter, as a person who agrees, the password prompts
// included (the password is typed first: a message box ignores it).
// Ends when no message has shown for quietMs after at least `least` were answered.
int AnswerMessages(const VirtualDisplay& x, qint64 pid, int least, int quietMs, int ms);

// The instructor's start-up and login: the messages of the start-up answered, Enter in the password
// box (a game whose instructor has no password yet), the new password typed twice when asked.
// Returns the main window, or "" when it did not show in time.
QString LogInstructorIn(const VirtualDisplay& x, qint64 pid);

// A team's login: its company code in the login window and Enter (a reset game has no team
// passwords), then its first password typed twice when asked. Returns the office window, or "" when
// it did not show in time.
QString LogTeamIn(const VirtualDisplay& x, qint64 pid, const QString& company,
                  const std::function<void()>& firstPromptShown = {});

// Starts the instructor's program and logs in (LogInstructorIn): its main window, or "" when the
// program did not start or the window did not show in time.
QString StartInstructor(const VirtualDisplay& x, Program& coach);

// Starts a team's program and logs the company in (LogTeamIn): its office, or "" when the program did
// not start or a window did not show in time.
QString StartTeam(const VirtualDisplay& x, Program& team, const QString& company);

}  // namespace testsupport::programs
