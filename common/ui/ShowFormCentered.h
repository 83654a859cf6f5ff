#pragma once
// Every sub-window opens centred: horizontally in the middle of the screen, its top 250 twips
// (about 17 pixels) above the vertical centre.
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace common {

// The top-left corner of a window of this size on a screen of that size (pixels); a window taller
// than the screen gets a negative top.
QPoint CenteredPosition(const QSize& screen, const QSize& window);

// Moves the window there and shows it: modal when mode is "1" (a dialog runs its own loop and the
// result is its exec() answer), else modeless (result 0).
int ShowFormCentered(QWidget* window, const QString& mode);

}  // namespace common
