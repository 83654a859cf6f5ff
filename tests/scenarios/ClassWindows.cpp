/*
 * Drives the instructor's program and one program per company through a class, all in one process.
 * ClassWindows keeps one CoachSeat for the instructor and a TeamProgram for each company, and each
 * of these has its own connection, context and scripted messages. The calls must come in this
 * order: ResetWithShippedOrders, LogInInstructor, then LogInTeams (which fills teams_ and opens
 * each office). Each year then runs AdvertiseAndMeet, an optional AuctionRound, LeaveAdvertising,
 * PlayToStatements, SubmitStatements and EndYear, and Results comes last. Window timers are
 * stopped and their tick handlers called by hand, so the test decides every second. An unmet
 * expectation throws ScenarioFailure with the messages that were shown.
 */
#include "tests/scenarios/ClassWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "apps/coachdesk/T1login.h"
#include "board/ui/UserControl1.h"
#include "common/Numbers.h"
#include "common/TimeCounter.h"
#include "common/Version.h"
#include "engine/StepChecks.h"
#include "instructor/control/DeadlineCountdown.h"
#include "instructor/control/PresenceSweep.h"
#include "instructor/control/ui/Form1.h"
#include "instructor/control/ui/Form7.h"
#include "instructor/control/ui/ucHelp1.h"
#include "instructor/init/FeatureSwitches.h"
#include "orders/OrderEditor.h"
#include "platform/ui/Grid.h"
#include "ruleeditor/ParameterRulesForm.h"
#include "scoring/ui/Form4.h"
#include "scoring/ui/Score.h"
#include "selection/Auction.h"
#include "selection/ui/NetCC.h"
#include "selection/ui/NetPai.h"
#include "selection/ui/Netorder.h"
#include "selection/ui/OrderArea.h"
#include "statements/AutoStatements.h"
#include "team/dialogs/Development.h"
#include "team/dialogs/ui/DevelopmentDialog.h"
#include "team/dialogs/ui/Form5.h"
#include "team/dialogs/ui/Form7.h"
#include "team/dialogs/ui/LoanLong.h"
#include "team/dialogs/ui/LoanShort.h"
#include "team/dialogs/ui/OrderJiaoHuo.h"
#include "team/dialogs/ui/OrderYuancailiao.h"
#include "team/dialogs/ui/ShopBuy.h"
#include "team/seat/StatementEntry.h"
#include "team/seat/StatementSubmission.h"
#include "team/seat/ui/NetPai.h"
#include "team/seat/ui/Netorder.h"
#include "team/seat/ui/ReportInsert.h"
#include "team/shell/ui/Form1.h"
#include "team/shell/ui/T1login.h"
#include "tests/support/GameDb.h"

namespace classwindows {

using scenario::ScenarioFailure;

namespace {

// The start of the banks' refusal when the company's credit line is used up.
const QString kNoCreditLeft = QStringLiteral("贷款可用余额不足");
// The bank's answer to a granted loan.
const QString kLoanGranted = QStringLiteral("贷款申请成功");

// True only when at least one message was shown and the last one is one of the engine's two
// cash-short texts. The emptiness test comes first so that an empty list counts as "not short"
// before last() is read.
bool CashShort(const platform::ScriptedMessages& messages) {
  return !messages.shown.isEmpty() &&
         (messages.last() == engine::kCashShortToAdvance || messages.last() == engine::kCashShortForMaintenance);
}

// Used only to build failure texts: every shown message in order, joined by " | ". No messages
// give an empty string.
QString Shown(const platform::ScriptedMessages& messages) { return messages.texts().join(QStringLiteral(" | ")); }

// Whether the loan asked for in a loan window was granted: false when the company's credit line is
// used up (a company that won few orders in a larger class plays on without); any other refusal fails.
bool LoanGranted(const TeamProgram& team, const QString& loan) {
  // The loan windows report their outcome as a message, so the last message shown decides. Callers
  // clear the messages just before clicking.
  const QString& answer = team.seat.messages.last();
  // Uses a prefix match because the credit-line refusal goes on past kNoCreditLeft. This refusal
  // is the only one that lets play continue.
  if (answer.startsWith(kNoCreditLeft)) return false;
  // Any answer other than the exact granted text throws and names the company and the kind of
  // loan.
  if (answer != kLoanGranted)
    throw ScenarioFailure(team.seat.ctx.CurrentCompany + QStringLiteral(": the ") + loan +
                          QStringLiteral(" was refused: ") + Shown(team.seat.messages));
  return true;
}

// Selects the list entry with this text; false when the list has none.
bool Choose(QComboBox* box, const QString& text) {
  // findText returns -1 when no entry has this text. The selection is then left alone, and each
  // caller picks its own fallback or failure.
  const int index = box->findText(text);
  if (index < 0) return false;
  box->setCurrentIndex(index);
  return true;
}

// The program's settings file names the test's game database, as the class's set-up writes it: the
// embedded database in the data folder, or the server with its password.
void WriteServerSettings(common::ProgramContext& ctx, const common::DbSettings& settings) {
  // "." stays as the IP entry for the embedded backend; only the server backend replaces it with
  // host:port. For example, host dbhost and port 5432 give "dbhost:5432". Only the server branch
  // writes PASS.
  QString server = QStringLiteral(".");
  if (settings.backend == common::Backend::Sqlite) {
    // The SQLite file is split into folder and name. For example, /tmp/g/game.db gives DataFolder
    // /tmp/g and DatabaseName game, because completeBaseName drops only the last suffix.
    ctx.DataFolder = QFileInfo(settings.sqliteFile).absolutePath();
    ctx.DatabaseName = QFileInfo(settings.sqliteFile).completeBaseName();
  } else {
    ctx.DatabaseName = settings.database;
    server = settings.host + QLatin1Char(':') + QString::number(settings.port);
    common::WriteIni(ctx, QStringLiteral("DB"), QStringLiteral("PASS"), settings.password);
  }
  common::WriteIni(ctx, QStringLiteral("DB"), QStringLiteral("IP"), server);
}

// The quarter comes from the seat's CurrentTime through QuarterOfTime. playStep uses it to pick
// which actions of a step are taken.
int Quarter(const TeamProgram& team) { return static_cast<int>(common::QuarterOfTime(team.seat.ctx.CurrentTime)); }

}  // namespace

// The seat's backup folder lies inside the team's own folder and ends in a slash. The folder
// itself is kept in the member of the same name.
TeamProgram::TeamProgram(std::unique_ptr<common::Database> connection, const QString& company, const QString& folder)
    : seat(std::move(connection), company, folder + QStringLiteral("/zi数据备份/")), folder(folder) {}

TeamProgram::~TeamProgram() = default;

// The instructor's seat gets its own connection. Its program folder links to the shipped orders
// directory, so ResetWithShippedOrders finds the order files under ProgramFolder/orders.
ClassWindows::ClassWindows(testsupport::GameDb& game, int companies) : game_(game), companies_(companies) {
  coach_ = std::make_unique<scenario::CoachSeat>(game.connect());
  common::ProgramContext& ctx = coach_->ctx;
  ctx.ProgramVersion = common::kProgramVersion;
  // The instructor's program folder: its settings file, and the shipped order files in orders/.
  ctx.ProgramFolder = game.tempPath(QStringLiteral("coach"));
  QDir().mkpath(ctx.ProgramFolder);
  QFile::link(QStringLiteral(MERIDEX_DATA_DIR "/orders"), ctx.ProgramFolder + QStringLiteral("/orders"));
  // The backup folder path keeps a trailing separator, the same way the team seats' backup folders
  // are built.
  ctx.BackupFolder = game.tempPath(QStringLiteral("coach-backup")) + QLatin1Char('/');
  QDir().mkpath(ctx.BackupFolder);
}

ClassWindows::~ClassWindows() = default;

// Does nothing unless takePictures is set. Otherwise the window is shown first so that grab()
// renders it, and it is saved as class-<name>.png in the artifact folder. A failed save throws.
void ClassWindows::Picture(QWidget& window, const QString& name) {
  if (!takePictures) return;
  window.show();
  const QString path = QDir(testsupport::ArtifactFolder()).filePath(QStringLiteral("class-%1.png").arg(name));
  if (!window.grab().save(path)) throw ScenarioFailure(QStringLiteral("the picture was not saved: ") + path);
}

void ClassWindows::ResetWithShippedOrders() {
  // The reset must come first: the parameters and feature switches below are written into the
  // freshly reset game.
  scenario::ResetClassWithShippedOrders(*coach_, companies_);
  common::ProgramContext& ctx = coach_->ctx;
  // The instructor's rules for the class: the deadlines counted down with automatic penalties, and
  // statements that may be forced in for a fee of 2.
  ruleeditor::KeyParameterForm parameters = ruleeditor::LoadKeyParameterForm(ctx.db());
  // Changes only these two entries of the loaded form. Every other parameter is saved back as it
  // was loaded.
  parameters.numbers[11] = QStringLiteral("2");  // 强行平账收费
  parameters.lists[6] = QStringLiteral("自动");  // 扣分模式
  ruleeditor::SaveKeyParameterForm(ctx.db(), parameters);
  // Every feature switch of the statement area is turned on, including the forced submission that
  // SubmitStatements uses for U5.
  for (const instructor::FeatureSwitch& feature : instructor::FeatureArea(instructor::kStatementArea))
    instructor::SetFeatureSwitch(ctx.db(), feature, true);
}

void ClassWindows::LogInInstructor() {
  // LogInInstructor depends on ResetWithShippedOrders: the check below expects the penalty mode
  // that the reset step saved.
  common::ProgramContext& ctx = coach_->ctx;
  WriteServerSettings(ctx, game_.settings());
  coach::T1login login(ctx, files_);
  // Replaces the program exit with a throw, so a login that would end the program fails the test
  // instead of ending the test process.
  login.endProgram = [](int code) {
    throw ScenarioFailure(QStringLiteral("the instructor's login ended the program with ") + QString::number(code));
  };
  bool mainWindow = false;
  // The callback only records that the main window would open. This function builds Form1 itself
  // further down.
  login.afterLogin = [&mainWindow](common::ProgramContext&) { mainWindow = true; };
  if (!login.Form_Load()) throw ScenarioFailure(QStringLiteral("the instructor's login window did not load"));
  Picture(login, QStringLiteral("coach-login"));
  // The first login of the game database sets the instructor's password, typed twice.
  login.findChild<QLineEdit*>(QStringLiteral("Text1"))->clear();
  // The two queued inputs answer the two password prompts, which appear in order. Clearing the
  // messages first leaves only this login's texts for the failure message.
  coach_->messages.clear();
  coach_->messages.inputs = {QStringLiteral("lehrer1"), QStringLiteral("lehrer1")};
  login.VistaButton1_Click();
  // The login counts as complete only if all three hold: the main-window callback ran, the company
  // count equals the class size, and the penalty mode is the one saved by ResetWithShippedOrders.
  if (!mainWindow || ctx.CompanyCount != companies_ || ctx.PenaltyMode != QStringLiteral("自动"))
    throw ScenarioFailure(QStringLiteral("the instructor was not logged in: ") + Shown(coach_->messages));
  // Company ids and the rules are loaded by hand because afterLogin only sets the flag and never
  // opens the main window.
  common::BuildCompanyIds(ctx);
  rules::LoadCoachRules(ctx.db(), coach_->rules);  // as the main window loads them
  testsupport::RecordingDesk desk;
  coach::Form1 main(ctx, coach_->rules, desk);
  main.Form_Load();
  // The timer is stopped so that the window never ticks on its own. Form1 is destroyed when this
  // function returns; it exists here only for its picture.
  main.Timer1->stop();
  Picture(main, QStringLiteral("coach-Form1-start"));
}

void ClassWindows::LogInTeams() {
  // Companies are named U1 to Un. Each gets a folder team-U1 and so on, its own connection, and
  // the same settings file entries as the instructor.
  const common::DbSettings& settings = game_.settings();
  for (int n = 1; n <= companies_; ++n) {
    const QString company = QStringLiteral("U%1").arg(n);
    const QString folder = game_.tempPath(QStringLiteral("team-") + company);
    QDir().mkpath(folder);
    auto team = std::make_unique<TeamProgram>(game_.connect(), company, folder);
    common::ProgramContext& ctx = team->seat.ctx;
    ctx.ProgramFolder = folder;
    WriteServerSettings(ctx, settings);

    team::T1login login(ctx);
    // The company is captured by value, so the failure still names it if the throw happens after
    // this loop iteration.
    login.endProgram = [company](int code) {
      throw ScenarioFailure(company + QStringLiteral(": the login ended the program with ") + QString::number(code));
    };
    // A raw pointer is captured because the TeamProgram object stays at the same address when its
    // unique_ptr is moved into teams_ below.
    TeamProgram* program = team.get();
    login.afterLogin = [program](common::ProgramContext& c) {
      // A successful login opens the team's office Form1 and keeps it in the program. A null
      // office pointer is how the check below detects a failed login.
      program->office = std::make_unique<team::Form1>(c, program->seat.rules, program->desk);
      program->office->Form_Load();
    };
    if (!login.Form_Load()) throw ScenarioFailure(company + QStringLiteral(": the login window did not load"));
    if (n == 1) Picture(login, QStringLiteral("team-login"));
    // The user name is the lower-case company, for example "u3" for U3.
    login.txtUser->setText(company.toLower());
    login.Text1->clear();
    team->seat.messages.clear();
    // A reset game's companies have no passwords: each team chooses one at its first login.
    team->seat.messages.inputs = {company + QStringLiteral("pw"), company + QStringLiteral("pw")};
    login.VistaButton1_Click();
    // A login succeeds only if the office opened and the context now belongs to this company.
    if (!team->office || ctx.CurrentCompany != company)
      throw ScenarioFailure(company + QStringLiteral(" was not logged in: ") + Shown(team->seat.messages));
    // The cash right after login is the starting point that CheckBooks compares the journal
    // against for the rest of the game.
    team->openingCash = scenario::Cash(ctx.db(), company);
    teams_.push_back(std::move(team));
  }
  // The office of one team as it opens after the login.
  Picture(*teams_.front()->office, QStringLiteral("team-office-year1"));
}

// ---------------------------------------------------------------- the meeting

void ClassWindows::advertise(TeamProgram& team, int year) {
  // `asked` records which windows Form7 opens. It is cleared before the click so that the check
  // below sees only this submission.
  team::Form7 window(team.seat.engine, team.asked);
  // Rows: the markets (本地 first); columns: P1..P5 from column 1. In year 2 the regional market is
  // open as well.
  const int number = team.seat.ctx.CurrentCompany.mid(1).toInt();
  // In year 1 every company puts 3 into local P1. In year 2 the value is 1 + number % 2, so U3
  // puts 2 and U4 puts 1.
  window.Grid1->setTextMatrix(1, 1, QString::number(year == 1 ? 3 : 1 + number % 2));
  // The regional market row is filled only when the grid shows it, which per the comment above is
  // from year 2.
  if (year == 2 && !window.Grid1->isRowHidden(2)) window.Grid1->setTextMatrix(2, 1, QStringLiteral("1"));
  team.seat.messages.clear();
  team.asked.opened.clear();
  window.Command1_Click();
  if (team.seat.messages.last() != QStringLiteral("本年度广告数据，提交完毕！"))
    throw ScenarioFailure(team.seat.ctx.CurrentCompany + QStringLiteral(": the advertising was not taken: ") +
                          Shown(team.seat.messages));
  // Submitting the advertising must open exactly one window, the seat window Netorder, and nothing
  // else.
  if (team.asked.opened != QStringList{QStringLiteral("Netorder")})
    throw ScenarioFailure(QStringLiteral("Form7 did not open the seat: ") + team.asked.opened.join(','));
  if (team.seat.ctx.CurrentCompany == QStringLiteral("U1"))
    Picture(window, QStringLiteral("team-Form7-year%1").arg(year));
}

void ClassWindows::AdvertiseAndMeet(int year) {
  for (auto& team : teams_) {
    // The meeting needs every team at the advertising step. A team standing anywhere else fails
    // before anything is submitted.
    if (team->seat.ctx.CurrentStep != QStringLiteral("广告业务"))
      throw ScenarioFailure(team->seat.ctx.CurrentCompany + QStringLiteral(" stands at ") + team->seat.ctx.CurrentStep);
    timed(QStringLiteral("action 广告业务"), [&] { advertise(*team, year); });
  }
  // After all advertising is in, the instructor's stop point must still be at 广告业务. That is why
  // advanceAll below expects every team to be held.
  if (scenario::StopPoint(coach_->ctx.db()) != QStringLiteral("广告业务"))
    throw ScenarioFailure(QStringLiteral("the stop point is not at 广告业务"));
  advanceAll(true);  // the stop point holds them until the meeting is over

  // Every team's seat window.
  std::vector<std::unique_ptr<team::Netorder>> seats;
  for (auto& team : teams_) {
    seats.push_back(std::make_unique<team::Netorder>(team->seat.ctx, team->seat.rules));
    seats.back()->Form_Load();
    // Every automatic timer (the seats', the control's and the server's) is stopped, so the loop
    // in openModal alone moves the meeting on.
    seats.back()->Timer1->stop();  // the test runs the seconds
  }

  common::ProgramContext& coachCtx = coach_->ctx;
  // Compares the instructor's current year with the year being played. A mismatch means an earlier
  // EndYear did not advance the year.
  if (coachCtx.CurrentYear != QString::number(year))
    throw ScenarioFailure(QStringLiteral("the instructor's program stands in year ") + coachCtx.CurrentYear);
  selection::NetCC control(coachCtx);
  control.Form_Load();
  control.Timer2->stop();
  Picture(control, QStringLiteral("coach-NetCC-year%1").arg(year));
  int picks = 0;
  bool serverShown = false;
  // Takes one order for a team whose turn has come. Cards come first, then the grid, and if
  // neither yields an order the team gives up with Command1.
  const auto pick = [&](TeamProgram& team, team::Netorder& seat) {
    // The first order it may take: on the cards, or in the grid of a class of more than 16.
    const auto taken = [&](const std::function<void()>& choose) {
      // A choice counts as taken only when Command2 becomes disabled and no message was shown. A
      // refusal shows a message or leaves the button enabled, and the next card or row is then
      // tried.
      choose();
      team.seat.messages.clear();
      seat.Command2_Click();
      return !seat.Command2->isEnabled() && team.seat.messages.shown.isEmpty();
    };
    for (int i = 0; i < 16; ++i) {
      // isVisibleTo(&seat) is used because the seat windows are never shown, so plain isVisible
      // would be false for every card.
      if (seat.Frame1->myorder[i]->isVisibleTo(&seat) && taken([&] { seat.Frame1->chooseCard(i); })) {
        ++picks;
        return;
      }
    }
    // Grid rows start at 1; row 0 is not treated as an order here.
    if (seat.Frame1->OrderGrid->isVisibleTo(&seat))
      for (int row = 1; row < seat.Frame1->OrderGrid->Rows(); ++row)
        if (taken([&] { seat.Frame1->chooseGridRow(row); })) {
          ++picks;
          return;
        }
    team.seat.messages.clear();
    seat.Command1_Click();  // nothing it may take: it gives up (the question answered Yes)
  };
  // The control would show the server dialog modally. This callback runs the whole meeting inside
  // that call instead, so Command1_Click below returns only after it ends. The static_cast assumes
  // the dialog is a selection::Netorder.
  control.openModal = [&](QDialog* dialog) {
    auto* server = static_cast<selection::Netorder*>(dialog);
    server->Timer1->stop();
    serverShown = true;
    bool pictured = false;
    // Each pass is one second: the control ticks first, then the server, then every seat. A seat
    // whose Command2 becomes enabled has its turn and picks. The loop gives up after 20000
    // seconds.
    for (int second = 0; second < 20000 && control.control().running(); ++second) {
      control.Timer2_Timer();
      // Stops as soon as the control's tick ends the meeting, so neither the server nor any seat
      // gets another tick after the end.
      if (!control.control().running()) break;
      server->Timer1_Timer();
      for (size_t k = 0; k < teams_.size(); ++k) {
        seats[k]->Timer1_Timer();
        if (seats[k]->Command2->isEnabled()) {
          // Only in year 1, and once: card 0 is selected just for the seat's picture, and pick
          // then makes its own choice.
          if (!pictured && year == 1) {
            Picture(*server, QStringLiteral("coach-Netorder-server"));
            seats[k]->Frame1->chooseCard(0);
            Picture(*seats[k], QStringLiteral("team-Netorder-seat"));
            pictured = true;
          }
          pick(*teams_[k], *seats[k]);
        }
      }
    }
    // If the meeting is still running after 20000 ticks it is reported as not ending, instead of
    // looping forever.
    if (control.control().running()) throw ScenarioFailure(QStringLiteral("the meeting does not end"));
  };
  coach_->messages.clear();
  // Starts the meeting. The openModal callback above runs every second of it before this call
  // returns.
  control.Command1_Click();
  if (!serverShown) throw ScenarioFailure(QStringLiteral("the meeting did not start: ") + Shown(coach_->messages));
  if (picks == 0) throw ScenarioFailure(QStringLiteral("nobody took an order at the meeting"));
  // The end of the meeting moves the stop point to 財务报表, so the teams can leave advertising and
  // play the year.
  if (scenario::StopPoint(coachCtx.db()) != QStringLiteral("财务报表"))
    throw ScenarioFailure(QStringLiteral("the meeting left the stop point at ") + scenario::StopPoint(coachCtx.db()));
  // One more tick lets each seat window read the finished state before the seat windows are
  // destroyed.
  for (auto& seat : seats) seat->Timer1_Timer();  // the seats see the end of the meeting
}

void ClassWindows::LeaveAdvertising(int year) {
  // Now that the stop point has moved, every team must leave advertising without being held.
  advanceAll(false);
  checkBooks(QStringLiteral("after the meeting of year %1").arg(year));
}

QString ClassWindows::AuctionRound(int year, const QString& winner, const QString& loser) {
  common::ProgramContext& ctx = coach_->ctx;
  // The instructor adds an auction order of the year in the order editor.
  orders::AuctionOrderForm order{QStringLiteral("%1LP1").arg(year), QString::number(year), QStringLiteral("本地"),
                                 QStringLiteral("P1"), QStringLiteral("2")};
  // AddAuctionOrder's answer must equal kOrderAdded; any other text is thrown as the reason the
  // order was refused.
  if (const QString added = orders::AddAuctionOrder(ctx.db(), order, int(common::LeadingNumber(ctx.OperatingYears))); added != orders::kOrderAdded)
    throw ScenarioFailure(QStringLiteral("the auction order was not added: ") + added);

  // The auction reads time only through this clock, in milliseconds. It stays at 0 until the loop
  // below sets it.
  int64_t now = 0;
  selection::NetPai control(ctx, coach_->rules);
  control.Clock = [&now] { return now; };
  control.Form_Load();
  // The year entry reads "第2年" in year 2. Without it the auction cannot be started.
  if (!Choose(control.Combo1, QStringLiteral("第%1年").arg(year)))
    throw ScenarioFailure(QStringLiteral("the auction window offers no year ") + QString::number(year));
  control.Combo1_Click();
  coach_->messages.clear();
  control.Command1_Click();
  // The timer is stopped after Command1 starts the auction, so the loop below gives every tick.
  control.Timer1->stop();  // the test runs the seconds
  // Starting shows no message when it succeeds, so any shown text is treated as a refusal.
  if (!coach_->messages.shown.isEmpty())
    throw ScenarioFailure(QStringLiteral("the auction did not start: ") + Shown(coach_->messages));

  // Two seats bid for the order: the winner at the lowest price of its list, the other at the highest.
  for (const QString& company : {winner, loser}) {
    // The company's number chooses its program: "U4" is teams_[3].
    TeamProgram& team = *teams_[company.mid(1).toInt() - 1];
    team::NetPai seat(team.seat.ctx, team.seat.rules);
    seat.Form_Load();
    seat.Timer2->stop();
    int row = 1;
    while (row < seat.Grid1->Rows() && seat.Grid1->TextMatrix(row, 1) != order.number) ++row;
    if (row == seat.Grid1->Rows())
      throw ScenarioFailure(company + QStringLiteral(" sees no auction order ") + order.number);
    seat.Grid1->setCurrentCell(row, 1);
    seat.Grid1_Click();
    // The winner takes the first entry of the price list and the loser the last. The comment above
    // relies on the list being ordered from low to high.
    seat.Combo1->setCurrentIndex(company == winner ? 0 : seat.Combo1->count() - 1);
    if (company == winner) {
      // One tick of the seat's own timer before the picture, so the picture shows the round's
      // remaining time.
      seat.Timer2_Timer();  // a second of the seat: the round's remaining time
      Picture(seat, QStringLiteral("team-NetPai-bid"));
    }
    team.seat.messages.clear();
    seat.VistaButton1_Click();
    // A bid that is accepted shows no message.
    if (!team.seat.messages.shown.isEmpty())
      throw ScenarioFailure(company + QStringLiteral(": the bid was refused: ") + Shown(team.seat.messages));
  }
  control.show();
  Picture(control, QStringLiteral("coach-NetPai-running"));

  // The round's seconds, then the end of the auction.
  const int seconds = selection::ReadAuctionSettings(ctx.db()).roundSeconds;
  // Ticks once per simulated second, setting the clock to second * 1000. For a round of 30 seconds
  // this is at most 32 ticks, ending at 32000 ms, and it stops early once kAuctionOver appears.
  for (int second = 1; second <= seconds + 2 && !coach_->messages.texts().contains(selection::kAuctionOver); ++second) {
    now = second * 1000;
    control.Timer1_Timer();
  }
  if (!coach_->messages.texts().contains(selection::kAuctionOver))
    throw ScenarioFailure(QStringLiteral("the auction does not end: ") + Shown(coach_->messages));
  Picture(control, QStringLiteral("coach-NetPai-over"));
  // The test uses the returned number to look up which company the order went to.
  return order.number;
}

// ---------------------------------------------------------------- the year's steps

void ClassWindows::longLoan(TeamProgram& team) {
  team::LoanLong window(team.seat.ctx, team.seat.rules);
  window.Form_Load();
  // Asks for 20 when the amount list offers it, and otherwise for the first entry.
  if (!Choose(window.Combo3, QStringLiteral("20"))) window.Combo3->setCurrentIndex(0);
  window.Combo2->setCurrentIndex(window.Combo2->count() - 1);  // the longest term
  team.seat.messages.clear();
  window.Command1_Click();
  // A used-up credit line ends the step without a loan and without the picture. Any other refusal
  // throws inside LoanGranted.
  if (!LoanGranted(team, QStringLiteral("long loan"))) return;
  if (team.seat.ctx.CurrentCompany == QStringLiteral("U1")) Picture(window, QStringLiteral("team-LoanLong"));
}

void ClassWindows::shortLoan(TeamProgram& team, int year) {
  team::LoanShort window(team.seat.engine, QString());
  window.Form_Load();
  // Year 1 asks for 20 and year 2 for 10, falling back to the first entry. LoanGranted's result is
  // not used, so a company without credit simply goes on.
  if (!Choose(window.Combo2, year == 1 ? QStringLiteral("20") : QStringLiteral("10")))
    window.Combo2->setCurrentIndex(0);
  team.seat.messages.clear();
  window.Command1_Click();
  LoanGranted(team, QStringLiteral("short loan"));
}

bool ClassWindows::highInterestLoan(TeamProgram& team) {
  // Unlike shortLoan, this window is opened with "2" as its second argument. The result is judged
  // by the exact granted text alone and nothing is thrown, so advanceAll can stop retrying when
  // the loan is refused.
  team::LoanShort window(team.seat.engine, QStringLiteral("2"));
  window.Form_Load();
  if (!Choose(window.Combo2, QStringLiteral("10"))) window.Combo2->setCurrentIndex(0);
  team.seat.messages.clear();
  window.Command1_Click();
  return team.seat.messages.last() == kLoanGranted;
}

void ClassWindows::orderMaterials(TeamProgram& team, int year, int quarter) {
  team::OrderYuancailiao window(team.seat.ctx, team.seat.rules);
  window.Form_Load();
  // R1 for the P1 batches; R2 once P2 is about to be made.
  Choose(window.Text1[0], QStringLiteral("2"));
  if ((year == 1 && quarter == 4) || (year == 2 && quarter == 1)) Choose(window.Text1[1], QStringLiteral("1"));
  // Cash and the number of 原材料业务 rows are taken before the click. The order counts as failed only
  // when neither of them changed.
  const double before = scenario::Cash(team.seat.ctx.db(), team.seat.ctx.CurrentCompany);
  const QString rows = team.seat.ctx.db().scalar(QStringLiteral("select count(*) from 原材料业务 where 公司 = ?"),
                                                 {team.seat.ctx.CurrentCompany});
  team.seat.messages.clear();
  window.Command1_Click();
  const QString after = team.seat.ctx.db().scalar(QStringLiteral("select count(*) from 原材料业务 where 公司 = ?"),
                                                  {team.seat.ctx.CurrentCompany});
  if (after == rows && before == scenario::Cash(team.seat.ctx.db(), team.seat.ctx.CurrentCompany))
    throw ScenarioFailure(team.seat.ctx.CurrentCompany + QStringLiteral(": the materials were not ordered: ") +
                          Shown(team.seat.messages));
  if (team.seat.ctx.CurrentCompany == QStringLiteral("U1") && year == 1 && quarter == 1)
    Picture(window, QStringLiteral("team-OrderYuancailiao"));
}

void ClassWindows::deliver(TeamProgram& team) {
  team::OrderJiaoHuo window(team.seat.ctx, team.seat.rules);
  window.Form_Load();
  // Every order of the list is tried: those in stock and in their window go, the others stay.
  for (int row = 1; row < window.Grid3->Rows();) {
    const int rowsBefore = window.Grid3->Rows();
    window.Grid3_Click(row);
    // An empty first field after the click means no order was selected, which ends the loop.
    if (window.Text1[0]->text().isEmpty()) break;
    team.seat.messages.clear();
    window.Command1_Click();
    // An unchanged or larger row count means the delivery was refused, so the next row is tried.
    if (window.Grid3->Rows() >= rowsBefore) ++row;  // refused: the next one
  }
}

void ClassWindows::develop(TeamProgram& team, int kind, const QStringList& items) {
  // The kind arrives as an int and is cast back to DevelopmentKind. playStep passes the enum
  // values cast to int.
  team::DevelopmentDialog window(team.seat.ctx, team.seat.rules, static_cast<team::DevelopmentKind>(kind));
  window.Form_Load();
  bool ticked = false;
  for (const QString& item : items) {
    bool listed = false;
    for (const team::DevelopmentDialog::Row& row : window.rows)
      if (row.check->text() == item) {
        listed = true;
        // A box that is disabled is treated as developed already. It still counts as listed, so
        // that item raises no failure.
        if (!row.check->isEnabled()) continue;  // developed already
        row.check->setChecked(true);
        ticked = true;
      }
    // An item missing from the dialog is a failure, even if other items were ticked.
    if (!listed) throw ScenarioFailure(QStringLiteral("the development dialog lists no ") + item);
  }
  // With nothing new to tick, the dialog is never submitted. This happens when every item asked
  // for is already developed.
  if (!ticked) return;
  team.seat.messages.clear();
  window.Command1_Click();
  // v错误提示 shows a refusal; an empty text means the development was booked.
  if (!window.v错误提示->text().isEmpty())
    throw ScenarioFailure(team.seat.ctx.CurrentCompany + QStringLiteral(": the development was refused: ") +
                          window.v错误提示->text() + QStringLiteral(" ") + Shown(team.seat.messages));
}

void ClassWindows::playStep(TeamProgram& team, int year) {
  // Step names are matched exactly for the three single steps and by prefix for the rest, which
  // per the comparisons may carry more text after the name.
  const QString& step = team.seat.ctx.CurrentStep;
  const int quarter = Quarter(team);
  if (step == QStringLiteral("长期贷款")) {
    longLoan(team);
  } else if (step.startsWith(QStringLiteral("短期贷款"))) {
    // Short loans are taken in quarter 1 only. In the other quarters the step is left with no
    // action.
    if (quarter == 1) shortLoan(team, year);
  } else if (step.startsWith(QStringLiteral("原料订单"))) {
    orderMaterials(team, year, quarter);
  } else if (step.startsWith(QStringLiteral("订单交货"))) {
    deliver(team);
  } else if (step.startsWith(QStringLiteral("产品研发"))) {
    // Only year 1 develops P2. In year 2 the step is left with no action.
    if (year == 1) develop(team, static_cast<int>(team::DevelopmentKind::Products), {QStringLiteral("P2")});
  } else if (step == QStringLiteral("市场开拓")) {
    develop(team, static_cast<int>(team::DevelopmentKind::Markets), {QStringLiteral("区域")});
  } else if (step == QStringLiteral("相关认证")) {
    develop(team, static_cast<int>(team::DevelopmentKind::Certificates), {QStringLiteral("ISO9K")});
  } else if (step.startsWith(QStringLiteral("购买厂房"))) {
    // Every third company (from U2) rents another small factory in the second quarter of year 1.
    if (year == 1 && quarter == 2 && team.seat.ctx.CurrentCompany.mid(1).toInt() % 3 == 2) rentFactory(team);
  } else if (step.startsWith(QStringLiteral("生产管理"))) {
    // The lines are handled by the scenario player. checkLines then confirms that the window flags
    // no line as still to be handled.
    team.player.act();  // the lines: the scenario player's plan
    checkLines(team, year, quarter);
  } else {
    // Any other step is left to the scenario player.
    team.player.act();
  }
}

void ClassWindows::rentFactory(TeamProgram& team) {
  team::ShopBuy window(team.seat.ctx, team.seat.rules);
  window.Form_Load();
  // Both lists must offer their entry. Combo_Click afterwards lets the window take in the two
  // choices before the submit.
  if (!Choose(window.Combo1, QStringLiteral("小厂房")) || !Choose(window.Combo2, QStringLiteral("租用")))
    throw ScenarioFailure(QStringLiteral("ShopBuy offers no small factory to rent"));
  window.Combo_Click();
  team.seat.messages.clear();
  window.Command1_Click();
  // v是否购买 stays false when the factory was not taken.
  if (!window.v是否购买)
    throw ScenarioFailure(team.seat.ctx.CurrentCompany + QStringLiteral(": the factory was not rented: ") +
                          Shown(team.seat.messages));
  if (team.seat.ctx.CurrentCompany == QStringLiteral("U2")) Picture(window, QStringLiteral("team-ShopBuy"));
}

void ClassWindows::checkLines(TeamProgram& team, int year, int quarter) {
  // The line management of each factory marks no line as still to be handled.
  team::Form5 window(team.seat.ctx, team.seat.rules);
  window.Form_Load();
  // Goes through every factory in Combo1, and every slot up to kManagedSlots in each. The failure
  // numbers the line from 1 (slot + 1).
  for (int f = 0; f < window.Combo1->count(); ++f) {
    window.Combo1->setCurrentIndex(f);
    window.Combo1_Click();
    for (int slot = 0; slot < team::kManagedSlots; ++slot)
      if (!window.LineNeedsHandlingText(slot).isEmpty())
        throw ScenarioFailure(QStringLiteral("%1: the line management shows line %2 of factory %3 still to handle")
                                  .arg(team.seat.ctx.CurrentCompany)
                                  .arg(slot + 1)
                                  .arg(window.Combo1->currentText()));
    // Pictures every factory's view, but only for U2 in year 1, quarter 3.
    if (team.seat.ctx.CurrentCompany == QStringLiteral("U2") && year == 1 && quarter == 3)
      Picture(window, QStringLiteral("team-Form5-factory%1").arg(f + 1));
  }
}

void ClassWindows::PlayToStatements(int year) {
  // At most 100 rounds. Each round every team plays the step U1 stands at, all teams move on, and
  // the books are checked. The year is complete when U1 reaches 财务报表.
  for (int round = 0; round < 100; ++round) {
    const QString step = teams_.front()->seat.ctx.CurrentStep;
    if (step == QStringLiteral("财务报表")) return;
    for (auto& team : teams_) {
      // All teams must stand at the same step. One team at a different step means the class has
      // drifted apart, which is a failure.
      if (team->seat.ctx.CurrentStep != step)
        throw ScenarioFailure(team->seat.ctx.CurrentCompany + QStringLiteral(" stands at ") +
                              team->seat.ctx.CurrentStep + QStringLiteral(", the others at ") + step);
      timed(QStringLiteral("action ") + step, [&] { playStep(*team, year); });
    }
    advanceAll(false);
    checkBooks(QStringLiteral("leaving %1 of year %2").arg(step).arg(year));
  }
  // Reached only if 100 rounds pass without U1 arriving at 财务报表.
  throw ScenarioFailure(QStringLiteral("the year does not reach 财务报表"));
}

// ---------------------------------------------------------------- the year's end

void ClassWindows::submit(TeamProgram& team, Submission how) {
  common::ProgramContext& ctx = team.seat.ctx;
  team::ReportInsert window(ctx, team.seat.rules);
  window.show();
  // The players type the automatic figures into the cells they fill; the derived cells follow.
  const statements::AutoStatements a =
      statements::ComputeAutoStatements(ctx, team.seat.rules, ctx.CurrentCompany, ctx.CurrentTime, ctx.CurrentStep);
  // Only the cells the players fill are typed: expense rows 1–9 in column 1, the listed income
  // rows in column 2, and the listed balance rows in columns 2 and 5.
  for (int r = 1; r <= 9; ++r) window.Grid1->setTextMatrix(r, 1, a.expense.text(r, 1));
  for (int r : {1, 2, 6, 8, 9, 11}) window.Grid2->setTextMatrix(r, 2, a.income.text(r, 2));
  for (int r : {2, 3, 4, 5, 6, 9, 10, 11}) window.Grid3->setTextMatrix(r, 2, a.balance.text(r, 2));
  for (int r : {2, 3, 4, 6, 9}) window.Grid3->setTextMatrix(r, 5, a.balance.text(r, 5));
  const auto penalties = [&] {
    return ctx.db().scalar(QStringLiteral("select count(*) from 记录罚分 where 公司 = ?"), {ctx.CurrentCompany});
  };
  // The penalty count is compared as the text the query returns, before and after the wrong
  // submission.
  const QString penaltiesBefore = penalties();
  team.seat.messages.clear();
  if (how == Submission::WrongThenCorrected) {
    // Writes the automatic figure plus one into balance row 2, column 2. The refusal must be
    // exactly kSubmissionWrong, and the penalty count must have changed.
    window.Grid3->setTextMatrix(2, 2, common::FormatNumber(a.balance.number(2, 2) + 1));  // 现金 one too many
    window.Command2_Click();
    if (team.seat.messages.texts() != QStringList{team::kSubmissionWrong} || penalties() == penaltiesBefore)
      throw ScenarioFailure(ctx.CurrentCompany + QStringLiteral(": the wrong figure was not refused: ") +
                            Shown(team.seat.messages));
    window.SSTab1->setCurrentIndex(2);
    Picture(window, QStringLiteral("team-ReportInsert-wrong-year%1").arg(common::YearOfTime(ctx.CurrentTime)));
    team.seat.messages.clear();
    // The correct figure is restored, and the method falls through to the ordinary submission in
    // the else branch.
    window.Grid3->setTextMatrix(2, 2, a.balance.text(2, 2));
  }
  if (how == Submission::Forced) {
    // Command3 forces the statements in. Only the last message, which must be kForcedDone, is
    // checked, because the fee question comes before it.
    window.Command3_Click();  // the fee question answered Yes
    if (team.seat.messages.last() != team::kForcedDone)
      throw ScenarioFailure(ctx.CurrentCompany + QStringLiteral(": the forced submission was refused: ") +
                            Shown(team.seat.messages));
  } else {
    window.Command2_Click();
    // A submission that is typed or corrected must show exactly one message, kSubmissionDone.
    if (team.seat.messages.texts() != QStringList{team::kSubmissionDone})
      throw ScenarioFailure(ctx.CurrentCompany + QStringLiteral(": the statements were refused: ") +
                            Shown(team.seat.messages));
  }
}

void ClassWindows::SubmitStatements(const QHash<QString, Submission>& how) {
  for (auto& team : teams_) {
    if (team->seat.ctx.CurrentStep != QStringLiteral("财务报表"))
      throw ScenarioFailure(team->seat.ctx.CurrentCompany + QStringLiteral(" stands at ") + team->seat.ctx.CurrentStep);
    timed(QStringLiteral("action 财务报表"),
          [&] { submit(*team, how.value(team->seat.ctx.CurrentCompany, Submission::Typed)); });
    // Each company's stored statements are checked right after its own submission, before the next
    // company submits.
    storedAsAutomatic(*team);
  }
  checkBooks(QStringLiteral("after the statements"));
}

void ClassWindows::storedAsAutomatic(TeamProgram& team) {
  // The statements stored for the year are the automatic ones, line by line.
  common::ProgramContext& ctx = team.seat.ctx;
  // The ranges checked here are wider than the cells typed in submit: expense rows 1–10 and income
  // rows 1–12, and balance rows 2–13 in both columns. So the derived cells the program filled in
  // must also equal the automatic ones.
  const team::StatementEntryForm stored = team::LoadStatementEntry(ctx);
  const statements::AutoStatements a =
      statements::ComputeAutoStatements(ctx, team.seat.rules, ctx.CurrentCompany, ctx.CurrentTime, ctx.CurrentStep);
  QStringList differences;
  const auto compare = [&](const char* sheet, const statements::StatementTable& typed,
                           const statements::StatementTable& automatic, int fromRow, int toRow, int col) {
    // A stored text is compared by its leading number with the automatic number. Every difference
    // is collected before anything is thrown, so one failure lists them all.
    for (int r = fromRow; r <= toRow; ++r)
      if (common::LeadingNumber(typed.text(r, col)) != automatic.number(r, col))
        differences << QStringLiteral("%1 row %2 column %3: %4, automatic %5")
                           .arg(QString::fromUtf8(sheet))
                           .arg(r)
                           .arg(col)
                           .arg(typed.text(r, col), automatic.text(r, col));
  };
  compare("expense", stored.expense, a.expense, 1, 10, 1);
  compare("income", stored.income, a.income, 1, 12, 2);
  compare("balance", stored.balance, a.balance, 2, 13, 2);
  compare("balance", stored.balance, a.balance, 2, 13, 5);
  if (!differences.isEmpty())
    throw ScenarioFailure(ctx.CurrentCompany + QStringLiteral("'s stored statements differ from the automatic ones: ") +
                          differences.join(QStringLiteral("; ")));
}

void ClassWindows::EndYear(int year) {
  common::ProgramContext& ctx = coach_->ctx;
  testsupport::RecordingDesk desk;
  // A fresh instructor main window is used for the year's end. Its timer is stopped and its clocks
  // are replaced below.
  coach::Form1 main(ctx, coach_->rules, desk);
  main.Form_Load();
  main.Timer1->stop();
  // A fixed local time, one hour later for each year, so every run shows the same times.
  const QDateTime now(QDate(2026, 12, 12), QTime(9, 0, 0).addSecs(year * 3600));
  main.localNow = [now] { return now; };
  // The instructor's sweep runs on the test's clock, as on a slow machine: every stamp is more than
  // three seconds old by then and is cleared, whatever the speed of this run.
  const QDateTime sweepTime = instructor::DatabaseNow(ctx.db()).addSecs(5);
  main.databaseNow = [sweepTime] { return sweepTime; };
  main.Timer1_Timer();
  main.ucHelp11->today = [now] { return now.date(); };
  main.ucHelp11->Timer1->stop();
  // The countdown of the statements, three seconds of it.
  main.ucHelp11->VistaButton1_Click();
  main.ucHelp11->Timer1->stop();
  for (int second = 0; second < 3; ++second) main.ucHelp11->Timer1_Timer();
  // After three ticks the label must show the item's minutes less two seconds. For example, 10
  // minutes gives CountdownText(598).
  const int minutes = instructor::EffectiveMinutes(ctx.db(), instructor::kReportSubmitItem);
  if (main.ucHelp11->Label2->text() != instructor::kReportSubmitItem ||
      main.ucHelp11->Label5->text() != instructor::CountdownText(minutes * 60 - 2))
    throw ScenarioFailure(QStringLiteral("the countdown shows ") + main.ucHelp11->Label2->text() + QLatin1Char(' ') +
                          main.ucHelp11->Label5->text());
  Picture(main, QStringLiteral("coach-Form1-year%1-end").arg(year));

  // The monitor: every company online with its statements in (√√ for the forced ones), the stop
  // point at 财务报表. The team programs beat once more just before it is read, taking back the
  // stamps the sweep cleared, as running programs do.
  for (auto& team : teams_) team->office->Timer1_Timer();
  {
    // The block destroys the monitor before the teams move on. RadioButton2 checked is taken as
    // the stop point being at 财务报表.
    coach::Form7 monitor(ctx, coach_->rules);
    if (!monitor.RadioButton2->isChecked()) throw ScenarioFailure(QStringLiteral("the monitor's stop point"));
    // In every company row, column 2 must start with √ (√√ for forced statements) and column 6
    // must be √.
    for (int r = 1; r < monitor.Grid1->Rows(); ++r)
      if (!monitor.Grid1->TextMatrix(r, 2).startsWith(QStringLiteral("√")) ||
          monitor.Grid1->TextMatrix(r, 6) != QStringLiteral("√"))
        throw ScenarioFailure(QStringLiteral("the monitor shows %1: statements %2, online %3")
                                  .arg(monitor.Grid1->TextMatrix(r, 0), monitor.Grid1->TextMatrix(r, 2),
                                       monitor.Grid1->TextMatrix(r, 6)));
    monitor.SSTab1->setCurrentIndex(0);
    Picture(monitor, QStringLiteral("coach-monitor-year%1").arg(year));
  }
  // The teams must be held by the stop point. U1 then sends the secretary away and reactivates its
  // office for the picture.
  advanceAll(true);                                 // the teams wait at the stop point
  teams_.front()->office->V总经理秘书暂缓_Click();  // the held team sends the secretary away
  teams_.front()->office->Form_Activate();
  Picture(*teams_.front()->office, QStringLiteral("team-office-year%1-end").arg(year));

  // In the last year the year is not advanced, and the teams stay held.
  if (year >= scenario::kYears) return;
  coach_->messages.clear();
  // Answers Yes to the confirmation. The advance counts only if the expected message appears and
  // CurrentYear has gone up by one.
  coach_->messages.answers = {true};
  main.Image1_Click(9);
  if (coach_->messages.last() != QStringLiteral("准备开始下一年度的广告竞单") ||
      ctx.CurrentYear != QString::number(year + 1))
    throw ScenarioFailure(QStringLiteral("the year advance: ") + Shown(coach_->messages));
  // Clicked once more to restart the countdown that stopped at the year's end. Then every team
  // moves into the new year without being held.
  main.ucHelp11->VistaButton1_Click();  // the countdown stopped at the year's end
  advanceAll(false);
}

void ClassWindows::Results() {
  common::ProgramContext& ctx = coach_->ctx;
  scoring::Form4 board(ctx, coach_->rules);
  // Every company's equity of each year as its submitted balance sheet gives it.
  for (int n = 1; n <= companies_; ++n) {
    const QString company = QStringLiteral("U%1").arg(n);
    if (board.Grid1->TextMatrix(n, 0) != company)
      throw ScenarioFailure(QStringLiteral("the results board's row %1 is ").arg(n) + board.Grid1->TextMatrix(n, 0));
    for (int year = 1; year <= scenario::kYears; ++year) {
      // value(0) gives an empty row when the year has no balance sheet, and the check below treats
      // that as a failure.
      const common::TextRow sheet = ctx.db()
                                        .query(QStringLiteral("select 股东资本, 利润留存, 年度净利 from T资产负债表 "
                                                              "where 经营年度 = ? and 公司名称 = ?"),
                                               {QString::number(year), company})
                                        .value(0);
      double equity = 0;
      // Each cell counts by its leading number. For example, 50, 3 and -2 give 51.
      for (const QString& cell : sheet) equity += common::LeadingNumber(cell);
      const QString shown = board.Grid1->TextMatrix(n, 2 + year);
      if (sheet.isEmpty() || common::LeadingNumber(shown) != equity)
        throw ScenarioFailure(QStringLiteral("the results board shows %1 for %2 in year %3, the balance sheet %4")
                                  .arg(shown, company)
                                  .arg(year)
                                  .arg(common::FormatNumber(equity)));
    }
  }
  Picture(board, QStringLiteral("coach-Form4-results"));
  // A company row opens its score sheet, whose total is the board's.
  QString sheetTotal;
  // The score sheet opens modally. The callback records its total and takes its picture, and a
  // dialog of any other kind fails.
  board.openModal = [&](QDialog* window) {
    auto* sheet = qobject_cast<scoring::Score*>(window);
    if (!sheet) throw ScenarioFailure(QStringLiteral("the results board opened no score sheet"));
    sheetTotal = sheet->Label13->text();
    Picture(*sheet, QStringLiteral("coach-Score-U1"));
  };
  // A click on row 1 opens U1's sheet. Its total must equal the text of the board's first score.
  board.Grid1_Click(1);
  if (sheetTotal.isEmpty() || sheetTotal != board.board().scores.value(0).totalText)
    throw ScenarioFailure(QStringLiteral("the score sheet's total ") + sheetTotal);

  // A team's program shows the same board.
  TeamProgram& team = *teams_.front();
  // The team's board must match the instructor's cell by cell, across every column of every
  // company row.
  scoring::Form4 teamBoard(team.seat.ctx, team.seat.rules);
  for (int n = 1; n <= companies_; ++n)
    for (int c = 0; c < board.Grid1->Cols(); ++c)
      if (teamBoard.Grid1->TextMatrix(n, c) != board.Grid1->TextMatrix(n, c))
        throw ScenarioFailure(QStringLiteral("the team's results board differs in row %1, column %2: %3, not %4")
                                  .arg(n)
                                  .arg(c)
                                  .arg(teamBoard.Grid1->TextMatrix(n, c), board.Grid1->TextMatrix(n, c)));
  Picture(teamBoard, QStringLiteral("team-Form4-results"));
}

// ---------------------------------------------------------------- moving on, the checks

template <class Action>
void ClassWindows::timed(const QString& kind, Action&& action) {
  // Without a latency recorder the action just runs. Otherwise its duration is recorded in
  // milliseconds, for example 2,500,000 ns as 2.5.
  if (!latency) {
    action();
    return;
  }
  QElapsedTimer clock;
  clock.start();
  // If the action throws, the exception leaves before record is reached, so nothing is recorded
  // for it.
  action();
  latency->record(kind, static_cast<double>(clock.nsecsElapsed()) / 1e6);
}

void ClassWindows::advanceAll(bool expectHeld) {
  // Each team asks the secretary of its office to move on; the instructor's stop point holds the
  // team with one message.
  for (auto& team : teams_) {
    common::ProgramContext& ctx = team->seat.ctx;
    // One office second is run before each move, so the office sees the current state.
    timed(QStringLiteral("poll"), [&] { team->office->Timer1_Timer(); });  // a second of the office
    // Where the team stands, as time|step. A move counts only when this text changes.
    const QString from = ctx.CurrentTime + QLatin1Char('|') + ctx.CurrentStep;
    const auto moveOn = [&] {
      team->seat.messages.clear();
      timed(QStringLiteral("step change"), [&] {
        team->office->Label1_Click();
        // Moving on takes two clicks: the office's label, then the secretary's agreement.
        team->office->V总经理秘书同意_Click();
      });
      return ctx.CurrentTime + QLatin1Char('|') + ctx.CurrentStep != from;
    };
    bool held = !moveOn();
    // In a larger class a company that won few orders can run short of cash to leave a step: its
    // players raise it with a high-interest loan of 10 at a time, as the message asks.
    for (int k = 0; k < 6 && held && !expectHeld && CashShort(team->seat.messages); ++k) {
      if (!highInterestLoan(*team)) break;
      held = !moveOn();
    }
    // Each team must be held exactly when a hold is expected. A held team must have shown exactly
    // one message, the stop point's.
    if (held != expectHeld || (held && team->seat.messages.shown.size() != 1))
      throw ScenarioFailure(ctx.CurrentCompany +
                            (expectHeld ? QStringLiteral(" was not held at ") : QStringLiteral(" was held at ")) +
                            from + QStringLiteral(": ") + Shown(team->seat.messages));
  }
}

QStringList ClassWindows::BookProblems(const QString& when) {
  QStringList problems;
  // The instructor's context reads the books of every company, each measured against the cash
  // recorded at its login.
  for (auto& team : teams_)
    for (const QString& problem :
         scenario::CheckBooks(coach_->ctx, coach_->rules, team->seat.ctx.CurrentCompany, team->openingCash))
      problems << when + QStringLiteral(": ") + problem;
  return problems;
}

void ClassWindows::checkBooks(const QString& when) {
  // Does nothing unless checkBooksEveryStep is set. BookProblems is still available for the check
  // at the end.
  if (!checkBooksEveryStep) return;
  const QStringList problems = BookProblems(when);
  // All problems are raised together as one failure, one per line.
  if (!problems.isEmpty()) throw ScenarioFailure(problems.join(QLatin1Char('\n')));
}

}  // namespace classwindows
