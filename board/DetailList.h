#pragma once
// The detail list of a board slot: the items behind one number of the money areas, or the open
// orders of one product (layout Xq). The window shows the headers, these rows and one empty row.
#include <QString>
#include <QStringList>
#include <QVector>

#include "board/BoardContext.h"
#include "board/MoneyAreas.h"

namespace common {
class Database;
}

namespace board {

struct DetailList {
  QString caption;  // the slot and what it holds: "1账期，短期贷款", "P2产品订单", "2年，长期贷款"
  QStringList headers;
  QVector<QStringList> rows;
};

// The items of one slot, numbered 1, 2, ... in their stored order: exactly those the slot sums.
DetailList ReadMoneyDetail(common::Database& db, const BoardContext& board, MoneyArea area, int slot);

// The orders the company holds and has not delivered yet of one product ("P1".."P5").
DetailList ReadOrderDetail(common::Database& db, const BoardContext& board, const QString& product);

}  // namespace board
