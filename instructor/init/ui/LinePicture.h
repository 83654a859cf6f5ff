#pragma once
// How the production-line set-up windows show a slot or a reachable state of a line.
#include <QString>
#include <cstdint>

#include "instructor/init/LineSetup.h"

class QLabel;
namespace board {
class ucProductionLine;
}

namespace instructor {

// Shows a slot or a reachable state on a line widget in the owners' order, and the product's
// label picture beside it. An empty slot shows emptyType ("待建" or "变卖") in the empty-slot colour.
void ShowLinePicture(board::ucProductionLine* widget, QLabel* productPicture, const LinePicture& line,
                     const QString& emptyType);

// A stored small number (period, cycle count, type index) as the line widget takes it.
int16_t SmallNumber(const QString& text);

}  // namespace instructor
