#include "selection/AuctionSeat.h"

#include <cmath>

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "statements/Getters.h"

namespace selection {

int PaymentQuarters(const QString& choice) { return static_cast<int>(common::LeadingNumber(choice)); }

QStringList AuctionPriceList(double quantity, double directCost, double multiplier) {
  QStringList prices;
  const double bottom = quantity * directCost, top = quantity * multiplier * directCost;
  for (double price = bottom; price <= top + 1e-9; price += 1) prices << common::FormatNumber(price);
  return prices;
}

QString PlaceAuctionBid(common::ProgramContext& ctx, const rules::RuleBook& book, const AuctionBid& bid) {
  if (bid.order.number.isEmpty()) return {};
  if (bid.price.isEmpty() || bid.payment.isEmpty()) return kBidIncomplete;
  common::Database& db = ctx.db();
  if (statements::GetCash(db, ctx.CurrentCompany) < book.KeyParameters.T竞拍费用.number()) return kBidCashShort;
  const QString missing = MissingCertificate(db, ctx.CurrentCompany, bid.order.iso9000, bid.order.iso14000);
  if (!missing.isEmpty()) return missing;
  const double price = common::LeadingNumber(bid.price);
  const int term = PaymentQuarters(bid.payment);
  const std::optional<int> score = BidScore(price, common::LeadingNumber(bid.order.quantity),
                                            book.ProductRules.直接成本(bid.order.product).number(), bid.delivery, term);
  if (!score) return kBidNoScore;
  common::Transaction transaction(db);
  // The bid holds its auction order while it goes in: the settlement of the round, which marks the
  // order done before it weighs the bids, either waits for the bid or leaves nothing to bid on.
  if (db.execute(QStringLiteral("update 竞拍订单 set 状态 = 状态 where 订单号 = ? and 状态 = ?"),
                 {bid.order.number, kAuctionRunning}) == 0)
    return kBidRoundOver;
  db.insertRow(QStringLiteral("竞拍订单池"),
               {ctx.CurrentCompany, bid.order.number, price, bid.delivery, QString::number(term), *score});
  transaction.commit();
  return {};
}

void AuctionRoundWatch::shown(const QVector<AuctionOrder>& orders) {
  running_.clear();
  for (const AuctionOrder& o : orders)
    if (o.state == kAuctionRunning) running_ << o.number;
}

AuctionRoundWatch::Tick AuctionRoundWatch::tick(common::Database& db) {
  QStringList running;
  QString countdown;
  bool waiting = false;
  for (const AuctionOrder& o : LoadAuctionOrders(db, QString())) {
    if (o.state == kAuctionWaiting) waiting = true;
    if (o.state != kAuctionRunning) continue;
    if (running.isEmpty()) countdown = o.countdown;
    running << o.number;
  }
  if (running.isEmpty() && !waiting) return {Kind::Over, {}};
  if (running != running_ && !running.isEmpty()) {
    running_ = running;
    return {Kind::NewRound, countdown};
  }
  return {Kind::Same, countdown};
}

}  // namespace selection
