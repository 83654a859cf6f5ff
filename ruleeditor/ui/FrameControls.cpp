/*
 * Helpers that every rule frame uses to place its controls in twips and to show stored list
 * values.
 */
#include "ruleeditor/ui/FrameControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/ui/Controls.h"
#include "platform/ui/Twips.h"

namespace ruleeditor {

// Every frame gets the same rectangle, at 150, 750 twips and kFrameWidth by kFrameHeight in size,
// with the 10.5-point SongTi font.
QGroupBox* RuleFrame(QWidget* parent, const QString& name, const QString& title) {
  auto* frame = common::Named(new QGroupBox(title, parent), name);
  frame->setFont(common::SongTi(10.5));
  platform::PlaceTwips(frame, 150, 750, kFrameWidth, kFrameHeight);
  return frame;
}

// A caption is placed 30 twips below top. Only its position is set, so the label keeps its natural
// size.
QLabel* Caption(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  platform::PlaceTwips(label, left, top + 30);
  return label;
}

// For left 1900 and width 700, "（" goes at 1900, the box spans 2140 to 2840 and the unit starts at
// 2860. An empty unit adds no caption.
QLineEdit* UnitBox(QWidget* parent, const QString& name, int left, int top, int width, const QString& unit) {
  Caption(parent, QStringLiteral("（"), left, top);
  auto* box = common::TextBox(parent, name, {left + 240, top, width, 330});
  box->setAlignment(Qt::AlignCenter);
  if (!unit.isEmpty()) Caption(parent, unit, left + 260 + width, top);
  return box;
}

// An empty text that matches no item gives index -1, so no item is current.
void SelectItem(QComboBox* list, const QString& text) {
  int index = list->findText(text);
  if (index < 0 && !text.isEmpty()) {
    list->addItem(text);
    index = list->count() - 1;
  }
  list->setCurrentIndex(index);
}

}  // namespace ruleeditor
