/*
 * Builds the small parts the set-up windows share: control-array names, a heading label placed in
 * twips, painted icon tiles, captioned icons, a label that sends click signals, and the default
 * modal opener. CaptionedIcon draws an IconTile centred above its caption, so both icons look the
 * same.
 */
#include "instructor/WindowParts.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "common/ShowFormCentered.h"
#include "platform/Twips.h"

namespace instructor {

// ArrayName("Image4", 3) gives "Image4(3)", the name Named sets on an array element.
QString ArrayName(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index); }

QLabel* Heading(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setFont(HeiTi(14, true));
  label->setStyleSheet(QStringLiteral("color: #1f4e79;"));
  platform::PlaceTwips(label, left, top);
  return label;
}

QPixmap IconTile(const QColor& colour, const QString& glyph, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 0, size);
  fill.setColorAt(0, colour.lighter(135));
  fill.setColorAt(1, colour.darker(115));
  p.setBrush(fill);
  p.setPen(QPen(colour.darker(140), 1));
  // The outline sits one pixel inside the edge, and the corner radius is a sixth of the size (8
  // pixels at the default 48).
  p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
  QFont font = HeiTi(10, true);
  // A two-character glyph is drawn at 3/8 of the size (18 pixels at 48) so that it fits; a single
  // character is drawn at half the size (24).
  font.setPixelSize(glyph.size() > 1 ? size * 3 / 8 : size / 2);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
  return pixmap;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The signal is sent only when the button is released inside the label, so pressing and dragging
  // off it cancels the click; the base handler runs in both cases.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QLabel::mouseDoubleClickEvent(event);
}

QPixmap CaptionedIcon(const QColor& colour, const QString& glyph, const QString& caption, int size) {
  const QFont font = SongTi(10.5, true);
  const QFontMetrics metrics(font);
  // The picture grows wider than the tile when the caption plus 4 pixels is longer, and the tile
  // is then centred at (width - size) / 2.
  const int width = std::max(size, metrics.horizontalAdvance(caption) + 4);
  QPixmap pixmap(width, size + metrics.height() + 4);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.drawPixmap((width - size) / 2, 0, IconTile(colour, glyph, size));
  p.setFont(font);
  p.setPen(QColor(0x20, 0x20, 0x20));
  p.drawText(QRect(0, size + 2, width, metrics.height() + 2), Qt::AlignHCenter | Qt::AlignTop, caption);
  return pixmap;
}

ModalOpener DefaultModalOpener() {
  return [](QDialog* window) { common::ShowFormCentered(window, QStringLiteral("1")); };
}

}  // namespace instructor
