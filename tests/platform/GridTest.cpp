#include <gtest/gtest.h>

#include <QHeaderView>

#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

using platform::Grid;

namespace {

TEST(Grid, CellsAreAddressedByRowAndColumnAndFixedCellsAreOrdinaryCells) {
  Grid g;
  g.setRows(3);
  g.setCols(4);
  g.setFixedRows(1);
  g.setFixedCols(1);
  EXPECT_FALSE(g.horizontalHeader()->isVisible());
  EXPECT_FALSE(g.verticalHeader()->isVisible());
  g.setTextMatrix(0, 0, "项目");
  g.setTextMatrix(2, 3, "12.5");
  EXPECT_EQ(g.TextMatrix(0, 0), "项目");
  EXPECT_EQ(g.TextMatrix(2, 3), "12.5");
  EXPECT_EQ(g.TextMatrix(1, 1), "");
  // Outside the grid: nothing to read, nothing written.
  g.setTextMatrix(3, 0, "x");
  g.setTextMatrix(-1, 0, "x");
  EXPECT_EQ(g.TextMatrix(3, 0), "");
  EXPECT_EQ(g.TextMatrix(0, 4), "");

  EXPECT_EQ(g.CellBackColor(0, 2), Grid::DefaultFixedBackColor());
  EXPECT_EQ(g.CellBackColor(2, 0), Grid::DefaultFixedBackColor());
  EXPECT_EQ(g.CellBackColor(1, 1), Grid::DefaultBackColor());
  EXPECT_FALSE(g.item(0, 2)->flags() & Qt::ItemIsSelectable);
  EXPECT_TRUE(g.item(1, 1)->flags() & Qt::ItemIsSelectable);

  // Growing keeps what is there and gives the new cells the default look; fewer fixed rows make
  // the caption row an ordinary row again.
  g.setRows(5);
  EXPECT_EQ(g.TextMatrix(2, 3), "12.5");
  EXPECT_EQ(g.CellBackColor(4, 2), Grid::DefaultBackColor());
  g.setFixedRows(0);
  EXPECT_EQ(g.CellBackColor(0, 2), Grid::DefaultBackColor());
}

TEST(Grid, FormatsSizesInTwipsAndClear) {
  Grid g;
  g.setRows(4);
  g.setCols(3);
  g.setFixedRows(1);
  g.setColWidthTwips(1, 3000);
  g.setRowHeightTwipsAll(390);
  EXPECT_EQ(g.columnWidth(1), 200);
  EXPECT_EQ(g.rowHeight(2), 26);
  g.setRows(6);
  EXPECT_EQ(g.rowHeight(5), 26);  // rows added later take the height too
  EXPECT_EQ(g.RowHeightTwips(5), 390);

  const QColor green(192, 255, 192), red(255, 0, 0);
  g.setCellBackColor(0, 0, 0, 2, green);  // a fixed row can be coloured as well
  g.setCellForeColor(2, 1, red);
  g.setCellFontBold(2, 1, true);
  g.setCellAlignment(1, 1, 3, 2, Qt::AlignCenter);
  g.setCellEditable(2, 2, true);
  g.setCellEditable(0, 1, true);  // fixed cells never become editable
  g.setMergeCells(3, 0, 1, 3);
  g.setTextMatrix(2, 1, "5");
  EXPECT_EQ(g.CellBackColor(0, 1), green);
  EXPECT_EQ(g.CellForeColor(2, 1), red);
  EXPECT_TRUE(g.CellFontBold(2, 1));
  EXPECT_FALSE(g.CellFontBold(2, 2));
  EXPECT_EQ(g.CellAlignment(3, 2), Qt::AlignCenter);
  EXPECT_EQ(g.CellAlignment(0, 2), Grid::DefaultAlignment());
  EXPECT_TRUE(g.CellEditable(2, 2));
  EXPECT_FALSE(g.CellEditable(0, 1));
  EXPECT_FALSE(g.CellEditable(1, 1));
  EXPECT_EQ(g.columnSpan(3, 0), 3);

  g.Clear();
  EXPECT_EQ(g.TextMatrix(2, 1), "");
  EXPECT_EQ(g.CellBackColor(0, 1), Grid::DefaultFixedBackColor());
  EXPECT_EQ(g.CellForeColor(2, 1), Grid::DefaultForeColor());
  EXPECT_FALSE(g.CellFontBold(2, 1));
  EXPECT_EQ(g.CellAlignment(3, 2), Grid::DefaultAlignment());
  EXPECT_FALSE(g.CellEditable(2, 2));
  EXPECT_EQ(g.columnSpan(3, 0), 1);
  EXPECT_EQ((std::pair{g.Rows(), g.Cols()}), (std::pair{6, 3}));
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.columnWidth(1), 200);

  // The grid asks for room for every cell.
  EXPECT_GE(g.sizeHint().width(), g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2));
  EXPECT_GE(g.sizeHint().height(), 6 * 26);
}

}  // namespace
