#pragma once
// The comparison grid of the statements of several companies or years side by side: the layout of
// one statement (item labels, colours of heading and total rows, sizes) for n data columns under
// the given headers, and the filling of one data column.
#include <QStringList>

#include "views/StoredReports.h"

namespace platform {
class Grid;
}

namespace views {

// Clears the grid and lays out the statement: header row 0 ("项目名称" and headers[0..n−1] over
// columns 1..n), the item labels in column 0, the row colours over the data columns.
void LayoutReportGrid(platform::Grid& grid, Statement statement, const QStringList& headers);

// Writes a column of texts (rows 1..) into data column `col`.
void FillReportGrid(platform::Grid& grid, int col, const QStringList& column);

}  // namespace views
