#include "orders/AuctionOrderRow.h"

#include "common/Database.h"

namespace orders {

namespace {

constexpr int kAmount = 8;  // 总额
constexpr int kTerm = 10;   // 账期

bool IsEmpty(const QVariant& value) { return value.isNull() || value.toString().trimmed().isEmpty(); }

}  // namespace

void InsertAuctionOrderRow(common::Database& db, const QVariantList& values) {
  db.insertRow(QStringLiteral("竞拍订单"), values);
  // The insert writes an empty number as 0; the order number is unique, so the row is found again.
  if (IsEmpty(values.value(kAmount)))
    db.execute(QStringLiteral("update 竞拍订单 set 总额 = null where 订单号 = ?"), {values.value(0)});
  if (IsEmpty(values.value(kTerm)))
    db.execute(QStringLiteral("update 竞拍订单 set 账期 = null where 订单号 = ?"), {values.value(0)});
}

}  // namespace orders
