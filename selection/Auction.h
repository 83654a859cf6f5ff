#pragma once
// The order auction on the shared tables 竞拍订单 (the auction orders) and 竞拍订单池 (the bids):
// what both sides read and compute alike. The instructor's side runs the rounds (AuctionControl.h);
// each team's seat bids (AuctionSeat.h). Every failing statement raises common::DbError.
#include <QString>
#include <QVector>
#include <optional>

namespace common {
class Database;
}

namespace selection {

// States of an auction order (竞拍订单.状态); "" means not in the auction.
inline const QString kAuctionWaiting = QStringLiteral("等待");
inline const QString kAuctionRunning = QStringLiteral("竞拍中");
inline const QString kAuctionDone = QStringLiteral("完毕");
// What both sides say when no auction order is left.
inline const QString kAuctionOver = QStringLiteral("竞拍过程结束");
// 摘要 of the journal row of an auction fee.
inline const QString kAuctionFeeItem = QStringLiteral("竞拍费用");

// The three settings of 规则库_重要参数.
struct AuctionSettings {
  int roundSeconds = 0;  // 竞拍时间
  int perRound = 0;      // 竞拍同拍数
  double fee = 0;        // 竞拍费用
};
AuctionSettings ReadAuctionSettings(common::Database& db);

// One row of 竞拍订单 as stored (columns in their defined order, as text; "" for null).
struct AuctionOrder {
  QString number, market, product, quantity, iso9000, iso14000, state, company, total, delivery, term, year, countdown;
};
// The auction orders of one year, or (year "") every auction order in the auction (状态 not ""),
// in the order of their numbers (plain text order, whatever the server's collation).
QVector<AuctionOrder> LoadAuctionOrders(common::Database& db, const QString& year);

// The certificate label of an order: "9K", "14K", "9K+14K" or "" (flags "1" = required).
QString IsoLabel(const QString& iso9000, const QString& iso14000);

// Why the company may not take an order with these certificate flags ("1" = required): the
// refusal of the order selection and the auction for a missing ISO9000, ISO14000 or either of both
// (记录研发 flags "1" = obtained); "" when nothing is missing.
QString MissingCertificate(common::Database& db, const QString& company, const QString& iso9000,
                           const QString& iso14000);

// The value D of a delivery choice in the score: "1".."4" that quarter, "1-2" 5, "1-3" 6, "" (any
// quarter of the year) 7; nullopt for any other text.
std::optional<int> DeliveryValue(const QString& delivery);

// The score of a bid: 100 + 2 × (5 − D) + T − ⌊8 × price ÷ (quantity × direct cost)⌋, T the
// payment quarters. nullopt when quantity × direct cost is not above 0 (no lowest price to measure
// the offer by) or the delivery is no choice of the list.
std::optional<int> BidScore(double price, double quantity, double directCost, const QString& delivery, int term);

}  // namespace selection
