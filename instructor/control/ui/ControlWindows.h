#pragma once
// What the instructor's control windows share: the pictures drawn by code (the banner across the
// top of a window with its title, the panels' background, the main window's function icons) and
// the answer of a save.
#include <QPixmap>
#include <QString>
#include <functional>

namespace common {
struct ProgramContext;
}
class QLabel;
class QTimer;
class QPainter;
class QRect;
class QWidget;

namespace coach {

// A banner picture across the top of the window (width pixels, 68 high) with the title on it.
QLabel* Banner(QWidget* parent, const QString& title, int width);

// The background of a panel of the main window: a light rounded card.
void PaintPanelBackground(QPainter& painter, const QRect& area);

// The answer of a save: the refusal when there is one, else the success text. True on success.
bool ShowAnswer(common::ProgramContext& ctx, const QString& refusal, const QString& success);

// One tick of a window's one-second timer. A database failure is shown with the timer stopped, so
// failing ticks never pile message boxes up (timers go on under a modal box); it runs again once
// the box is closed. A server that cannot be reached shows no box: the next tick tries again.
void TimerTick(common::ProgramContext& ctx, QTimer* timer, const std::function<void()>& tick);

// The icon of a main-window function (index 0..9), 64 x 64.
QPixmap FunctionIcon(int index);

}  // namespace coach
