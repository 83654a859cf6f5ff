/*
 * Finds a visible top-level window by its exact title and brings it forward: restore it, raise and
 * activate it, then alert its taskbar entry.
 */
#include "platform/ui/WindowRaise.h"

#include <QApplication>
#include <QWidget>

namespace platform {

QWidget* FindWindowByTitle(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

void BringToFront(QWidget* window) {
  if (!window) return;
  // Raising alone would leave a minimised window minimised.
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
  QApplication::alert(window, 1000);
}

}  // namespace platform
