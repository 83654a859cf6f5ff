#pragma once
// The auction orders grid both auction windows show: a heading row and one row per auction order
// ("序号" .. "账期", 11 columns), the state in red while the order runs.
#include <QVector>

#include "selection/Auction.h"

namespace platform {
class Grid;
}

namespace selection {

// Clears the grid to its heading row with the headings and widths: 500 twips for "序号" and "产品",
// 1200 for "订单号", the others otherWidth twips (0: the grid's default).
void InitAuctionGrid(platform::Grid* grid, int otherWidth = 0);
// One row per auction order after the heading; with trailingRow one empty row follows (the seat's).
void FillAuctionGrid(platform::Grid* grid, const QVector<AuctionOrder>& orders, bool trailingRow);
// The state cells of rows 1.. in black, or red where the order runs.
void ColourAuctionStates(platform::Grid* grid);

enum AuctionGridColumn {
  kColNo,
  kColNumber,
  kColMarket,
  kColProduct,
  kColQuantity,
  kColIso,
  kColState,
  kColCompany,
  kColTotal,
  kColDelivery,
  kColTerm,
  kAuctionGridCols
};

}  // namespace selection
