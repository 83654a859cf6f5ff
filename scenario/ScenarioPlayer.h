#pragma once
// Whole game years played headless: a team program's seat for one company, a deterministic player
// that runs that company's business through the real operations step by step, the market orders
// the scenarios put on the table with the order selection's way of handing them out, the
// instructor's side (reset, orders, release of the stop point), and the checks that the engine, the
// ledger and the statements agree. Shared by the scenario tests, their driver processes and the
// benchmark.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/ProgramContext.h"
#include "engine/Engine.h"
#include "platform/Messages.h"
#include "rules/RuleBook.h"

namespace selection {
class SelectionSeat;
}

namespace scenario {

class CompanyThreads;

// The scenarios play this many game years unless they ask for more (a whole game is 9).
inline constexpr int kYears = 2;
inline constexpr int kMostYears = 9;

// An operation refused or a step not taken where the plan expected it: the scenario cannot go on.
class ScenarioFailure : public std::runtime_error {
 public:
  explicit ScenarioFailure(const QString& what) : std::runtime_error(what.toStdString()), text(what) {}
  QString text;
};

// Where the measured times go (the benchmark; the tests pass none). Where the companies play in
// threads of their own, their records come from those threads at once.
class LatencyLog {
 public:
  virtual ~LatencyLog() = default;
  // An operation of this kind begins (what happened since the last record was none of the player's).
  virtual void begin(const QString& /*kind*/) {}
  // kind: the operation's name ("AdvanceStep", "PlaceAdvertising", "AutoStatements", ...).
  virtual void record(const QString& kind, double milliseconds) = 0;
};

// ---------------------------------------------------------------- the instructor's side

// The instructor's program on the game database: its context, rule objects and scripted messages.
struct CoachSeat {
  explicit CoachSeat(std::unique_ptr<common::Database> connection);
  CoachSeat(const CoachSeat&) = delete;
  CoachSeat& operator=(const CoachSeat&) = delete;

  platform::ScriptedMessages messages;
  common::ProgramContext ctx;
  rules::RuleBook rules;
};

// The game reset for a new class: this many companies, teaching mode "教学", rule level "规则1",
// `years` game years (1 to kMostYears), no order file. Throws ScenarioFailure when the reset is refused.
void ResetClass(CoachSeat& coach, int companies, int years = kYears);
// The same reset importing the order file shipped for this many companies (orders/ beside the
// instructor's program, ctx.ProgramFolder): the years are then played on its orders.
void ResetClassWithShippedOrders(CoachSeat& coach, int companies);

// The instructor's stop point (系统参数.业务停止点).
void SetStopPoint(common::Database& db, const QString& step);
QString StopPoint(common::Database& db);

// ---------------------------------------------------------------- market orders

// A lot: orders of one market and product with equal terms, one per company; in the order selection
// each company takes one order of each lot of its release.
struct Lot {
  QString market;   // "本地", "区域", ...
  QString product;  // "P1".."P5"
  QStringList orders;
  int quantity = 0;
  int total = 0;
  QString term;    // 账期: "0" cash, else quarters until paid
  QString window;  // 条件1: the quarters of delivery ("1-2", "4", ...)
};

// The lots of a year for this many companies (the same every time). Years 3 to 9 sell P1 in every
// market the companies have opened by then and P2 at home, about what their lines make.
QVector<Lot> YearLots(int year, int companies);
// Writes the year's orders into 市场订单 (free, undelivered), in one transaction.
void CreateYearOrders(common::Database& db, int year, int companies);

// ---------------------------------------------------------------- a team's side

// A team program logged in as one company: its own connection, rule objects loaded as teamdesk
// loads them, the automatic statements installed as its calculator, its snapshot folder, and
// scripted messages that answer every question with Yes.
struct TeamSeat {
  TeamSeat(std::unique_ptr<common::Database> connection, const QString& company, const QString& backupFolder);
  TeamSeat(const TeamSeat&) = delete;
  TeamSeat& operator=(const TeamSeat&) = delete;

  platform::ScriptedMessages messages;
  common::ProgramContext ctx;
  rules::RuleBook rules;
  engine::Engine engine{ctx, rules};
};

// The company's turn in the order selection (its seat can act): it takes the first free order of a
// lot of the release it holds none of yet, and gives up its remaining picks of the release once it
// holds one of each lot. Throws ScenarioFailure when the seat refuses.
void TakeTurn(TeamSeat& team, selection::SelectionSeat& seat, int year);

// The instructor's side of a year's order selection: the release control opens and starts the
// selection (every company has advertised), then each second (pause() between two) the release
// timer and the turn server run until the year's selection is closed. With `quiet` the end takes no
// backup and shows nothing (hosting). Throws ScenarioFailure when the selection cannot start.
void ServeSelection(CoachSeat& coach, int year, bool quiet, const std::function<void()>& pause);

// A team's seat in the year's order selection, second by second (pause() between two), taking its
// turns until the year's selection is over.
void SitInSelection(TeamSeat& team, int year, const std::function<void()>& pause);

// The order selection of a year in one program, through the real protocol: the instructor's
// release control and turn server and every company's seat, one second after the other. With
// threads (one per seat, the seats opened in them) the seats look at each second at once.
void RunOrderSelection(CoachSeat& coach, const QVector<TeamSeat*>& seats, int year, CompanyThreads* threads = nullptr);

// Plays one company: what its players do at each business step, then their request to move on.
// The plan depends on the company's number only, so every run books the same. The company U2
// leaves its first order of year 1 undelivered, so it defaults on it. From year 3 on the companies
// run their lines, roll their loans over, open 亚洲 and 国际 and certify.
class CompanyPlayer {
 public:
  explicit CompanyPlayer(TeamSeat& seat, LatencyLog* log = nullptr);

  const QString& company() const { return seat_.ctx.CurrentCompany; }
  const QString& step() const { return seat_.ctx.CurrentStep; }
  int time() const;
  int year() const;
  // Whether the company has played the game's years (经营年度 of the reset; it stands at 广告业务 of the
  // year after).
  bool finished() const;

  // The operations of the current step, once per step (a second call at the same step does
  // nothing). At 广告业务 this is the advertising; the orders come from the selection.
  void act();

  enum class Advance { Moved, Held };
  // The players' request to leave the step (every question answered Yes). Held: the instructor's
  // stop point keeps the company where it is. Throws ScenarioFailure when the step refuses.
  Advance advance();

 private:
  template <class F>
  auto timed(const char* kind, F&& f);
  void expectDone(const char* operation, const QString& answer);
  void advertise();
  void takeLongLoan();
  void takeLoans(int quarter);
  void orderMaterials(int quarter);
  void factories(int quarter);
  void runLines(int quarter);
  void deliver(int quarter);
  void research(int quarter);
  void developMarkets();
  void certify();
  void submitStatements();

  TeamSeat& seat_;
  LatencyLog* log_;
  int number_;
  QString actedAt_;  // time + step of the last act()
};

// The teams of a class: each company's seat (a connection of its own from connect, its snapshots
// in backupFolder(company)) and its player (its times to log, if any), U1 first. With threads (one
// per company, outliving the class) each seat is opened and closed in its company's thread.
struct TeamClass {
  TeamClass() = default;
  TeamClass(TeamClass&&) = default;
  TeamClass& operator=(TeamClass&&) = delete;
  ~TeamClass();

  std::vector<std::unique_ptr<TeamSeat>> seats;
  std::vector<std::unique_ptr<CompanyPlayer>> players;
  QVector<TeamSeat*> seatList;
  QVector<CompanyPlayer*> playerList;
  CompanyThreads* threads = nullptr;
};
TeamClass SeatTeams(int companies, const std::function<std::unique_ptr<common::Database>()>& connect,
                    const std::function<QString(const QString& company)>& backupFolder,
                    CompanyThreads* threads = nullptr, LatencyLog* log = nullptr);

// Every side in one program, in rounds: each company acts at its step; where the instructor's stop
// point holds them (广告业务, 财务报表) the instructor answers (the year's orders, the order
// selection and the release; the end of the year); then each company leaves its step and
// afterStep sees it right after that with the step left and the milliseconds the step change took.
// With threads (the seats opened in them) the companies act and leave their steps at once, as a
// class does, and afterStep sees them in this thread once all have moved. Each year's order
// selection goes to log as "OrderSelection" with its milliseconds. Plays until the companies have
// played `years` years (at most the game's); returns the number of rounds. Throws ScenarioFailure
// when a company falls out of step, moves where it should be held or is held where it should move.
int PlayInRounds(CoachSeat& coach, const QVector<TeamSeat*>& seats, const QVector<CompanyPlayer*>& players, int years,
                 const std::function<void(CompanyPlayer&, const QString& stepLeft, double milliseconds)>& afterStep,
                 CompanyThreads* threads = nullptr, LatencyLog* log = nullptr);

// ---------------------------------------------------------------- the checks

// What the books of one company look like at its present position, checked three ways: the
// automatic balance sheet balances; the cash equals the opening cash plus the journal's cash
// movements (TC of "收" rows minus TC of "付" rows); the year's expense detail and income statement
// equal the year's expense, other income and order rows. Returns one line per disagreement.
QStringList CheckBooks(common::ProgramContext& ctx, const rules::RuleBook& rules, const QString& company,
                       double openingCash, LatencyLog* log = nullptr);

// CheckBooks for the company right after it left stepLeft: throws ScenarioFailure naming the step
// and every disagreement.
void RequireBooksAgree(CoachSeat& coach, const QString& company, const QString& stepLeft, double openingCash);

// 现金 of the company.
double Cash(common::Database& db, const QString& company);

}  // namespace scenario
