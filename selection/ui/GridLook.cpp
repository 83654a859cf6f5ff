/*
 * Lets a grid's narrow captions wrap whole, without elision, in an 8-point font instead of being
 * cut.
 */
#include "selection/ui/GridLook.h"

#include "platform/ui/Grid.h"

namespace selection {

void WrapCaptions(platform::Grid* grid) {
  grid->setWordWrap(true);
  grid->setTextElideMode(Qt::ElideNone);
  QFont font = grid->font();
  font.setPointSizeF(8);
  grid->setFont(font);
}

}  // namespace selection
