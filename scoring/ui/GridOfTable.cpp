/*
 * Fills a platform grid from a statement table: the grid is cleared, sized to the table, given its
 * fixed rows and columns, and then every cell's text is copied.
 */
#include "scoring/ui/GridOfTable.h"

#include "platform/ui/Grid.h"

namespace scoring {

void ShowTable(platform::Grid& grid, const statements::StatementTable& table, int fixedRows, int fixedCols) {
  grid.Clear();
  grid.setRows(table.rows());
  grid.setCols(table.cols());
  grid.setFixedRows(fixedRows);
  grid.setFixedCols(fixedCols);
  for (int r = 0; r < table.rows(); ++r)
    for (int c = 0; c < table.cols(); ++c) grid.setTextMatrix(r, c, QString(table.text(r, c)).replace(u'\r', u'\n'));
}

}  // namespace scoring
