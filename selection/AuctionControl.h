#pragma once
// The instructor's side of the order auction: the auction orders of one year run in rounds of
// 竞拍同拍数 orders and 竞拍时间 seconds. One one-second tick counts a round down; when the count
// reaches 0 the round is settled: every running auction order goes to its best bid (the score
// recomputed here from the bid's own price, delivery and payment, never taken as stored), becomes a
// market order of the winner, and the winner pays the auction fee, booked at the winner's own
// quarter; the next waiting auction orders start at once, in the same transaction, so no seat ever
// reads a moment between two rounds. Questions go through the context's message routine; refusals
// come back as text. Every failing statement raises common::DbError with nothing of its step written.
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>

#include "selection/Auction.h"

namespace common {
struct ProgramContext;
}
namespace rules {
struct RuleBook;
}

namespace selection {

inline const QString kNoAuctionOrders = QStringLiteral("没有竞单数据！");
inline const QString kAuctionYearMismatch = QStringLiteral("选择的竞拍年度与当前年度不符！");
inline const QString kTakeBackQuestion = QStringLiteral("将所有组的已拍订单收回，并退回竞拍费用，确定要竞拍订单？");
// The refusal of a restart when a won order has been delivered: taking it back would erase a sale.
QString DeliveredOrderRefusal(const QString& orderNumber);

class AuctionControl {
 public:
  AuctionControl(common::ProgramContext& ctx, const rules::RuleBook& book);

  // Reads the settings (also into ctx.AuctionFee).
  void load();
  const AuctionSettings& settings() const { return settings_; }

  // Chooses the year ("1".."9") and resets its auction orders: every auction order leaves the
  // auction (状态 ""), those of the year wait with empty winner columns. Refused (false) while a run
  // is going.
  bool chooseYear(const QString& year);
  const QString& year() const { return year_; }
  // The year's auction orders as the last step that changed them read them, in its own transaction
  // (choosing the year, the start, a round change): what the window shows needs no read of its own,
  // which the server could fail after the step went through.
  const QVector<AuctionOrder>& orders() const { return orders_; }

  // 开始竞拍: "" when the run started or the instructor answered No to the take-back question
  // (running() tells which), else the refusal to show. Settings not read yet (the window's opening
  // failed) are read first: no auction runs on settings it did not read. Takes back the market
  // orders of the year's auction orders and refunds exactly their fees (whatever year the winner
  // stood in), puts the year's auction orders back to waiting and starts the first round, all in
  // one transaction. The first round is timed from its start on the steady clock `now` (in
  // milliseconds), after the question: the instructor's answer takes none of its seconds.
  // A start whose commit was cut off in its answer (common::kCommitUnknown) is found out by the
  // next tick: the round it started is counted from then on, or nothing runs.
  QString start(const std::function<int64_t()>& now);
  QString start(int64_t) = delete;  // the clock is read after the question, never before it
  // A start whose commit the server may or may not have done, not yet found out.
  bool startUnsure() const { return !unsureStart_.isEmpty(); }

  enum class Tick { Idle, Counting, NewRound, Finished };
  // (An unsure start found out: NewRound when it had started its round, else Idle.)
  // The one-second tick: lowers the countdown by the seconds gone since the last tick (a late tick
  // loses no time) and writes it into the running auction orders; at 0 settles the round and starts
  // the next. Finished when no auction order was left to start. Only seconds that reach the server
  // count: a tick that finds it away (common::LostConnection) counts nothing, and the first tick
  // after it counts one second at most, so the round goes on after the server's return with the
  // seconds it had left. A round that a commit cut off in its answer has settled is not settled
  // again: the next tick finds the round that commit started and counts that one.
  Tick tick(int64_t nowMs);

  bool running() const { return running_; }
  int countdown() const { return countdown_; }

 private:
  Tick countDown(int countdown, int64_t nowMs);
  Tick findOutStart(int64_t nowMs);
  void settleRound(const QVector<AuctionOrder>& orders);
  void award(const AuctionOrder& order);
  // Starts the next waiting auction orders of the year: their numbers, none when none was waiting.
  QStringList startRound();
  // The round of these orders counted from nowMs on, once its start is committed.
  void countRound(const QStringList& orders, int64_t nowMs);

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  AuctionSettings settings_;
  bool settingsRead_ = false;
  QString year_;
  QVector<AuctionOrder> orders_;
  bool running_ = false;
  int countdown_ = 0;
  QStringList round_;         // the auction orders of the round being counted
  QStringList unsureStart_;   // the orders a start cut off in its commit would have started
  int64_t countedMs_ = 0;     // of the round, counted so far
  int64_t lastTickMs_ = 0;    // the last tick's time, or the round's start
  bool serverWasAway_ = false;  // the last tick found the server away
};

}  // namespace selection
