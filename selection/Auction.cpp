/*
 * Reads the auction settings and auction orders from the shared tables and computes what both
 * sides must judge alike. This covers an order's certificate label, the value of a delivery choice
 * and the score of a bid. Order rows pass through ToOrders, which maps each row field by field and
 * sorts the result by order number.
 */
#include "selection/Auction.h"

#include <algorithm>
#include <cmath>

#include "common/Database.h"
#include "common/Numbers.h"
#include "engine/OpsAdvertising.h"

namespace selection {

namespace {

QVector<AuctionOrder> ToOrders(const common::TextRows& rows) {
  QVector<AuctionOrder> orders;
  orders.reserve(rows.size());
  // Values 0 to 12 follow the column order of kColumns, so the fields of AuctionOrder must stay in
  // step with that select list.
  for (const common::TextRow& r : rows)
    orders.push_back({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6), r.value(7),
                      r.value(8), r.value(9), r.value(10), r.value(11), r.value(12)});
  // The rounds take the auction orders in the text order of their numbers on either backend.
  std::stable_sort(orders.begin(), orders.end(),
                   [](const AuctionOrder& a, const AuctionOrder& b) { return a.number < b.number; });
  return orders;
}

// The trailing space lets a where clause be appended directly.
const QString kColumns = QStringLiteral(
    "select 订单号, 市场, 产品, 数量, 条件2, 条件3, 状态, 公司, 总额, 条件1, 账期, 年度, 计时 from 竞拍订单 ");

}  // namespace

AuctionSettings ReadAuctionSettings(common::Database& db) {
  const common::TextRows rows = db.query(QStringLiteral("select 竞拍时间, 竞拍同拍数, 竞拍费用 from 规则库_重要参数"));
  // With no settings row, all three settings stay zero.
  if (rows.isEmpty()) return {};
  // Each value is the leading number of its text; the cast truncates the two counts toward zero.
  return {static_cast<int>(common::LeadingNumber(rows[0].value(0))),
          static_cast<int>(common::LeadingNumber(rows[0].value(1))), common::LeadingNumber(rows[0].value(2))};
}

QVector<AuctionOrder> LoadAuctionOrders(common::Database& db, const QString& year) {
  // coalesce turns a null state into '', so null and empty states are both left out.
  if (year.isEmpty()) return ToOrders(db.query(kColumns + QStringLiteral("where coalesce(状态, '') <> ''")));
  return ToOrders(db.query(kColumns + QStringLiteral("where 年度 = ?"), {year}));
}

QString IsoLabel(const QString& iso9000, const QString& iso14000) {
  // Only the exact text "1" counts as required; "0", "" or any other text does not.
  const bool a = iso9000 == QLatin1String("1"), b = iso14000 == QLatin1String("1");
  if (a && b) return QStringLiteral("9K+14K");
  if (a) return QStringLiteral("9K");
  if (b) return QStringLiteral("14K");
  return {};
}

QString MissingCertificate(common::Database& db, const QString& company, const QString& iso9000,
                           const QString& iso14000) {
  return engine::CompanyCertificateRefusal(db, company, IsoLabel(iso9000, iso14000));
}

std::optional<int> DeliveryValue(const QString& delivery) {
  if (delivery.isEmpty()) return 7;
  if (delivery == QLatin1String("1-2")) return 5;
  if (delivery == QLatin1String("1-3")) return 6;
  // A single digit from 1 to 4 is its own value; "5", "12" or "2-3" give nullopt.
  if (delivery.size() == 1 && delivery[0] >= QLatin1Char('1') && delivery[0] <= QLatin1Char('4'))
    return delivery[0].digitValue();
  return std::nullopt;
}

std::optional<int> BidScore(double price, double quantity, double directCost, const QString& delivery, int term) {
  const double lowest = quantity * directCost;
  const std::optional<int> d = DeliveryValue(delivery);
  // Written as !(lowest > 0) so that a NaN product is also rejected.
  if (!(lowest > 0) || !d) return std::nullopt;
  // Example: quantity 4 and direct cost 2 give lowest 8. Price 20, delivery "2" (D = 2) and term 1
  // then give 100 + 6 + 1 − ⌊160 ÷ 8⌋ = 87.
  return 100 + 2 * (5 - *d) + term - static_cast<int>(std::floor(8 * price / lowest));
}

}  // namespace selection
