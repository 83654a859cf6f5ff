/*
 * Two helpers share one pool layout. InitPoolGrid clears the grid and writes the heading row;
 * ShowPool sizes the grid to the pool and writes the cells. ShowPool sets neither columns nor
 * widths, so InitPoolGrid must have run on the grid first. The turn server passes "ID" and 300
 * twips for the first column.
 */
#include "selection/ui/PoolGrid.h"

#include <QStringList>

#include "platform/ui/Grid.h"

namespace selection {

void InitPoolGrid(platform::Grid* grid, const QString& firstCaption, int firstWidth) {
  const QStringList captions{firstCaption,
                             QStringLiteral("用户"),
                             QStringLiteral("产品广告费"),
                             QStringLiteral("市场广告费"),
                             QStringLiteral("上年销售额"),
                             QStringLiteral("违约"),
                             QStringLiteral("破产"),
                             QStringLiteral("剩余选单次数"),
                             QStringLiteral("剩余选单时间"),
                             QStringLiteral("当前状态")};
  // Widths pair with the captions by index; only the first column's width comes from the caller.
  const int widths[10] = {firstWidth, 500, 500, 500, 500, 300, 300, 500, 700, 500};
  grid->Clear();
  grid->setCols(10);
  grid->setRows(1);
  grid->setFixedRows(1);
  grid->setRowHeightTwipsAll(300);
  // The 800-twip heading row leaves room for the captions to wrap onto several lines.
  grid->setRowHeightTwips(0, 800);
  for (int c = 0; c < 10; ++c) {
    grid->setTextMatrix(0, c, captions[c]);
    grid->setColWidthTwips(c, widths[c]);
  }
}

void ShowPool(platform::Grid* grid, const QVector<PoolRow>& pool) {
  // An empty pool leaves only the heading; rows from a longer earlier pool are dropped.
  grid->setRows(pool.size() + 1);
  for (int i = 0; i < pool.size(); ++i) {
    const PoolRow& p = pool[i];
    // The first column counts lines by position (1, 2, 3) rather than taking a value from the row.
    // Picks and time left are numbers converted to text.
    const QStringList cells{QString::number(i + 1),
                            p.company,
                            p.productAds,
                            p.marketAds,
                            p.lastSales,
                            p.defaulted,
                            p.bankrupt,
                            QString::number(p.picks),
                            QString::number(p.timeLeft),
                            p.state};
    for (int c = 0; c < 10; ++c) grid->setTextMatrix(i + 1, c, cells[c]);
  }
}

}  // namespace selection
