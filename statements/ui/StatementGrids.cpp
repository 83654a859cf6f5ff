/*
 * Lays out the three statement grids of a statement window and copies statement cells into and out
 * of them. AddStatementTabs creates the tab control and its three grids. Each Layout function
 * clears one grid and formats it through the shared helpers Size, SetColumn and Highlight.
 * CellsOfGrid copies every cell out, captions included. ShowValueCells writes only value cells
 * back, so a grid must be laid out first or its labels stay empty.
 */
#include "statements/ui/StatementGrids.h"

#include <QTabWidget>

#include "common/ui/Controls.h"

namespace statements {
namespace {

const QColor kLightGreen(192, 255, 192);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
// Widths and heights are in twips, as the setters' names say.
constexpr int kRowHeight = 390;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// Widths go to columns 0, 1, … in list order. A column past the end of the list is given no width
// here.
void Size(platform::Grid& grid, int rows, int cols, int fixedCols, std::initializer_list<int> widths) {
  grid.setRows(rows);
  grid.setCols(cols);
  grid.setFixedRows(1);
  grid.setFixedCols(fixedCols);
  grid.Clear();
  int c = 0;
  for (int w : widths) grid.setColWidthTwips(c++, w);
  grid.setRowHeightTwipsAll(kRowHeight);
}

void Highlight(platform::Grid& grid, int row, int col) {
  grid.setCellBackColor(row, col, kLightGreen);
  grid.setCellForeColor(row, col, kRed);
  grid.setCellFontBold(row, col, true);
}

void SetColumn(platform::Grid& grid, int col, const QStringList& texts) {
  for (int r = 0; r < texts.size(); ++r) grid.setTextMatrix(r, col, texts[r]);
}

// Column 0 always holds labels. Column 3 does only in a six-column table, which here is the
// balance sheet with its liabilities-and-equity labels. The income statement's column 3 does not
// exist, so only column 0 counts there.
bool IsLabelColumn(const StatementTable& cells, int col) { return col == 0 || (cells.cols() == 6 && col == 3); }

}  // namespace

StatementTabs AddStatementTabs(QWidget* parent, const QRect& at) {
  StatementTabs t{};
  t.SSTab1 = common::Named(new QTabWidget(parent), QStringLiteral("SSTab1"));
  t.SSTab1->setGeometry(at);
  t.Grid1 = common::Named(new platform::Grid(t.SSTab1), QStringLiteral("Grid1"));
  t.Grid2 = common::Named(new platform::Grid(t.SSTab1), QStringLiteral("Grid2"));
  t.Grid3 = common::Named(new platform::Grid(t.SSTab1), QStringLiteral("Grid3"));
  t.SSTab1->addTab(t.Grid1, QStringLiteral("综合费用表"));
  t.SSTab1->addTab(t.Grid2, QStringLiteral("利润表"));
  t.SSTab1->addTab(t.Grid3, QStringLiteral("资产负债表"));
  return t;
}

void LayoutExpenseStatement(platform::Grid& grid) {
  Size(grid, 11, 2, 1, {2500, 3000});
  SetColumn(grid, 0,
            {"项目名称", " 管理费", " 广告费", " 维修费", " 租金", " 转产费", " 市场准入开拓", " ISO资格认证",
             " 产品研发", " 其他", " 合计"});
  grid.setTextMatrix(0, 1, QStringLiteral(" 金额"));
  grid.setCellAlignment(0, 0, 0, 1, kCentre);
  // This range runs from the caption down to row 10, so the whole amount column is centred, total
  // included.
  grid.setCellAlignment(0, 1, 10, 1, kCentre);
  Highlight(grid, 10, 1);
}

void LayoutIncomeStatement(platform::Grid& grid) {
  Size(grid, 13, 3, 1, {2500, 3000, 3000});
  SetColumn(grid, 0,
            {"项目名称", " 销售收入", " 直接成本", " 毛利", " 综合费用", " 折旧前利润", " 折旧", " 支付利息前利润",
             " 财务支出(+)/收入(-)", " 其他收入(+)/支出(-)", " 税前利润", " 所得税", " 净利润"});
  grid.setTextMatrix(0, 1, QStringLiteral("上年数"));
  grid.setTextMatrix(0, 2, QStringLiteral("本年数"));
  grid.setCellAlignment(0, 0, 0, 2, kCentre);
  grid.setCellAlignment(0, 1, 12, 2, kCentre);
  // Rows 3 (毛利), 10 (税前利润) and 12 (净利润) are highlighted in both the prior-year and current-year
  // columns.
  for (int r : {3, 10, 12})
    for (int c : {1, 2}) Highlight(grid, r, c);
}

void LayoutBalanceSheet(platform::Grid& grid) {
  // No fixed columns: the label columns 0 and 3 are ordinary cells, and both must be skipped when
  // values are written.
  Size(grid, 14, 6, 0, {2500, 1300, 1300, 2500, 1300, 1300});
  SetColumn(grid, 0,
            {"资产", "流动资产：", "   现金", "   应收款", "   在制品", "   成品", "   原料", "   流动资产合计",
             "固定资产：", "  土地和建筑", "  机器与设备", "  在建工程", "  固定资产合计", "资产合计"});
  SetColumn(grid, 3,
            {"负债和所有者权益", "负债：", "   长期借款", "   短期借款", "   应付账款", "   应交税费",
             "   一年到期长债", "   负债合计", "所有者权益：", "   股东资本", "   利润留存", "   年度净利",
             "   所有者权益合计", "负债和权益合计"});
  // Columns 1 and 4 get 期初数, and columns 2 and 5 (c + 1) get 期末数.
  for (int c : {1, 4}) {
    grid.setTextMatrix(0, c, QStringLiteral("期初数"));
    grid.setTextMatrix(0, c + 1, QStringLiteral("期末数"));
  }
  grid.setCellAlignment(0, 0, kCentre);
  grid.setCellAlignment(0, 3, kCentre);
  for (int c : {1, 2, 4, 5}) grid.setCellAlignment(0, c, 13, c, kCentre);
  // Rows 1 and 8 are the section headings and are greyed across all six columns. Row 13 holds the
  // two grand totals.
  grid.setCellBackColor(1, 0, 1, 5, kGrey);
  grid.setCellBackColor(8, 0, 8, 5, kGrey);
  grid.setCellBackColor(13, 0, 13, 5, kLightGreen);
  for (int c : {1, 2, 4, 5}) {
    for (int r : {7, 12}) grid.setCellForeColor(r, c, kBlue);
    grid.setCellForeColor(13, c, kRed);
    grid.setCellFontBold(13, c, true);
  }
}

// The table takes the grid's current size, so a 14 x 6 balance sheet gives a 14 x 6 table.
StatementTable CellsOfGrid(const platform::Grid& grid) {
  StatementTable cells(grid.Rows(), grid.Cols());
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < grid.Cols(); ++c) cells.setText(r, c, grid.TextMatrix(r, c));
  return cells;
}

// Starting at row 1 and skipping the label columns keeps the captions and labels that the layout
// wrote.
void ShowValueCells(const StatementTable& cells, platform::Grid& grid) {
  for (int r = 1; r < cells.rows(); ++r)
    for (int c = 0; c < cells.cols(); ++c)
      if (!IsLabelColumn(cells, c)) grid.setTextMatrix(r, c, cells.text(r, c));
}

// A negative row means there is no current cell, and nothing moves. Columns 2 and 5 are already
// closing columns and stay. For example, a click on (4, 3) moves to (4, 5).
void KeepInClosingColumns(platform::Grid& grid, int row, int col) {
  if (row < 0) return;
  if (col == 0 || col == 1)
    grid.setCurrentCell(row, 2);
  else if (col == 3 || col == 4)
    grid.setCurrentCell(row, 5);
}

}  // namespace statements
