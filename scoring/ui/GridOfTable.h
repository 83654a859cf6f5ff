#pragma once
// Shows a table of cell texts in a grid: the grid cleared and sized to the table, with its fixed
// rows and columns, every cell's text copied (a carriage return shown as a line break).
#include "statements/StatementTable.h"

namespace platform {
class Grid;
}

namespace scoring {

void ShowTable(platform::Grid& grid, const statements::StatementTable& table, int fixedRows, int fixedCols);

}  // namespace scoring
