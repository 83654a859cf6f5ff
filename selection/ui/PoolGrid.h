#pragma once
// The pool list of the selection windows (the turn server's and the seat's): ten columns, a header
// row 800 twips high, lines of 300; the first column numbers the lines 1, 2, 3 ...
#include <QString>
#include <QVector>

#include "selection/Pool.h"

namespace platform {
class Grid;
}

namespace selection {

// firstCaption and firstWidth: "ID" 300 on the server, "序号" 500 on the seat.
void InitPoolGrid(platform::Grid* grid, const QString& firstCaption, int firstWidth);
void ShowPool(platform::Grid* grid, const QVector<PoolRow>& pool);

}  // namespace selection
