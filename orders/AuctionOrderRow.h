#pragma once
// Storing one auction order row. 总额 and 账期 are what an award writes: an order not yet awarded
// holds neither, as the auction leaves them when it starts, so an empty value stays empty (NULL)
// instead of becoming 0 as other numeric columns do.
#include <QVariantList>

namespace common {
class Database;
}

namespace orders {

// Inserts the row given as the 13 values of 竞拍订单 in column order (part of the caller's
// transaction); common::DbError when the database refuses it.
void InsertAuctionOrderRow(common::Database& db, const QVariantList& values);

}  // namespace orders
