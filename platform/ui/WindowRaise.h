#pragma once
// Bringing a program's window to the front when a later start of the program asks for it.
#include <QString>

class QWidget;

namespace platform {

// The visible top-level window with exactly this title, or nullptr.
QWidget* FindWindowByTitle(const QString& title);

// Restores the window from the minimised state, brings it to the front and flashes its caption once.
void BringToFront(QWidget* window);

}  // namespace platform
