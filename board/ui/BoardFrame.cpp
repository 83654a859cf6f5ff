/*
 * Paints a step area's outline in the given colour and width. It ignores mouse events, so clicks
 * reach the widgets underneath, and it paints no system background, so only the outline covers
 * them.
 */
#include "board/ui/BoardFrame.h"

#include <QPainter>

namespace board {

BoardFrame::BoardFrame(QWidget* parent, Shape shape, int borderWidth, QColor colour)
    : QWidget(parent), shape_(shape), borderWidth_(borderWidth), colour_(colour) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void BoardFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour_, borderWidth_));
  p.setBrush(Qt::NoBrush);
  // A pen's stroke is centred on the path, so the shape is inset by half the border width to keep
  // the stroke inside the widget; a width of 5 insets it by 2.5 pixels.
  const qreal half = borderWidth_ / 2.0;
  const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
  switch (shape_) {
    case Shape::Oval:
      p.drawEllipse(r);
      break;
    case Shape::Square:
      p.drawRect(r);
      break;
    case Shape::Rounded:
      p.drawRoundedRect(r, 12, 12);
      break;
  }
}

}  // namespace board
