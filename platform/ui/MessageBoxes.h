#pragma once
// The boxes of the message routine on screen: each stands over the window it speaks for, carries a
// caption it is wide enough to show whole, and wraps every line of its text inside its edges.
#include <QMessageBox>
#include <QString>
#include <memory>

#include "platform/Messages.h"

class QFontMetrics;
class QWidget;

namespace platform {

// The window a box speaks for: the modal window on top (a box under it could not be clicked), else
// the program's active window, else the one last active (a timer's message while the person works
// in another program), else any shown window of the program; nullptr when none is shown.
QWidget* MessageOwner();
// From now on, notes which of the program's windows is active (for MessageOwner).
void FollowActiveWindow();

// A box with `text` and `buttons`, owned by `owner` (centred over it when shown), captioned
// `caption` (the programs' caption when empty), at least as wide as its caption needs, its text's
// long unbroken runs broken so that they wrap.
std::unique_ptr<QMessageBox> MakeMessageBox(const QString& text, Icon icon, const QString& caption,
                                            QMessageBox::StandardButtons buttons, QWidget* owner);

// The width a window needs to show `caption` whole in its title bar, beside the window's icon and
// buttons.
int CaptionWidth(const QString& caption);

// `text` with a zero-width break inserted into every run of characters that offers no place to
// break a line (a long address, a path) wherever the run grows wider than `width` pixels, so a
// wrapping label can wrap it. Everything else is left as it is.
QString BreakLongRuns(const QString& text, const QFontMetrics& metrics, int width);

// Shows a box in front of its owner and the program's other windows and flashes the owner's
// taskbar entry when the program is not the active one.
void BringBoxToFront(QWidget* box);

}  // namespace platform
