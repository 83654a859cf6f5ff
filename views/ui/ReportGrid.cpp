/*
 * Lays out a side-by-side statement comparison grid for one statement and fills its data columns
 * one at a time.
 */
#include "views/ui/ReportGrid.h"

#include "platform/ui/Grid.h"

namespace views {

void LayoutReportGrid(platform::Grid& grid, Statement statement, const QStringList& headers) {
  const QVector<ComparisonRow>& rows = ComparisonRows(statement);
  // One data column per header, so the grid gets n + 1 columns and one row per statement item plus
  // the header row.
  const int n = int(headers.size());
  grid.Clear();
  grid.setRows(int(rows.size()) + 1);
  grid.setCols(n + 1);
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  grid.setTextMatrix(0, 0, QStringLiteral("项目名称"));
  for (int r = 1; r <= rows.size(); ++r) {
    const ComparisonRow& row = rows[r - 1];
    grid.setTextMatrix(r, 0, row.label);
    // With no data columns the style ranges 1..n would be empty, so only the labels are written.
    if (n == 0) continue;
    switch (row.style) {
      case RowStyle::Heading:
        grid.setCellBackColor(r, 1, r, n, QColor(128, 128, 128));
        break;
      case RowStyle::Subtotal:
        grid.setCellForeColor(r, 1, r, n, QColor(0, 0, 255));
        break;
      case RowStyle::Total:
        grid.setCellBackColor(r, 1, r, n, QColor(192, 255, 192));
        grid.setCellForeColor(r, 1, r, n, QColor(255, 0, 0));
        grid.setCellFontBold(r, 1, r, n, true);
        break;
      case RowStyle::Plain:
        break;
    }
  }
  // Header row, sizes and alignment.
  grid.setCellAlignment(0, 0, 0, n, Qt::AlignCenter);
  grid.setRowHeightTwips(0, 500);
  // Balance-sheet rows are 330 twips high; income and expense rows are 450.
  for (int r = 1; r < grid.Rows(); ++r) grid.setRowHeightTwips(r, statement == Statement::Balance ? 330 : 450);
  for (int c = 1; c <= n; ++c) {
    grid.setTextMatrix(0, c, headers[c - 1]);
    grid.setColWidthTwips(c, 1000);
    grid.setCellAlignment(1, c, grid.Rows() - 1, c, Qt::AlignCenter);
  }
  grid.setColWidthTwips(0, 2200);
}

void FillReportGrid(platform::Grid& grid, int col, const QStringList& column) {
  // Rows match indexes, so column[0] is never written and the texts start at column[1]. Entries
  // beyond the grid's rows are dropped, and a short column leaves the remaining rows unchanged.
  for (int r = 1; r < grid.Rows() && r < column.size(); ++r) grid.setTextMatrix(r, col, column[r]);
}

}  // namespace views
