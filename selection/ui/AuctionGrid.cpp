/*
 * Sets up and fills the auction order grid: one fixed heading row, kAuctionGridCols columns, then
 * one row per order. The state cell is coloured red when it equals kAuctionRunning and black
 * otherwise.
 */
#include "selection/ui/AuctionGrid.h"

#include "platform/ui/Grid.h"

namespace selection {

// An otherWidth of 0 or less keeps the grid's own widths except for the three columns set below.
// For example, 900 gives every column 900 twips, then 序号 500, 订单号 1200 and 产品 500.
void InitAuctionGrid(platform::Grid* grid, int otherWidth) {
  grid->Clear();
  grid->setRows(1);
  grid->setCols(kAuctionGridCols);
  grid->setFixedRows(1);
  grid->setFixedCols(0);
  // The headings are in the same order as the cells in FillAuctionGrid, and there must be at least
  // kAuctionGridCols of them.
  const QStringList headings{QStringLiteral("序号"),   QStringLiteral("订单号"), QStringLiteral("市场"),
                             QStringLiteral("产品"),   QStringLiteral("数量"),   QStringLiteral("ISO"),
                             QStringLiteral("状态"),   QStringLiteral("公司"),   QStringLiteral("总价"),
                             QStringLiteral("交货期"), QStringLiteral("账期")};
  for (int c = 0; c < kAuctionGridCols; ++c) grid->setTextMatrix(0, c, headings[c]);
  for (int c = 0; c < kAuctionGridCols && otherWidth > 0; ++c) grid->setColWidthTwips(c, otherWidth);
  grid->setColWidthTwips(kColNo, 500);
  grid->setColWidthTwips(kColNumber, 1200);
  grid->setColWidthTwips(kColProduct, 500);
}

void FillAuctionGrid(platform::Grid* grid, const QVector<AuctionOrder>& orders, bool trailingRow) {
  // Three orders with trailingRow give 5 rows: the heading, the 3 orders and an empty row at the
  // end.
  grid->setRows(1 + orders.size() + (trailingRow ? 1 : 0));
  for (int i = 0; i < orders.size(); ++i) {
    const AuctionOrder& o = orders[i];
    // 序号 counts from 1, so order i appears in grid row i + 1.
    const QStringList cells{QString::number(i + 1),
                            o.number,
                            o.market,
                            o.product,
                            o.quantity,
                            IsoLabel(o.iso9000, o.iso14000),
                            o.state,
                            o.company,
                            o.total,
                            o.delivery,
                            o.term};
    for (int c = 0; c < kAuctionGridCols; ++c) grid->setTextMatrix(i + 1, c, cells[c]);
  }
  // Every row below the heading is coloured again, including the empty trailing row, which has no
  // matching state and so is black.
  ColourAuctionStates(grid);
}

void ColourAuctionStates(platform::Grid* grid) {
  // Starting at 1 skips the heading row.
  for (int r = 1; r < grid->Rows(); ++r)
    grid->setCellForeColor(r, kColState,
                           grid->TextMatrix(r, kColState) == kAuctionRunning ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

}  // namespace selection
