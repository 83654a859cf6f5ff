#pragma once
// Small pieces the initialisation and set-up windows share: naming controls, fonts, the painted
// icons of the initialisation window, and the modal opener a test may replace.
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <functional>

#include "platform/Fonts.h"

class QWidget;

namespace instructor {

// Gives a control its name (a control array element is named "Name(index)").
template <typename W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}
QString ArrayName(const char* name, int index);

using platform::HeiTi;
using platform::SongTi;

// A heading label of a window or page.
QLabel* Heading(QWidget* parent, const QString& text, int left, int top);

// A painted icon: a rounded tile in the colour with a glyph (one or two characters).
QPixmap IconTile(const QColor& colour, const QString& glyph, int size = 48);

// A label that answers clicks and double clicks (picture boxes, icons and clickable captions).
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// An icon with its caption underneath, as one picture.
QPixmap CaptionedIcon(const QColor& colour, const QString& glyph, const QString& caption, int size = 48);

// Opens a sub-window modal, centred (the windows call it; tests replace it to drive the window
// without a nested event loop).
using ModalOpener = std::function<void(QDialog* window)>;
ModalOpener DefaultModalOpener();

}  // namespace instructor
