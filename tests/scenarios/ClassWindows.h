#pragma once
// A class played through the real windows in one process: the instructor's program (its login,
// main window, monitor, release control, auction and results board) and one team program per
// company (each with its own connection, logged in through its login window, its office and its
// dialogs) on one game database. The windows are built offscreen and driven as their tests drive
// them: controls filled, handlers called, questions answered by the scripted message routine,
// modal sub-windows opened by the test instead of a nested event loop. Steps no window here covers
// are played by the scenario player's plan, and the books are checked after every step.
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "apps/teamdesk/TeamDesk.h"
#include "platform/ui/FileChooser.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/support/RecordingDesk.h"

class QWidget;

namespace testsupport {
class GameDb;
}
namespace team {
class Form1;
}

namespace classwindows {

// One team program: its seat (context, rule objects, engine), the scenario player's plan for the
// steps played without a window here, its office (opened by the login), its program desk (the
// office opens its windows through it) and a recording desk for the dialogs whose follow-up window
// the test opens itself.
struct TeamProgram {
  TeamProgram(std::unique_ptr<common::Database> connection, const QString& company, const QString& folder);
  ~TeamProgram();

  scenario::TeamSeat seat;
  scenario::CompanyPlayer player{seat};
  platform::ScriptedFileChooser files;
  teamapp::TeamDesk desk{seat.ctx, seat.rules, files};
  testsupport::RecordingDesk asked;
  QString folder;  // the program's folder: config.ini, snapshots
  double openingCash = 0;
  std::unique_ptr<team::Form1> office;  // opened by the login; its timer's second is the heartbeat
};

// How a company hands in its statements at the year's end.
enum class Submission { Typed, WrongThenCorrected, Forced };

class ClassWindows {
 public:
  // The game database of the test; pictures named "class-<name>.png" go into the artefact folder.
  ClassWindows(testsupport::GameDb& game, int companies);
  ~ClassWindows();

  scenario::CoachSeat& coach() { return *coach_; }
  std::vector<std::unique_ptr<TeamProgram>>& teams() { return teams_; }

  // The instructor resets the game with the order file shipped for the class size and sets the
  // class's rules: automatic deadline penalties, statements that may be forced in for a fee.
  void ResetWithShippedOrders();
  // The instructor logs in through coachdesk's login window (the game's first login: a new
  // password typed twice), which reads the class's settings into the context.
  void LogInInstructor();
  // Every team program logs in through its login window (typed code in lower case, no password).
  void LogInTeams();
  // 广告业务 of `year`: every team types its advertising into Form7 and submits; the stop point
  // holds them; the instructor's release control runs the meeting and each team picks in its seat
  // window until the year's selection is over.
  void AdvertiseAndMeet(int year);
  // An auction round at 广告业务 after the meeting: the instructor adds an auction order of the
  // year and runs the auction window on a test clock; `winner` bids the lowest price of its list,
  // `loser` the highest. Answers the order's number.
  QString AuctionRound(int year, const QString& winner, const QString& loser);
  // Every team leaves 广告业务 (the meeting is over); the books are checked.
  void LeaveAdvertising(int year);
  // The year's steps up to 财务报表, through the team dialogs where there is one here; the books
  // of every company are checked after every step.
  void PlayToStatements(int year);
  // 财务报表: each team submits through ReportInsert as `how` says (Typed where not named); the
  // statements stored are then the automatic ones, line by line.
  void SubmitStatements(const QHash<QString, Submission>& how);
  // The instructor's main window with the countdown of the statements (ticked by the test, not by
  // the clock) and the monitor; the teams are held at the stop point; then the year advance.
  void EndYear(int year);
  // The results board of the instructor's program after the last year: each company's equity by
  // year as its balance sheets give it, a score sheet opened from a row, the team's board alike.
  void Results();

  // Saves the window as class-<name>.png (shown offscreen first), unless pictures are switched off.
  static void Picture(QWidget& window, const QString& name);
  // Off for the benchmark, which times the windows without grabbing them.
  static inline bool takePictures = true;
  // Where the benchmark's times go: each team's action of a step ("action <step>"), each step change
  // through the office's secretary ("step change") and each second of the office ("poll"). None in tests.
  scenario::LatencyLog* latency = nullptr;
  // The books of every company checked after every step (the benchmark times the windows alone).
  bool checkBooksEveryStep = true;
  // Problems of the books of every company (empty when they agree).
  QStringList BookProblems(const QString& when);

 private:
  void playStep(TeamProgram& team, int year);
  void advertise(TeamProgram& team, int year);
  void longLoan(TeamProgram& team);
  void shortLoan(TeamProgram& team, int year);
  // A high-interest loan of 10 through the short-loan window; whether the bank granted it.
  bool highInterestLoan(TeamProgram& team);
  void orderMaterials(TeamProgram& team, int year, int quarter);
  void deliver(TeamProgram& team);
  void rentFactory(TeamProgram& team);
  void checkLines(TeamProgram& team, int year, int quarter);
  void develop(TeamProgram& team, int kind, const QStringList& items);
  void submit(TeamProgram& team, Submission how);
  void storedAsAutomatic(TeamProgram& team);
  void advanceAll(bool expectHeld);
  template <class Action>
  void timed(const QString& kind, Action&& action);
  void checkBooks(const QString& when);

  testsupport::GameDb& game_;
  int companies_;
  std::unique_ptr<scenario::CoachSeat> coach_;
  std::vector<std::unique_ptr<TeamProgram>> teams_;
  platform::ScriptedFileChooser files_;
};

}  // namespace classwindows
