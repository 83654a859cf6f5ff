#pragma once
// The event a window gets when it becomes the active one, sent straight to it: offscreen, no window
// manager activates a window, and a test decides when it happens.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace testsupport {

inline void Activate(QWidget& window) {
  QEvent activation(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&window, &activation);
}

}  // namespace testsupport
