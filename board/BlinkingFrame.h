#pragma once
// The red frame that blinks on the area of the company's current step on an interactive board: one
// second on, one second off, by the parity of the window's tick counter.
#include <QString>
#include <QVector>

#include "board/BoardContext.h"

namespace board {

// The step area of the current step (0..11) on a layout; at 广告业务 the Zv board moves the frame
// to its order meeting area (4) once the company's advertising is in.
int StepArea(BoardLayout layout, const QString& step, bool adDone);

struct BlinkState {
  QVector<int> frames;     // the frames shown at this tick
  bool markShown = false;  // the 财务报表 marker, shown for the whole step
};
// After the tick that made the counter `counter`.
BlinkState BlinkAt(BoardLayout layout, const QString& step, int counter, bool adDone);

}  // namespace board
