#include "selection/AuctionControl.h"

#include <QSet>
#include <cmath>
#include <utility>

#include "common/Database.h"
#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "common/Routines.h"
#include "rules/RuleBook.h"

namespace selection {

namespace {

// The ledger writers stamp the context's company, time and step: for the winner's fee they are the
// winner's own, and the instructor's are back as they were afterwards.
class WinnerBooking {
 public:
  WinnerBooking(common::ProgramContext& ctx, const QString& company)
      : ctx_(ctx), company_(ctx.CurrentCompany), time_(ctx.CurrentTime), step_(ctx.CurrentStep) {
    ctx_.CurrentTime = common::GetCompanyTime(ctx_, company);
    ctx_.CurrentStep = common::GetCompanyBusiness(ctx_, company);
    ctx_.CurrentCompany = company;
  }
  ~WinnerBooking() {
    ctx_.CurrentCompany = company_;
    ctx_.CurrentTime = time_;
    ctx_.CurrentStep = step_;
  }
  WinnerBooking(const WinnerBooking&) = delete;
  WinnerBooking& operator=(const WinnerBooking&) = delete;

 private:
  common::ProgramContext& ctx_;
  QString company_, time_, step_;
};

// A bid as the award weighs it.
struct Bid {
  QString company, delivery;
  double price = 0;
  int term = 0;
  int score = 0;
};

int CompanyNumber(const QString& code) { return code.mid(1).toInt(); }

bool Better(const Bid& a, const Bid& b) {
  if (a.score != b.score) return a.score > b.score;
  if (a.price != b.price) return a.price < b.price;  // the customer's choice among equal scores
  return CompanyNumber(a.company) < CompanyNumber(b.company);
}

const QString kYearOrders = QStringLiteral("select 订单号 from 竞拍订单 where 年度 = ?");

}  // namespace

QString DeliveredOrderRefusal(const QString& orderNumber) {
  return QStringLiteral("已拍订单") + orderNumber + QStringLiteral("已经交货，不能收回，不能重新竞拍！");
}

AuctionControl::AuctionControl(common::ProgramContext& ctx, const rules::RuleBook& book) : ctx_(ctx), book_(book) {}

void AuctionControl::load() {
  settings_ = ReadAuctionSettings(ctx_.db());
  ctx_.AuctionFee = common::FormatNumber(settings_.fee);
  settingsRead_ = true;
}

namespace {

void ResetYear(common::Database& db, const QString& year) {
  db.execute(QStringLiteral("update 竞拍订单 set 状态 = ''"));
  db.execute(QStringLiteral("update 竞拍订单 set 状态 = ?, 公司 = '', 总额 = null, 条件1 = '', 账期 = null "
                            "where 年度 = ?"),
             {kAuctionWaiting, year});
}

}  // namespace

bool AuctionControl::chooseYear(const QString& year) {
  if (running_) return false;
  common::Database& db = ctx_.db();
  common::Transaction tx(db);
  ResetYear(db, year);
  QVector<AuctionOrder> orders = LoadAuctionOrders(db, year);
  tx.commit();
  year_ = year;
  orders_ = std::move(orders);
  return true;
}

QString AuctionControl::start(const std::function<int64_t()>& now) {
  if (running_) return {};
  unsureStart_.clear();
  if (orders_.isEmpty()) return kNoAuctionOrders;
  if (year_ != ctx_.CurrentYear) return kAuctionYearMismatch;
  if (!settingsRead_) load();
  common::Database& db = ctx_.db();
  // A won order delivered: taking it back would erase a sale. Asked before the question, and again
  // under the take-back's lock, since a team may deliver one in between.
  const auto deliveredRefusal = [&]() -> QString {
    const common::TextRows delivered =
        db.query(QStringLiteral("select 订单号 from 市场订单 where 订单号 in (") + kYearOrders +
                     QStringLiteral(") and coalesce(开始时间, '') <> '' order by 订单号"),
                 {year_});
    return delivered.isEmpty() ? QString() : DeliveredOrderRefusal(delivered[0].value(0));
  };
  if (const QString refusal = deliveredRefusal(); !refusal.isEmpty()) return refusal;
  const QString fees = QStringLiteral(
                           "select 序号, 公司, TC, 年度, 季度 from 日志 where 摘要 = ? and 业务类型 = '支付广告费' "
                           "and 业务代号 in (") +
                       kYearOrders + QStringLiteral(")");
  if (!db.query(fees, {kAuctionFeeItem, year_}).isEmpty() && !ctx_.messages->ask(kTakeBackQuestion)) return {};

  common::Transaction tx(db);
  if (const QString refusal = deliveredRefusal(); !refusal.isEmpty()) return refusal;
  // The fees of exactly the orders taken back, found by their order numbers: each goes back to its
  // payer, and its journal and expense rows go (the refund books nothing of its own).
  for (const common::TextRow& fee : db.query(fees, {kAuctionFeeItem, year_})) {
    const double amount = common::LeadingNumber(fee.value(2));
    {
      WinnerBooking booking(ctx_, fee.value(1));
      common::UpdateCash(ctx_, QStringLiteral("+"), amount);
    }
    db.execute(QStringLiteral("delete from 日志 where 序号 = ?"), {fee.value(0).toLongLong()});
    db.execute(QStringLiteral("delete from 记录费用 where 序号 = (select min(序号) from 记录费用 where 公司 = ? "
                              "and 年度 = ? and 季度 = ? and 费用类型 = '广告费' and 支出项目 = ? and 费用数量 = ?)"),
               {fee.value(1), common::LeadingNumber(fee.value(3)), fee.value(4), kAuctionFeeItem, amount});
  }
  db.execute(QStringLiteral("delete from 市场订单 where 订单号 in (") + kYearOrders + QStringLiteral(")"), {year_});
  // Every auction order of the year is offered again; bids left by a window closed mid-round go.
  ResetYear(db, year_);
  db.execute(QStringLiteral("delete from 竞拍订单池"));
  const QStringList started = startRound();
  QVector<AuctionOrder> orders = LoadAuctionOrders(db, year_);
  try {
    tx.commit();
  } catch (const common::LostConnection& e) {
    if (e.message() == common::kCommitUnknown) unsureStart_ = started;
    throw;
  }
  orders_ = std::move(orders);
  countRound(started, now());
  running_ = !started.isEmpty();
  return running_ ? QString() : kAuctionOver;
}

AuctionControl::Tick AuctionControl::tick(int64_t nowMs) {
  if (!running_) return startUnsure() ? findOutStart(nowMs) : Tick::Idle;
  int64_t gone = std::max<int64_t>(0, nowMs - lastTickMs_);
  // The server is back: the time it was away, and the wait for it, are not the round's.
  if (serverWasAway_) gone = std::min<int64_t>(gone, 1000);
  const int64_t counted = countedMs_ + gone;
  // Seconds gone, to the nearest: a timer that fires a little early or late still counts one a tick.
  const int64_t seconds = std::llround(static_cast<double>(counted) / 1000.0);
  const int countdown = static_cast<int>(std::max<int64_t>(0, settings_.roundSeconds - seconds));
  try {
    const Tick tick = countDown(countdown, nowMs);
    if (tick == Tick::Counting) {
      countedMs_ = counted;
      countdown_ = countdown;
    }
    lastTickMs_ = nowMs;
    serverWasAway_ = false;
    return tick;
  } catch (const common::LostConnection&) {
    serverWasAway_ = true;
    lastTickMs_ = nowMs;
    throw;
  }
}

AuctionControl::Tick AuctionControl::countDown(int countdown, int64_t nowMs) {
  common::Database& db = ctx_.db();
  if (countdown > 0) {
    db.execute(QStringLiteral("update 竞拍订单 set 计时 = ? where 年度 = ? and 状态 = ?"),
               {QString::number(countdown), year_, kAuctionRunning});
    return Tick::Counting;
  }
  common::Transaction tx(db);
  const QVector<AuctionOrder> orders = LoadAuctionOrders(db, year_);
  QStringList running;
  for (const AuctionOrder& order : orders)
    if (order.state == kAuctionRunning) running << order.number;
  if (!running.isEmpty() && running != round_) {
    // This round was settled by a commit whose answer the connection lost, which started these.
    tx.commit();
    orders_ = orders;
    countRound(running, nowMs);
    return Tick::NewRound;
  }
  settleRound(orders);
  const QStringList started = startRound();
  QVector<AuctionOrder> after = LoadAuctionOrders(db, year_);
  tx.commit();
  orders_ = std::move(after);
  if (started.isEmpty()) {
    running_ = false;
    countdown_ = 0;
    return Tick::Finished;
  }
  countRound(started, nowMs);
  return Tick::NewRound;
}

AuctionControl::Tick AuctionControl::findOutStart(int64_t nowMs) {
  // The year was reset before the start, so its orders run only if that start went through.
  QVector<AuctionOrder> orders = LoadAuctionOrders(ctx_.db(), year_);
  QStringList running;
  for (const AuctionOrder& order : orders)
    if (order.state == kAuctionRunning) running << order.number;
  const QStringList tried = std::exchange(unsureStart_, {});
  orders_ = std::move(orders);
  if (running.isEmpty() || running != tried) return Tick::Idle;
  running_ = true;
  countRound(running, nowMs);
  return Tick::NewRound;
}

void AuctionControl::settleRound(const QVector<AuctionOrder>& orders) {
  common::Database& db = ctx_.db();
  for (const AuctionOrder& order : orders) {
    if (order.state != kAuctionRunning) continue;
    // Done before the bids are read: a bid still going in holds the order, and this waits for it.
    db.execute(QStringLiteral("update 竞拍订单 set 状态 = ? where 订单号 = ?"), {kAuctionDone, order.number});
    award(order);
  }
  db.execute(QStringLiteral("delete from 竞拍订单池"));
}

void AuctionControl::award(const AuctionOrder& order) {
  common::Database& db = ctx_.db();
  QSet<QString> companies;
  for (const common::TextRow& r : db.query(QStringLiteral("select 公司 from 公司信息 where 公司 <> 'S1'")))
    companies.insert(r.value(0));
  const double quantity = common::LeadingNumber(order.quantity);
  const double cost = book_.ProductRules.直接成本(order.product).number();
  // Every bid present takes part, several of one company too; the score is the instructor's own
  // reckoning of the bid's values, and a bid no seat could have made (another program's company, a
  // delivery or payment off the lists, no price, a certificate the company lacks) takes no part.
  std::optional<Bid> best;
  for (const common::TextRow& r :
       db.query(QStringLiteral("select 公司, 总额, 交货期, 账期 from 竞拍订单池 where 订单号 = ?"), {order.number})) {
    const std::optional<double> price = common::ParseNumber(r.value(1));
    const std::optional<double> term = common::ParseNumber(r.value(3));
    if (!companies.contains(r.value(0)) || !price || *price <= 0 || !term || *term < 0 || *term > 4 ||
        *term != std::floor(*term))
      continue;
    const std::optional<int> score = BidScore(*price, quantity, cost, r.value(2), static_cast<int>(*term));
    if (!score || !MissingCertificate(db, r.value(0), order.iso9000, order.iso14000).isEmpty()) continue;
    const Bid bid{r.value(0), r.value(2), *price, static_cast<int>(*term), *score};
    if (!best || Better(bid, *best)) best = bid;
  }
  if (!best) return;  // unsold: no market order, no fee

  db.execute(QStringLiteral("update 竞拍订单 set 公司 = ?, 总额 = ?, 条件1 = ?, 账期 = ? where 订单号 = ?"),
             {best->company, best->price, best->delivery, best->term, order.number});
  const double unitPrice = common::LeadingNumber(common::FormatPattern(best->price / quantity, QStringLiteral("0.0")));
  db.insertRow(
      QStringLiteral("市场订单"),
      {order.number, order.product, quantity, unitPrice, best->price, QString::number(best->term), best->delivery,
       order.market, order.year, best->company, QString(""), QString(""), QString(""), order.iso9000, order.iso14000});
  if (settings_.fee <= 0) return;
  const double fee = settings_.fee;
  WinnerBooking booking(ctx_, best->company);
  common::RecordExpense(ctx_, QStringLiteral("广告费"), fee, kAuctionFeeItem);
  common::UpdateCash(ctx_, QStringLiteral("-"), fee);
  common::WriteBusinessLog(ctx_, {.业务类型 = QStringLiteral("支付广告费"),
                                  .数量 = fee,
                                  .业务代号 = order.number,
                                  .收付类型 = QStringLiteral("付"),
                                  .摘要 = kAuctionFeeItem,
                                  .TB = QStringLiteral("C"),
                                  .TC = fee,
                                  .TF = ctx_.CurrentStep.left(4)});
}

QStringList AuctionControl::startRound() {
  common::Database& db = ctx_.db();
  QStringList started;
  for (const AuctionOrder& order : LoadAuctionOrders(db, year_)) {
    if (started.size() >= settings_.perRound) break;
    if (order.state != kAuctionWaiting) continue;
    db.execute(QStringLiteral("update 竞拍订单 set 状态 = ?, 计时 = ? where 订单号 = ?"),
               {kAuctionRunning, QString::number(settings_.roundSeconds), order.number});
    started << order.number;
  }
  return started;
}

void AuctionControl::countRound(const QStringList& orders, int64_t nowMs) {
  round_ = orders;
  countdown_ = settings_.roundSeconds;
  countedMs_ = 0;
  lastTickMs_ = nowMs;
  serverWasAway_ = false;
}

}  // namespace selection
