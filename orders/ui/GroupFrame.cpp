/*
 * Builds a captioned QGroupBox under parent, names it via common::Named and places it in twips via
 * platform::PlaceTwips.
 */
#include "orders/ui/GroupFrame.h"

#include <QGroupBox>

#include "platform/ui/Twips.h"

namespace orders {

QGroupBox* GroupFrame(QWidget* parent, const QString& name, const QString& caption, common::Twips at) {
  auto* frame = common::Named(new QGroupBox(caption, parent), name);
  platform::PlaceTwips(frame, at.left, at.top, at.width, at.height);
  return frame;
}

}  // namespace orders
