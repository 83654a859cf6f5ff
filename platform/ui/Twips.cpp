/*
 * Places a control by twips, at the given size or, unless both width and height are above 0, at
 * its content's size.
 */
#include "platform/ui/Twips.h"

#include <QWidget>

namespace platform {

void PlaceTwips(QWidget* control, int left, int top, int width, int height) {
  if (width > 0 && height > 0) {
    control->setGeometry(TwipsRect(left, top, width, height));
    return;
  }
  control->adjustSize();
  // For example, (1500, 300) twips become (100, 20) pixels.
  control->move(TwipsPoint(left, top));
}

}  // namespace platform
