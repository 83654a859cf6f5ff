/*
 * Computes a centred top-left corner for a window and moves it there on its screen, then shows it
 * either modally or modelessly depending on the mode string.
 */
#include "common/ui/ShowFormCentered.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/ui/Twips.h"

namespace common {

QPoint CenteredPosition(const QSize& screen, const QSize& window) {
  // (screen − window) / 2 across; (screen − window − 500 twips) / 2 down.
  const double left = (screen.width() - window.width()) / 2.0;
  // The 500 twips are turned into pixels first; a 1080-high screen and a 400-high window give (680
  // − 500/kTwipsPerPixel)/2.
  const double top = (screen.height() - window.height() - 500.0 / platform::kTwipsPerPixel) / 2.0;
  // lround rounds halves away from zero, so a width difference of 101 gives a left of 51.
  return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
}

int ShowFormCentered(QWidget* window, const QString& mode) {
  // A window not yet on a screen uses the primary screen; with no screen at all it keeps its
  // position.
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->geometry();
    window->move(area.topLeft() + CenteredPosition(area.size(), window->size()));
  }
  if (mode == QStringLiteral("1")) {
    // A dialog answers with its exec result; any other widget is made application-modal, shown,
    // and 0 comes back at once.
    if (auto* dialog = qobject_cast<QDialog*>(window)) return dialog->exec();
    window->setWindowModality(Qt::ApplicationModal);
  }
  window->show();
  return 0;
}

}  // namespace common
