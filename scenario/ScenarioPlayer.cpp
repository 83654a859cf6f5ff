#include "scenario/ScenarioPlayer.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/Numbers.h"
#include "common/TimeCounter.h"
#include "engine/OpsAdvertising.h"
#include "engine/OpsDelivery.h"
#include "engine/OpsDevelopment.h"
#include "engine/OpsFactories.h"
#include "engine/OpsLines.h"
#include "engine/OpsLoans.h"
#include "engine/OpsRawMaterials.h"
#include "engine/Position.h"
#include "engine/Settlements.h"
#include "engine/Snapshots.h"
#include "engine/StepChecks.h"
#include "engine/StepWalk.h"
#include "instructor/init/GameReset.h"
#include "instructor/init/OpeningPosition.h"
#include "scenario/CompanyThreads.h"
#include "selection/ReleaseControl.h"
#include "selection/Seat.h"
#include "selection/TurnServer.h"
#include "statements/AutoStatements.h"
#include "statements/Getters.h"
#include "statements/StatementSaves.h"

namespace scenario {
namespace {

double Num(const QString& text) { return common::LeadingNumber(text); }
QVariant Whole(int64_t n) { return QVariant::fromValue<qlonglong>(n); }
int NumberOf(const QString& company) { return company.mid(1).toInt(); }

// The largest whole number of tens not above a credit line (loans are granted in tens).
double Tens(double line) { return line > 0 ? std::floor(line / 10) * 10 : 0; }

// Amounts compared to the cent.
bool SameAmount(double a, double b) { return std::llround(a * 100) == std::llround(b * 100); }

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The texts the step walk shows while the instructor's stop point holds the company.
const QStringList& HoldTexts() {
  static const QStringList texts{QStringLiteral("市场竞单过程尚未完毕，请等待。"),
                                 QStringLiteral("业务进行到年度终结位置，请等待服务器指令。")};
  return texts;
}

QString Shown(const platform::ScriptedMessages& messages) { return messages.texts().join(QStringLiteral(" | ")); }

// Whether an order with this 条件1 may be delivered in quarter q ("" is any quarter).
bool InWindow(const QString& window, int q) {
  if (window.isEmpty()) return true;
  const QStringList bounds = window.split(QLatin1Char('-'));
  const int from = bounds.value(0).toInt();
  const int to = bounds.size() > 1 ? bounds.value(1).toInt() : from;
  return q >= from && q <= to;
}

// work(i) for each company: at once in the companies' own threads, else one after the other here.
void ForEachCompany(CompanyThreads* threads, int companies, const std::function<void(int)>& work) {
  if (!threads) {
    for (int i = 0; i < companies; ++i) work(i);
    return;
  }
  if (threads->size() != companies)
    throw ScenarioFailure(QStringLiteral("%1 threads for %2 companies").arg(threads->size()).arg(companies));
  threads->eachAtOnce(work);
}

}  // namespace

// ---------------------------------------------------------------- the instructor's side

CoachSeat::CoachSeat(std::unique_ptr<common::Database> connection) {
  ctx.DbConnection = std::move(connection);
  ctx.messages = &messages;
  common::InitMarketNames(ctx);
  rules::LoadCoachRules(ctx.db(), rules);
  statements::InstallAutoStatementCalculator(ctx, rules);
}

namespace {

void Reset(CoachSeat& coach, int companies, int years, bool shippedOrders) {
  coach.messages.answers = {true, shippedOrders};  // reset: Yes; the shipped order file
  coach.messages.clear();
  const bool done = instructor::ResetGame(
      coach.ctx, coach.rules,
      {QString::number(companies), QString::number(years), instructor::kTeaching, QStringLiteral("规则1")});
  if (!done) throw ScenarioFailure(QStringLiteral("the reset was refused: ") + Shown(coach.messages));
}

}  // namespace

void ResetClass(CoachSeat& coach, int companies, int years) { Reset(coach, companies, years, false); }

void ResetClassWithShippedOrders(CoachSeat& coach, int companies) {
  Reset(coach, companies, kYears, true);
  if (coach.ctx.db().scalar(QStringLiteral("select count(*) from 市场订单")) == QLatin1String("0"))
    throw ScenarioFailure(QStringLiteral("the reset imported no orders: ") + Shown(coach.messages));
}

void SetStopPoint(common::Database& db, const QString& step) {
  db.execute(QStringLiteral("update 系统参数 set 业务停止点 = ?"), {step});
}

QString StopPoint(common::Database& db) { return db.scalar(QStringLiteral("select 业务停止点 from 系统参数 limit 1")); }

// ---------------------------------------------------------------- market orders

QVector<Lot> YearLots(int year, int companies) {
  struct Terms {
    QString market, letter, product;
    int quantity, total;
    QString term, window;
  };
  QVector<Terms> terms;
  if (year == 1) {
    terms = {{"本地", "L", "P1", 2, 10, "0", "1-2"}, {"本地", "L", "P1", 3, 16, "2", "1-3"}};
  } else if (year == 2) {
    terms = {{"本地", "L", "P1", 2, 11, "1", "1-2"},
             {"本地", "L", "P2", 1, 8, "0", "4"},
             {"区域", "R", "P1", 2, 12, "2", "1-3"}};
  } else if (year >= 3 && year <= kMostYears) {
    // Seven P1 and one P2 a year, one P1 more once 亚洲 opens (year 6) and once 国际 opens (year 8),
    // delivered in any quarter, paid in cash but for 区域: about what the companies' lines make.
    terms = {{"本地", "L", "P1", 3, 27, "0", "1-4"},
             {"区域", "R", "P1", 2, 18, "1", "1-4"},
             {"国内", "D", "P1", 2, 18, "0", "1-4"}};
    if (year >= 6) terms << Terms{"亚洲", "I", "P1", 1, 9, "0", "1-4"};
    if (year >= 8) terms << Terms{"国际", "C", "P1", 1, 9, "0", "1-4"};
    terms << Terms{"本地", "L", "P2", 1, 12, "0", "1-4"};
  }
  QVector<Lot> lots;
  QHash<QString, int> numbers;  // per market letter
  for (const Terms& t : terms) {
    Lot lot{t.market, t.product, {}, t.quantity, t.total, t.term, t.window};
    for (int k = 0; k < companies; ++k)
      lot.orders << QStringLiteral("%1%2%3").arg(year).arg(t.letter).arg(++numbers[t.letter], 2, 10, QLatin1Char('0'));
    lots << lot;
  }
  return lots;
}

void CreateYearOrders(common::Database& db, int year, int companies) {
  common::Transaction transaction(db);
  for (const Lot& lot : YearLots(year, companies))
    for (const QString& order : lot.orders)
      db.insertRow(QStringLiteral("市场订单"), {order, lot.product, lot.quantity, double(lot.total) / lot.quantity,
                                                lot.total, lot.term, lot.window, lot.market, QString::number(year),
                                                QString(), QString(), QString(), QString(), QString(), QString()});
  transaction.commit();
}

// ---------------------------------------------------------------- a team's side

TeamSeat::TeamSeat(std::unique_ptr<common::Database> connection, const QString& company, const QString& backupFolder) {
  ctx.DbConnection = std::move(connection);
  ctx.messages = &messages;
  ctx.BackupFolder = backupFolder.endsWith(QLatin1Char('/')) ? backupFolder : backupFolder + QLatin1Char('/');
  QDir().mkpath(engine::SnapshotFolder(ctx));
  common::Database& db = ctx.db();
  rules::LoadTeamRules(db, rules);
  statements::InstallAutoStatementCalculator(ctx, rules);
  const common::TextRows parameters =
      db.query(QStringLiteral("select 企业数量, 厂房上限, 教学模式, 教学规则, 经营年度 from 规则库_重要参数 limit 1"));
  if (parameters.isEmpty()) throw ScenarioFailure(QStringLiteral("规则库_重要参数 has no row"));
  ctx.CompanyCount = static_cast<int16_t>(Num(parameters[0][0]));
  ctx.FactoryLimit = parameters[0][1];
  ctx.TeachingMode = parameters[0][2];
  ctx.TeachingRule = parameters[0][3];
  ctx.OperatingYears = parameters[0][4];
  common::BuildCompanyIds(ctx);
  common::InitMarketNames(ctx);
  ctx.CurrentCompany = company;
  engine::LoadCurrentStep(engine);
}

void TakeTurn(TeamSeat& team, selection::SelectionSeat& seat, int year) {
  const selection::SeatView& view = seat.view();
  const QVector<Lot> lots = YearLots(year, team.ctx.CompanyCount);
  QSet<QString> wanted;  // the orders of the lots of this release the company holds none of
  for (const Lot& lot : lots) {
    if (lot.market != view.market || lot.product != view.product) continue;
    bool held = false;
    for (const QString& order : lot.orders)
      held = held || team.ctx.db().scalar(QStringLiteral("select 选择公司 from 市场订单 where 订单号 = ?"), {order}) ==
                         team.ctx.CurrentCompany;
    if (!held)
      for (const QString& order : lot.orders) wanted << order;
  }
  team.messages.clear();
  // A game on a shipped order file has none of the players' lots: the company takes the first order
  // offered (the seat's pick count ends its turns).
  const bool ownLots =
      !lots.isEmpty() && team.ctx.db().scalar(QStringLiteral("select count(*) from 市场订单 where 订单号 = ?"),
                                              {lots.front().orders.front()}) != QLatin1String("0");
  if (!ownLots)
    for (const selection::OrderCard& card : view.orders) wanted << card.number;
  for (const selection::OrderCard& card : view.orders)
    if (wanted.contains(card.number)) {
      if (!seat.pick(card))
        throw ScenarioFailure(team.ctx.CurrentCompany + QStringLiteral(" could not take ") + card.number +
                              QStringLiteral(": ") + Shown(team.messages));
      return;
    }
  if (!seat.giveUp())
    throw ScenarioFailure(team.ctx.CurrentCompany + QStringLiteral(" could not give up: ") + Shown(team.messages));
}

void ServeSelection(CoachSeat& coach, int year, bool quiet, const std::function<void()>& pause) {
  coach.ctx.CurrentYear = QString::number(year);
  coach.ctx.HostingSetting = quiet ? QStringLiteral("有") : QStringLiteral("无");
  selection::ReleaseControl control(coach.ctx);
  control.load();
  coach.messages.clear();
  if (control.start() != selection::ReleaseControl::StartResult::Started)
    throw ScenarioFailure(QStringLiteral("the order selection did not start: ") + Shown(coach.messages));
  selection::TurnServer server(coach.ctx, coach.ctx.CurrentYear, control.settings().turnSeconds);
  while (control.tick() != selection::ReleaseControl::CheckResult::Finished) {
    server.tick();
    pause();
  }
}

void SitInSelection(TeamSeat& team, int year, const std::function<void()>& pause) {
  selection::SelectionSeat seat(team.engine);
  for (;;) {
    const selection::SeatView& view = seat.tick();
    if (view.finished) return;
    if (view.canAct) TakeTurn(team, seat, year);
    pause();
  }
}

void RunOrderSelection(CoachSeat& coach, const QVector<TeamSeat*>& seats, int year, CompanyThreads* threads) {
  std::vector<std::unique_ptr<selection::SelectionSeat>> chairs(static_cast<size_t>(seats.size()));
  ForEachCompany(threads, static_cast<int>(seats.size()), [&](int i) {
    chairs[static_cast<size_t>(i)] = std::make_unique<selection::SelectionSeat>(seats[i]->engine);
  });
  // Enough seconds for every company to use every pick it could have, each turn running out.
  constexpr int kSecondsLimit = 100000;
  int seconds = 0;
  const auto second = [&] {
    ForEachCompany(threads, static_cast<int>(seats.size()), [&](int i) {
      selection::SelectionSeat& chair = *chairs[static_cast<size_t>(i)];
      if (chair.tick().canAct) TakeTurn(*seats[i], chair, year);
    });
    if (++seconds > kSecondsLimit) throw ScenarioFailure(QStringLiteral("the order selection does not end"));
  };
  ServeSelection(coach, year, true, second);
}

// ---------------------------------------------------------------- the player

template <class F>
auto CompanyPlayer::timed(const char* kind, F&& f) {
  if (log_) log_->begin(QString::fromUtf8(kind));
  const auto start = std::chrono::steady_clock::now();
  auto result = f();
  if (log_) log_->record(QString::fromUtf8(kind), Milliseconds(start));
  return result;
}

CompanyPlayer::CompanyPlayer(TeamSeat& seat, LatencyLog* log)
    : seat_(seat), log_(log), number_(NumberOf(seat.ctx.CurrentCompany)) {}

int CompanyPlayer::time() const { return static_cast<int>(common::TimeCounterValue(seat_.ctx.CurrentTime)); }
int CompanyPlayer::year() const { return static_cast<int>(common::YearOfTime(seat_.ctx.CurrentTime)); }
bool CompanyPlayer::finished() const { return year() > Num(seat_.ctx.OperatingYears); }

void CompanyPlayer::expectDone(const char* operation, const QString& answer) {
  if (!answer.isEmpty())
    throw ScenarioFailure(QStringLiteral("%1 at %2 (time %3): %4 refused: %5")
                              .arg(company(), step(), seat_.ctx.CurrentTime, QString::fromUtf8(operation), answer));
}

void CompanyPlayer::act() {
  const QString here = seat_.ctx.CurrentTime + QLatin1Char('|') + step();
  if (here == actedAt_ || finished()) return;
  actedAt_ = here;
  seat_.messages.clear();
  const QString s = step();
  const int quarter = static_cast<int>(common::QuarterOfTime(seat_.ctx.CurrentTime));
  if (s == QStringLiteral("广告业务")) {
    advertise();
  } else if (s == QStringLiteral("长期贷款")) {
    takeLongLoan();
  } else if (s.startsWith(QStringLiteral("短期贷款"))) {
    takeLoans(quarter);
  } else if (s.startsWith(QStringLiteral("原料订单"))) {
    orderMaterials(quarter);
  } else if (s.startsWith(QStringLiteral("购买厂房"))) {
    factories(quarter);
  } else if (s.startsWith(QStringLiteral("生产管理"))) {
    runLines(quarter);
  } else if (s.startsWith(QStringLiteral("订单交货"))) {
    deliver(quarter);
  } else if (s.startsWith(QStringLiteral("产品研发"))) {
    research(quarter);
  } else if (s == QStringLiteral("市场开拓")) {
    developMarkets();
  } else if (s == QStringLiteral("相关认证")) {
    certify();
  } else if (s == QStringLiteral("财务报表")) {
    submitStatements();
  }
}

CompanyPlayer::Advance CompanyPlayer::advance() {
  const QString fromStep = step();
  const QString fromTime = seat_.ctx.CurrentTime;
  seat_.messages.clear();
  bool attempted = timed("AdvanceStep", [&] { return engine::AdvanceStep(seat_.engine); });
  // From year 3 on a company short of cash to leave its step raises it as its players would: a
  // high-interest loan of 10 at a time (the bank's lines are used by the rolled-over loans).
  const auto cashShort = [&] {
    return !seat_.messages.shown.isEmpty() && (seat_.messages.last() == engine::kCashShortToAdvance ||
                                               seat_.messages.last() == engine::kCashShortForMaintenance);
  };
  for (int k = 0; k < 6 && year() >= 3 && step() == fromStep && seat_.ctx.CurrentTime == fromTime && cashShort(); ++k) {
    if (!timed("TakeHighLoan", [&] { return engine::TakeHighLoan(seat_.engine, QStringLiteral("10")); })) break;
    seat_.messages.clear();
    attempted = timed("AdvanceStep", [&] { return engine::AdvanceStep(seat_.engine); });
  }
  if (step() != fromStep || seat_.ctx.CurrentTime != fromTime) return Advance::Moved;
  if (!attempted && seat_.messages.shown.size() == 1 && HoldTexts().contains(seat_.messages.last()))
    return Advance::Held;
  throw ScenarioFailure(
      QStringLiteral("%1 could not leave %2 (time %3): %4").arg(company(), fromStep, fromTime, Shown(seat_.messages)));
}

void CompanyPlayer::advertise() {
  // Five markets 本地, 区域, 国内, 亚洲, 国际; five products each.
  int amounts[5][5] = {};
  if (year() == 1) {
    amounts[0][0] = 3;  // two picks: one order of each of the two lots
  } else if (year() >= 3) {
    // One pick per lot of the release: 1 W enters, every 2 W more give one more pick.
    static const QStringList kMarkets{"本地", "区域", "国内", "亚洲", "国际"};
    for (const Lot& lot : YearLots(year(), seat_.ctx.CompanyCount)) {
      int& amount = amounts[kMarkets.indexOf(lot.market)][lot.product.mid(1).toInt() - 1];
      amount = amount == 0 ? 1 : amount + 2;
    }
  } else {
    amounts[0][0] = 1 + number_ % 2;
    amounts[0][1] = 1;
    amounts[1][0] = 1;
  }
  QStringList groups;
  for (const auto& market : amounts) {
    QStringList cells;
    for (int amount : market) cells << QString::number(amount);
    groups << cells.join(QLatin1Char(','));
  }
  const QString argument = groups.join(QLatin1Char(':'));
  expectDone("PlaceAdvertising",
             timed("PlaceAdvertising", [&] { return engine::PlaceAdvertising(seat_.engine, argument); }));
}

void CompanyPlayer::takeLongLoan() {
  // Four years in year 1, three in year 2: the short loan of year 1 falls due as this step ends.
  // From year 3 on the company borrows for three years what falls due when it next leaves
  // 广告业务, so that the repayment finds the cash, as far as its credit line goes.
  QString request = year() == 1 ? QStringLiteral("04:20") : QStringLiteral("03:20");
  if (year() >= 3) {
    double due = 0;
    for (const common::TextRow& loan : seat_.ctx.db().query(
             QStringLiteral("select 数量 from 贷款融资 where 公司 = ? and 贷款类型 = '长期贷款' and 偿还标志 = '0' "
                            "and 到期时间 = ?"),
             {company(), Whole(4 * year() + 1)}))
      due += Num(loan.value(0));
    due = std::min(due, Tens(engine::BankLoanLine(seat_.engine, true)));
    if (due <= 0) return;
    request = QStringLiteral("03:") + common::FormatNumber(due);
  }
  if (!timed("TakeLongLoan", [&] { return engine::TakeLongLoan(seat_.engine, request); }))
    expectDone("TakeLongLoan", QStringLiteral("not granted: ") + request);
}

void CompanyPlayer::takeLoans(int quarter) {
  const auto take = [&](const char* kind, bool (*operation)(engine::Engine&, const QString&), const QString& amount) {
    if (!timed(kind, [&] { return operation(seat_.engine, amount); }))
      expectDone(kind, QStringLiteral("not granted: ") + amount);
  };
  if (quarter == 1 && year() <= 2)
    take("TakeShortLoan", engine::TakeShortLoan, year() == 1 ? QStringLiteral("20") : QStringLiteral("10"));
  // From year 3 on the short loan of 10 is rolled over each first quarter while the line allows.
  if (quarter == 1 && year() >= 3) {
    const double amount = std::min(10.0, Tens(engine::BankLoanLine(seat_.engine, false)));
    if (amount > 0) take("TakeShortLoan", engine::TakeShortLoan, common::FormatNumber(amount));
  }
  // Every third company also borrows at high interest once.
  if (year() == 1 && quarter == 2 && number_ % 3 == 0) take("TakeHighLoan", engine::TakeHighLoan, QStringLiteral("10"));
}

void CompanyPlayer::orderMaterials(int quarter) {
  // R1 for the P1 batches; R2 once P2 is about to be made.
  // From year 3 on three R1 a quarter, and R2 for the P2 batch of a manual line every other quarter.
  const bool r2 = (year() == 1 && quarter == 4) || (year() == 2 && quarter == 1) || (year() >= 3 && quarter % 2 == 1);
  QString quantities = year() >= 3 ? QStringLiteral("3") : QStringLiteral("2");
  if (r2) quantities += QStringLiteral(":1");
  if (!timed("OrderRawMaterials", [&] { return engine::OrderRawMaterials(seat_.engine, quantities); }))
    expectDone("OrderRawMaterials", QStringLiteral("not accepted: ") + quantities);
}

void CompanyPlayer::factories(int quarter) {
  // Every third company (from U2) rents another small factory in the second quarter of year 1.
  if (year() == 1 && quarter == 2 && number_ % 3 == 2)
    expectDone("AcquireFactory", timed("AcquireFactory", [&] {
                 return engine::AcquireFactory(seat_.engine, QStringLiteral("小厂房"), QStringLiteral("租用"), 1);
               }));
}

void CompanyPlayer::runLines(int quarter) {
  common::Database& db = seat_.ctx.db();
  const QString& company = this->company();
  const int y = year();

  struct Slot {
    QString factory;
    int line;
    QString state;
  };
  const auto slotList = [&] {
    QVector<Slot> out;
    for (const common::TextRow& row :
         db.query(QStringLiteral("select 厂房编号, 生产线编号, 生产线状态 from 生产线记录 where 公司 = ? "
                                 "order by 厂房编号, 生产线编号"),
                  {company}))
      out << Slot{row[0], static_cast<int>(Num(row[1])), row[2]};
    return out;
  };
  // A state's line type digit: the first character of a working or building line, the third of an
  // idle one ("912" is an idle semi-automatic line set up for P1).
  const auto typeOf = [](const QString& state) { return state.startsWith(u'9') ? state.at(2) : state.at(0); };
  const auto producing = [](const QString& state) {
    return !state.startsWith(u'9') && state.at(2) >= u'1' && state.at(2) <= u'7';
  };

  // What the company wants a line of a type to make next: P2 on one manual line once P2 is
  // developed, P1 everywhere else.
  const bool p2Developed =
      db.scalar(QStringLiteral("select P2 from 记录研发 where 公司 = ?"), {company}) == QStringLiteral("1");
  const auto desired = [&](QChar type) -> QChar {
    if (type != u'1' || !p2Developed) return u'1';
    for (const Slot& s : slotList())
      if (producing(s.state) && s.state.at(1) == u'2') return u'1';
    return u'2';
  };

  struct Move {
    QString target;
    QString active;
    double cost;
    double use[10];  // R1..R5, P1..P5
  };
  const auto moves = [&](const QString& state) {
    QVector<Move> out;
    for (const common::TextRow& r :
         db.query(QStringLiteral("select 后继, 能动性, 财务支出, R1消耗, R2消耗, R3消耗, R4消耗, R5消耗, "
                                 "P1消耗, P2消耗, P3消耗, P4消耗, P5消耗 from 生产线规则 where 前接 = ? order by 序号"),
                  {state})) {
      Move m{r[0], r[1], Num(r[2]), {}};
      for (int k = 0; k < 10; ++k) m.use[k] = Num(r[3 + k]);
      out << m;
    }
    return out;
  };
  const auto affordable = [&](const Move& m) {
    const common::TextRows stock = db.query(
        QStringLiteral("select m.R1库存, m.R2库存, m.R3库存, m.R4库存, m.R5库存, p.P1库存, p.P2库存, p.P3库存, "
                       "p.P4库存, p.P5库存 from 记录原材料 m join 记录产成品 p on p.公司 = m.公司 where m.公司 = ?"),
        {company});
    for (int k = 0; k < 10; ++k)
      if (m.use[k] > 0 && Num(stock.value(0).value(k)) < m.use[k]) return false;
    return statements::GetCash(db, company) >= m.cost;
  };
  const auto find = [](const QVector<Move>& ms, auto&& test) -> const Move* {
    for (const Move& m : ms)
      if (test(m.target)) return &m;
    return nullptr;
  };

  // New lines: a semi-automatic line in slot 5 of the big factory in the first quarter; every
  // second company a manual line in its rented small factory in the second quarter. Every fourth
  // company (from U3) sells the big factory's opening semi-automatic line once its batch ends in
  // the second half of year 2.
  const auto buildHere = [&](const Slot& s) -> QString {
    if (y == 1 && quarter == 1 && s.factory == QStringLiteral("1") && s.line == 5) return QStringLiteral("218");
    if (y == 1 && quarter == 2 && number_ % 2 == 0 && s.factory == QStringLiteral("2") && s.line == 1)
      return QStringLiteral("118");
    // Year 3: the companies that sold a line build its successor; year 4: every company a
    // semi-automatic line beside what stands in its small factory.
    if (y == 3 && quarter == 1 && number_ % 4 == 3 && s.factory == QStringLiteral("1") && s.line == 4)
      return QStringLiteral("218");
    if (y == 4 && quarter == 1 && s.factory == QStringLiteral("2") && s.line == (number_ % 2 == 0 ? 2 : 1))
      return QStringLiteral("218");
    return {};
  };
  const auto retireHere = [&](const Slot& s) {
    return y == 2 && quarter >= 3 && number_ % 4 == 3 && s.factory == QStringLiteral("1") && s.line == 4;
  };

  // The move for the line in slot s among the moves ms of its state (a pointer into ms).
  const auto choose = [&](const Slot& s, const QVector<Move>& ms, bool firstMove) -> const Move* {
    const QString& c = s.state;
    if (c == QStringLiteral("910")) {
      const QString build = firstMove ? buildHere(s) : QString();
      const Move* m = build.isEmpty() ? nullptr : find(ms, [&](const QString& t) { return t == build; });
      return m && affordable(*m) ? m : nullptr;
    }
    if (c.at(2) == u'8') {
      // Building: the next period, else completion into the idle state set up for P1.
      if (const Move* m = find(ms, [&](const QString& t) { return t.at(2) == u'8' && t.at(1) > c.at(1); }))
        return affordable(*m) ? m : nullptr;
      return find(ms,
                  [](const QString& t) { return t.startsWith(u'9') && t != QStringLiteral("910") && t.at(1) == u'1'; });
    }
    const QChar type = typeOf(c);
    const auto start = [&]() -> const Move* {
      const QChar product = desired(type);
      const Move* m =
          find(ms, [&](const QString& t) { return t.at(0) == type && t.at(1) == product && t.at(2) == u'1'; });
      return m && affordable(*m) ? m : nullptr;
    };
    if (c.startsWith(u'9')) {
      if (retireHere(s)) return find(ms, [](const QString& t) { return t == QStringLiteral("910"); });
      return start();
    }
    if (!producing(c)) return nullptr;
    // Working: the next period of the batch; at its end the next batch, or rest when the
    // materials or the cash are missing (and before a sale).
    const QChar next = QChar(c.at(2).unicode() + 1);
    if (const Move* m =
            find(ms, [&](const QString& t) { return t.at(0) == c.at(0) && t.at(1) == c.at(1) && t.at(2) == next; }))
      return m;
    if (!retireHere(s))
      if (const Move* m = start()) return m;
    return find(ms, [](const QString& t) { return t.startsWith(u'9') && t != QStringLiteral("910"); });
  };

  for (const Slot& initial : slotList()) {
    Slot s = initial;
    // A move whose 能动性 is "Y" leaves the line open for another in the same step.
    for (int k = 0; k < 3; ++k) {
      const QVector<Move> ms = moves(s.state);
      const Move* chosen = choose(s, ms, k == 0);
      if (!chosen) break;
      const Move move = *chosen;
      const QString part = QStringLiteral("%1,%2,%3").arg(s.factory).arg(s.line).arg(move.target);
      expectDone("AdvanceProductionLines",
                 timed("AdvanceProductionLines", [&] { return engine::AdvanceProductionLines(seat_.engine, part); }));
      s.state = move.target;
      if (move.active != QStringLiteral("Y")) break;
    }
  }
  timed("MarkLinesUpdated", [&] {
    engine::MarkLinesUpdated(seat_.engine);
    return 0;
  });
}

void CompanyPlayer::deliver(int quarter) {
  common::Database& db = seat_.ctx.db();
  const QString& company = this->company();
  const int y = year();
  const QStringList skipped =
      y == 1 && number_ == 2 ? YearLots(1, seat_.ctx.CompanyCount).front().orders : QStringList();
  for (const common::TextRow& order :
       db.query(QStringLiteral("select 订单号, 产品, 数量, 总额, 账期, 条件1 from 市场订单 "
                               "where 选择公司 = ? and 年度 = ? and coalesce(开始时间, '') = '' order by 订单号"),
                {company, QString::number(y)})) {
    if (skipped.contains(order[0]) || !InWindow(order[5], quarter)) continue;
    const double stock =
        Num(db.scalar(QStringLiteral("select %1库存 from 记录产成品 where 公司 = ?").arg(order[1]), {company}));
    if (stock < Num(order[2])) continue;
    const QString window = order[5].isEmpty() ? QStringLiteral("1-4Q") : order[5] + QStringLiteral("Q");
    const QString argument =
        QStringList{order[0], order[1], order[2], order[3], order[4], window}.join(QLatin1Char(':'));
    expectDone("DeliverOrder", timed("DeliverOrder", [&] { return engine::DeliverOrder(seat_.engine, argument); }));
  }
}

void CompanyPlayer::research(int quarter) {
  QString flags;
  // P2 in year 1 until it is developed (four quarters on the standard rules).
  if (year() == 1 && seat_.ctx.db().scalar(QStringLiteral("select P2 from 记录研发 where 公司 = ?"), {company()}) !=
                         QStringLiteral("1"))
    flags = QStringLiteral("0:1:0:0:0");
  if (year() == 2 && number_ % 2 == 0) flags = QStringLiteral("0:0:1:0:0");  // P3 begun
  if (flags.isEmpty()) return;
  expectDone("InvestProductRnd",
             timed("InvestProductRnd", [&] { return engine::InvestProductRnd(seat_.engine, flags); }));
}

void CompanyPlayer::developMarkets() {
  // 区域 in year 1, 国内 in years 1 and 2, 亚洲 in years 3 to 5, 国际 in years 4 to 7.
  const int y = year();
  QString flags = y == 1 ? QStringLiteral("0:1:1:0:0") : QStringLiteral("0:0:1:0:0");
  if (y >= 3) flags = QStringLiteral("0:0:0:%1:%2").arg(y <= 5 ? 1 : 0).arg(y >= 4 && y <= 7 ? 1 : 0);
  if (y >= 8) return;
  expectDone("InvestMarketDev", timed("InvestMarketDev", [&] { return engine::InvestMarketDev(seat_.engine, flags); }));
}

void CompanyPlayer::certify() {
  // ISO9000 in years 1 and 2; ISO14000 from year 2 (odd companies) or year 3 (even ones) until its
  // three investments are made.
  QString flags = year() == 2 && number_ % 2 == 1 ? QStringLiteral("1:1") : QStringLiteral("1:0");
  if (year() >= 3) {
    const int lastYear = number_ % 2 == 1 ? 4 : 5;
    if (year() > lastYear) return;
    flags = QStringLiteral("0:1");
  }
  expectDone("InvestIsoCert", timed("InvestIsoCert", [&] { return engine::InvestIsoCert(seat_.engine, flags); }));
}

void CompanyPlayer::submitStatements() {
  // The statement entry submits the automatic statements as they stand: the three statements of
  // the year, the company's equity and its statements flag, in one transaction.
  timed("SubmitStatements", [&] {
    common::ProgramContext& ctx = seat_.ctx;
    const statements::AutoStatements s =
        statements::ComputeAutoStatements(ctx, seat_.rules, company(), ctx.CurrentTime, ctx.CurrentStep);
    common::Transaction transaction(ctx.db());
    statements::SaveExpenseStatement(ctx, s.expense);
    statements::SaveIncomeStatement(ctx, s.income);
    statements::SaveBalanceSheet(ctx, s.balance);
    statements::UpdateCompanyEquity(ctx);
    ctx.db().execute(QStringLiteral("update 公司业务标志信息 set 财务标志 = '1' where 公司名称 = ?"), {company()});
    transaction.commit();
    return 0;
  });
}

TeamClass::~TeamClass() {
  if (seats.empty()) return;  // moved from
  try {
    ForEachCompany(threads, static_cast<int>(seats.size()), [&](int i) {
      players[static_cast<size_t>(i)].reset();
      seats[static_cast<size_t>(i)].reset();
    });
  } catch (const std::exception&) {  // threads that do not fit: the members close the seats here
  }
}

TeamClass SeatTeams(int companies, const std::function<std::unique_ptr<common::Database>()>& connect,
                    const std::function<QString(const QString& company)>& backupFolder, CompanyThreads* threads,
                    LatencyLog* log) {
  TeamClass teams;
  teams.threads = threads;
  teams.seats.resize(static_cast<size_t>(companies));
  teams.players.resize(static_cast<size_t>(companies));
  ForEachCompany(threads, companies, [&](int i) {
    const QString company = QStringLiteral("U%1").arg(i + 1);
    auto& seat = teams.seats[static_cast<size_t>(i)];
    seat = std::make_unique<TeamSeat>(connect(), company, backupFolder(company));
    teams.players[static_cast<size_t>(i)] = std::make_unique<CompanyPlayer>(*seat, log);
  });
  for (size_t i = 0; i < teams.seats.size(); ++i) {
    teams.seatList << teams.seats[i].get();
    teams.playerList << teams.players[i].get();
  }
  return teams;
}

int PlayInRounds(CoachSeat& coach, const QVector<TeamSeat*>& seats, const QVector<CompanyPlayer*>& players, int years,
                 const std::function<void(CompanyPlayer&, const QString& stepLeft, double milliseconds)>& afterStep,
                 CompanyThreads* threads, LatencyLog* log) {
  common::Database& db = coach.ctx.db();
  const int companies = static_cast<int>(players.size());
  int rounds = 0;
  while (!players.isEmpty() && !players.front()->finished() && players.front()->year() <= years) {
    const QString step = players.front()->step();
    const int year = players.front()->year();
    for (CompanyPlayer* player : players)
      if (player->step() != step || player->year() != year)
        throw ScenarioFailure(player->company() + QStringLiteral(" stands at ") + player->step() +
                              QStringLiteral(" while the others stand at ") + step);
    ForEachCompany(threads, companies, [&](int i) { players[i]->act(); });
    if (step == QStringLiteral("广告业务") || step == QStringLiteral("财务报表")) {
      if (StopPoint(db) != step) throw ScenarioFailure(QStringLiteral("the stop point is not at ") + step);
      ForEachCompany(threads, companies, [&](int i) {
        if (players[i]->advance() != CompanyPlayer::Advance::Held)
          throw ScenarioFailure(players[i]->company() + QStringLiteral(" left ") + step +
                                QStringLiteral(" past the instructor's stop point"));
      });
      if (step == QStringLiteral("广告业务")) {
        // The players' own lots, unless the game came with the year's orders (a shipped order file).
        if (db.scalar(QStringLiteral("select count(*) from 市场订单 where 年度 = ?"), {QString::number(year)}) ==
            QLatin1String("0"))
          CreateYearOrders(db, year, static_cast<int>(seats.size()));
        const auto start = std::chrono::steady_clock::now();
        RunOrderSelection(coach, seats, year, threads);  // it closes with the stop point at 财务报表
        if (log) log->record(QStringLiteral("OrderSelection"), Milliseconds(start));
        if (StopPoint(db) != QStringLiteral("财务报表"))
          throw ScenarioFailure(QStringLiteral("the order selection left the stop point at ") + StopPoint(db));
      } else {
        SetStopPoint(db, QStringLiteral("广告业务"));
      }
    }
    // The milliseconds company i's step change took.
    const auto leave = [&](int i) {
      const auto start = std::chrono::steady_clock::now();
      if (players[i]->advance() != CompanyPlayer::Advance::Moved)
        throw ScenarioFailure(players[i]->company() + QStringLiteral(" was held at ") + step);
      return Milliseconds(start);
    };
    if (!threads) {
      for (int i = 0; i < companies; ++i) {
        const double took = leave(i);
        if (afterStep) afterStep(*players[i], step, took);
      }
    } else {
      std::vector<double> took(static_cast<size_t>(companies));
      ForEachCompany(threads, companies, [&](int i) { took[static_cast<size_t>(i)] = leave(i); });
      if (afterStep)
        for (int i = 0; i < companies; ++i) afterStep(*players[i], step, took[static_cast<size_t>(i)]);
    }
    ++rounds;
  }
  return rounds;
}

// ---------------------------------------------------------------- the checks

double Cash(common::Database& db, const QString& company) { return statements::GetCash(db, company); }

void RequireBooksAgree(CoachSeat& coach, const QString& company, const QString& stepLeft, double openingCash) {
  const QStringList problems = CheckBooks(coach.ctx, coach.rules, company, openingCash);
  if (!problems.isEmpty())
    throw ScenarioFailure(QStringLiteral("leaving ") + stepLeft + QStringLiteral(":\n") +
                          problems.join(QLatin1Char('\n')));
}

QStringList CheckBooks(common::ProgramContext& ctx, const rules::RuleBook& rules, const QString& company,
                       double openingCash, LatencyLog* log) {
  common::Database& db = ctx.db();
  QStringList problems;
  const common::TextRows position =
      db.query(QStringLiteral("select 当前时间, 当前业务 from 公司信息 where 公司 = ?"), {company});
  if (position.isEmpty()) return {company + QStringLiteral(": no 公司信息 row")};
  const QString time = position[0][0];
  const QString step = position[0][1];
  const QString where = QStringLiteral("%1 at %2 (time %3): ").arg(company, step, time);
  const auto differ = [&](const QString& what, double shown, double booked) {
    if (!SameAmount(shown, booked))
      problems << where + QStringLiteral("%1 %2, but the records give %3")
                              .arg(what, common::FormatNumber(shown), common::FormatNumber(booked));
  };

  const auto start = std::chrono::steady_clock::now();
  const statements::AutoStatements s = statements::ComputeAutoStatements(ctx, rules, company, time, step);
  if (log) log->record(QStringLiteral("AutoStatements"), Milliseconds(start));
  if (!s.balances())
    problems << where + QStringLiteral("balance sheet 资产合计 %1 but 负债和权益合计 %2")
                            .arg(s.totalAssets(), s.totalLiabilitiesAndEquity());

  // Cash: the journal's "收" and "付" rows carry the cash amount in TC. The row "生产线完工"
  // records the finished line's value marked "付" although no cash moves with it (the cash left
  // with the construction periods): it is no cash movement.
  double journal = 0;
  for (const common::TextRow& row :
       db.query(QStringLiteral("select 收付类型, TC, 业务类型 from 日志 where 公司 = ? order by 序号"), {company})) {
    if (row[2] == QStringLiteral("生产线完工")) continue;
    if (row[0] == QStringLiteral("收")) journal += Num(row[1]);
    if (row[0] == QStringLiteral("付")) journal -= Num(row[1]);
  }
  differ(QStringLiteral("cash is"), Cash(db, company), openingCash + journal);

  // The year's expense detail and income statement against the year's rows.
  const int64_t year = s.year;
  QHash<QString, double> expenses;
  for (const common::TextRow& row : db.query(
           QStringLiteral("select 费用类型, sum(费用数量) from 记录费用 where 公司 = ? and 年度 = ? group by 费用类型"),
           {company, Whole(year)}))
    expenses[row[0]] = Num(row[1]);
  QHash<QString, double> other;
  for (const common::TextRow& row :
       db.query(QStringLiteral(
                    "select 收支类型, sum(收支数量) from 记录其他收支 where 公司 = ? and 年度 = ? group by 收支类型"),
                {company, QString::number(year)}))
    other[row[0]] = Num(row[1]);

  static const QStringList kDetail{"管理费用", "广告费",   "维护费",   "租金",    "转产费",
                                   "市场研发", "认证研发", "产品研发", "其他费用"};
  static const QStringList kInterest{"长贷利息", "贴息", "高利贷利息", "短贷利息"};
  double detailTotal = 0;
  for (int r = 1; r <= 9; ++r) {
    differ(QStringLiteral("expense detail %1 is").arg(kDetail[r - 1]), s.expense.number(r, 1),
           expenses.value(kDetail[r - 1]));
    detailTotal += expenses.value(kDetail[r - 1]);
  }
  differ(QStringLiteral("expense detail total is"), s.expense.number(10, 1), detailTotal);
  differ(QStringLiteral("income statement 综合费用 is"), s.income.number(4, 2), detailTotal);
  differ(QStringLiteral("income statement 折旧 is"), s.income.number(6, 2), expenses.value(QStringLiteral("计提折旧")));
  double interest = 0;
  for (const QString& type : kInterest) interest += expenses.value(type);
  differ(QStringLiteral("income statement 财务费用 is"), s.income.number(8, 2), interest);
  differ(QStringLiteral("income statement 营业外收支 is"), s.income.number(9, 2),
         other.value(QStringLiteral("其他收入")) - other.value(QStringLiteral("其他支出")));
  // The tax paid for last year (应付税金) is the only expense row the statements of the year leave out.
  QSet<QString> known(kDetail.begin(), kDetail.end());
  for (const QString& type : kInterest) known << type;
  known << QStringLiteral("计提折旧") << QStringLiteral("应付税金");
  for (auto it = expenses.cbegin(); it != expenses.cend(); ++it)
    if (!known.contains(it.key())) problems << where + QStringLiteral("expense rows of an unknown type ") + it.key();

  double revenue = 0, directCost = 0;
  for (const common::TextRow& row : db.query(QStringLiteral("select 产品, 数量, 总额 from 市场订单 where 选择公司 = ? "
                                                            "and 年度 = ? and coalesce(开始时间, '') <> ''"),
                                             {company, QString::number(year)})) {
    revenue += Num(row[2]);
    directCost += Num(row[1]) * rules.ProductRules.直接成本(row[0]).number();
  }
  differ(QStringLiteral("income statement 销售收入 is"), s.income.number(1, 2), revenue);
  differ(QStringLiteral("income statement 直接成本 is"), s.income.number(2, 2), directCost);
  return problems;
}

}  // namespace scenario
