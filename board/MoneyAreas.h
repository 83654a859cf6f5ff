#pragma once
// The money areas of the board: loans, receivables and payables laid out by remaining term in rows
// of slots (slot 0 nearest to falling due), and the cash. An item's slot comes from one mapping,
// which both the slot sums and the detail list of a slot use, so a list shows exactly the items its
// number adds up.
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

#include "board/BoardContext.h"

namespace common {
class Database;
}

namespace board {

enum class MoneyArea { LongLoans, ShortLoans, HighInterestLoans, Receivables, Payables };

// 5 long-loan, 4 short-loan, 4 high-interest, 5 receivable and 5 payable slots.
int SlotCount(MoneyArea area);

// One open item of an area as stored.
struct MoneyItem {
  QString amount;   // 数量 or 应收账款数量, as stored
  int64_t due = 0;  // 到期时间 or 到期日, the quarter counter at which it falls due
  QString source;   // receivables: 来自订单; payables: 账期; loans: ""
};

struct PlacedItem {
  int slot = 0;
  MoneyItem item;
};

// The counter the quarter distances are counted from: the quarter counter less the step's
// position column of 业务链 for this kind of item (short and high-interest loans share one). Long
// loans count whole years and have no base (0).
int64_t SlotBase(common::Database& db, const BoardContext& board, MoneyArea area);

// The slot of an item due at `due`, or nothing when the item lies outside the area's slots:
//   long loans: years to run (plus one at 广告业务 except in the very first quarter) − 1;
//   short loans: quarters to run − 1, 0..3;
//   high-interest loans: as short loans (a base of 0 counting as 1), anything further out in slot 3;
//   receivables: quarters to run, anything further out in slot 4;
//   payables: quarters to run, 0..4.
std::optional<int> SlotOf(MoneyArea area, const BoardContext& board, int64_t base, int64_t due);

// The company's open items of the area that have a slot, in their stored order.
QVector<PlacedItem> ReadPlacedItems(common::Database& db, const BoardContext& board, MoneyArea area);

// The sum of each slot; a slot is shown when its sum is not 0.
struct MoneySlots {
  QVector<double> sums;
  bool shown(int slot) const { return sums.value(slot) != 0; }
};
MoneySlots ReadMoneySlots(common::Database& db, const BoardContext& board, MoneyArea area);

}  // namespace board
