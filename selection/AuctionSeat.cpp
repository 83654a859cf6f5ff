/*
 * Serves a team's seat in the auction. AuctionPriceList and PaymentQuarters build a bid.
 * PlaceAuctionBid checks the bid and writes one pool row while it holds its auction order.
 * ReadAuctionSeat takes the orders and the company's bids in one snapshot and keeps the best bid
 * on each running order. AuctionRoundWatch compares each second's view with the last one shown to
 * tell a new round or the end. The watch keeps state between calls: before any shown, the first
 * tick with a running order reports NewRound.
 */
#include "selection/AuctionSeat.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "statements/Getters.h"

namespace selection {

// The pool's 账期 column stores this count. ReadAuctionSeat turns it back into a payment list entry
// by index, so 2 comes back as "2季度".
int PaymentQuarters(const QString& choice) { return static_cast<int>(common::LeadingNumber(choice)); }

QStringList AuctionPriceList(double quantity, double directCost, double multiplier) {
  QStringList prices;
  const double bottom = quantity * directCost, top = quantity * multiplier * directCost;
  // The 1e-9 lets the top itself in despite rounding in the products. With quantity 4, cost 2 and
  // multiplier 1.5, the bottom is 8, the top is 12, and the list is 8 to 12.
  for (double price = bottom; price <= top + 1e-9; price += 1) prices << common::FormatNumber(price);
  return prices;
}

QString PlaceAuctionBid(common::ProgramContext& ctx, const rules::RuleBook& book, const AuctionBid& bid) {
  if (bid.order.number.isEmpty()) return {};
  if (bid.price.isEmpty() || bid.payment.isEmpty()) return kBidIncomplete;
  common::Database& db = ctx.db();
  // Cash is compared with one fee for this bid, not with the fees of all the company's bids.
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
  // The term goes in as a quarter count, not as the payment text; the delivery goes in as chosen.
  db.insertRow(QStringLiteral("竞拍订单池"),
               {ctx.CurrentCompany, bid.order.number, price, bid.delivery, QString::number(term), *score});
  transaction.commit();
  return {};
}

QVector<AuctionOrder> AuctionSeatView::won(const QString& company) const {
  QVector<AuctionOrder> won;
  for (const AuctionOrder& o : orders)
    if (o.company == company) won << o;
  return won;
}

AuctionSeatView ReadAuctionSeat(common::Database& db, const QString& company) {
  AuctionSeatView view;
  common::Transaction read(db, common::TransactionKind::ReadSnapshot);
  view.orders = LoadAuctionOrders(db, QString());
  const common::TextRows bids = db.query(
      QStringLiteral("select 订单号, 总额, 交货期, 账期, 总分 from 竞拍订单池 where 公司 = ?"), {company});
  read.commit();
  QSet<QString> running;
  for (const AuctionOrder& o : view.orders)
    if (o.state == kAuctionRunning) running.insert(o.number);
  QHash<QString, std::pair<double, double>> best;  // score and price of the offer kept
  for (const common::TextRow& b : bids) {
    // Bids on orders no longer running are skipped, so offers holds running orders only.
    if (!running.contains(b.value(0))) continue;
    const double score = common::LeadingNumber(b.value(4)), price = common::LeadingNumber(b.value(1));
    const auto kept = best.constFind(b.value(0));
    // The higher score wins and a tie goes to the lower price; on a full tie the first row read
    // stays. Bids of 80 at 100 and 80 at 90 keep the offer at 90.
    const bool better =
        kept == best.constEnd() || score > kept->first || (score == kept->first && price < kept->second);
    if (!better) continue;
    best.insert(b.value(0), {score, price});
    const int term = static_cast<int>(common::LeadingNumber(b.value(3)));
    // A stored term outside the list's indexes is shown as stored.
    view.offers.insert(b.value(0), {b.value(1), b.value(2),
                                    term >= 0 && term < kPaymentChoices.size() ? kPaymentChoices[term] : b.value(3)});
  }
  return view;
}

void AuctionRoundWatch::shown(const AuctionSeatView& view) {
  running_.clear();
  countdown_ = 0;
  for (const AuctionOrder& o : view.orders) {
    if (o.state != kAuctionRunning) continue;
    // Orders arrive in number order, so the countdown kept is that of the running order with the
    // smallest number.
    if (running_.isEmpty()) countdown_ = static_cast<int>(common::LeadingNumber(o.countdown));
    running_ << o.number;
  }
  offers_ = view.offers.keys();
}

AuctionRoundWatch::Tick AuctionRoundWatch::tick(const AuctionSeatView& view) {
  QStringList running;
  QString countdown;
  bool waiting = false;
  for (const AuctionOrder& o : view.orders) {
    if (o.state == kAuctionWaiting) waiting = true;
    if (o.state != kAuctionRunning) continue;
    if (running.isEmpty()) countdown = o.countdown;
    running << o.number;
  }
  if (running.isEmpty() && !waiting) return {Kind::Over, {}};
  if (running.isEmpty()) {
    // No round runs (the year reset again): the next one is new, whatever its orders.
    running_.clear();
    offers_.clear();
    return {Kind::Same, {}};
  }
  const int seconds = static_cast<int>(common::LeadingNumber(countdown));
  const bool offerGone =
      std::any_of(offers_.cbegin(), offers_.cend(), [&](const QString& o) { return !view.offers.contains(o); });
  // Any of these re-baselines the watch through shown: a changed list (compared in number order),
  // a countdown that went up, or a shown offer now gone. Seeing 12 seconds and then 30 for the
  // same orders gives NewRound.
  if (running != running_ || seconds > countdown_ || offerGone) {
    shown(view);
    return {Kind::NewRound, countdown};
  }
  // Otherwise only the seconds move; the offers list is kept, and offered adds to it.
  countdown_ = seconds;
  return {Kind::Same, countdown};
}

}  // namespace selection
