#pragma once
// A team's seat in the order auction: the price, delivery and payment lists of a running auction
// order, the checks and the insert of a bid, and the following of the instructor's rounds. The
// seat writes nothing but its own bid rows (holding its auction order's row while a bid goes in);
// the fee is charged to the winner by the instructor's side. Every failing statement raises
// common::DbError.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "selection/Auction.h"

namespace common {
class Database;
struct ProgramContext;
}  // namespace common
namespace rules {
struct RuleBook;
}

namespace selection {

// The delivery list (the empty choice: any quarter of the year) and the payment list, in order.
inline const QStringList kDeliveryChoices{QString(""),          QStringLiteral("1"), QStringLiteral("2"),
                                          QStringLiteral("3"),  QStringLiteral("4"), QStringLiteral("1-2"),
                                          QStringLiteral("1-3")};
inline const QStringList kPaymentChoices{QStringLiteral("现金"), QStringLiteral("1季度"), QStringLiteral("2季度"),
                                         QStringLiteral("3季度"), QStringLiteral("4季度")};
// The payment quarters of a payment choice: the leading number ("现金" is 0).
int PaymentQuarters(const QString& choice);

// Every whole price from quantity × cost up to quantity × multiplier × cost, both ends included;
// empty when the top lies below the bottom (a multiplier below 1 or none).
QStringList AuctionPriceList(double quantity, double directCost, double multiplier);

inline const QString kBidIncomplete = QStringLiteral("竞拍数据填写不完整");
inline const QString kBidCashShort = QStringLiteral("现金数量不足，不能竞拍订单！");
// A bid that arrives when its auction order is no longer running (its round settled in between).
inline const QString kBidRoundOver = QStringLiteral("本轮竞拍已结束，出价未被接受！");
// Without a lowest price (quantity or direct cost 0) a bid has no score to compete with.
inline const QString kBidNoScore = QStringLiteral("本单数量或产品直接成本为0，无法计算竞拍得分，不能竞拍！");

struct AuctionBid {
  AuctionOrder order;  // the running auction order chosen
  QString price;       // a choice of the price list
  QString delivery;    // a choice of kDeliveryChoices
  QString payment;     // a choice of kPaymentChoices
};

// The bid of ctx.CurrentCompany, checked in this order: no order chosen (nothing happens), a price
// or payment missing, cash below the auction fee, a certificate missing, no score, the auction order
// no longer "竞拍中" (kBidRoundOver); then one row of 竞拍订单池 with the score. "" when written (or
// nothing chosen), else the refusal to show.
QString PlaceAuctionBid(common::ProgramContext& ctx, const rules::RuleBook& book, const AuctionBid& bid);

// The company's own offer on a running auction order: its best bid in the pool (the one the award
// weighs for it), the payment as the payment list names it.
struct AuctionOffer {
  QString price, delivery, payment;
};

// What a seat reads once a second, in one read: every auction order in the auction and the
// company's own bids on the running ones. Everything the seat shows comes from one such read, so a
// server gone in between cannot leave half of it shown.
struct AuctionSeatView {
  QVector<AuctionOrder> orders;         // 状态 not "", in the order of their numbers
  QHash<QString, AuctionOffer> offers;  // by auction order number; running orders only
  // The auction orders among them won by the company.
  QVector<AuctionOrder> won(const QString& company) const;
};
AuctionSeatView ReadAuctionSeat(common::Database& db, const QString& company);

// Follows the instructor's rounds from the seat, once a second. A new round is told by a change in
// the set of running auction orders (a missed second or a slow round start cannot hide it), and by
// the same orders running again: after a time without a running order (the instructor's window
// opened again), with more seconds left than the seat saw last, or without a bid the seat shows
// (a restart takes every bid back). The auction is over only when no auction order runs or waits
// (between two rounds some wait).
class AuctionRoundWatch {
 public:
  enum class Kind { Same, NewRound, Over };
  struct Tick {
    Kind kind = Kind::Same;
    QString countdown;  // 计时 of the running auction order with the smallest number; "" when none runs
  };
  // The view the seat has just shown whole.
  void shown(const AuctionSeatView& view);
  // A bid of the company on this auction order went in and is shown.
  void offered(const QString& order) { offers_ << order; }
  // This second's view, which the seat shows whole when a new round or the end is told.
  Tick tick(const AuctionSeatView& view);

 private:
  QStringList running_;
  int countdown_ = 0;
  QStringList offers_;  // the running auction orders shown with the company's bid
};

}  // namespace selection
