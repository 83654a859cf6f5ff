/*
 * Builds the shared look of the factory buy and sale dialogs. It draws the factory picture scaled
 * to its label and places a bordered panel with a heading and three blue price lines. Outside the
 * panel it adds a red line. The dialog code then fills the price lines through ShowPriceLines,
 * whose lines map in order onto lbl[1]..lbl[3].
 */
#include "team/dialogs/ui/FactoryDialogParts.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPainter>

#include "common/ui/Controls.h"
#include "platform/ui/Twips.h"

namespace team {

namespace {
// Every coordinate is a fraction of the pixmap's width and height, so the drawing fits any label
// size. For a label 200 pixels wide, the sawtooth roof spans x 16 to 184.
QPixmap FactoryDrawing(const QSize& size) {
  QPixmap pixmap(size);
  pixmap.fill(QColor(0xea, 0xf2, 0xfb));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
  p.setBrush(QColor(0xc8, 0x6b, 0x3c));
  QPolygonF roof{{w * 0.08, h * 0.45}, {w * 0.3, h * 0.3},  {w * 0.3, h * 0.45},  {w * 0.52, h * 0.3},
                 {w * 0.52, h * 0.45}, {w * 0.74, h * 0.3}, {w * 0.74, h * 0.45}, {w * 0.92, h * 0.45}};
  p.drawPolygon(roof);
  p.setBrush(QColor(0xd9, 0xd4, 0xc7));
  p.drawRect(QRectF(w * 0.08, h * 0.45, w * 0.84, h * 0.4));
  p.setBrush(QColor(0x7a, 0x8f, 0xa6));
  p.drawRect(QRectF(w * 0.78, h * 0.12, w * 0.07, h * 0.33));
  p.setBrush(QColor(0x4a, 0x6f, 0x95));
  for (int i = 0; i < 3; ++i) p.drawRect(QRectF(w * (0.15 + i * 0.22), h * 0.55, w * 0.1, h * 0.12));
  p.setBrush(QColor(0x6b, 0x4a, 0x2f));
  p.drawRect(QRectF(w * 0.44, h * 0.68, w * 0.12, h * 0.17));
  return pixmap;
}
}  // namespace

FactoryDialogParts AddFactoryDialogParts(QDialog* dialog, const QString& headingName) {
  FactoryDialogParts parts;
  parts.Image3 = common::Label(dialog, QStringLiteral("Image3"), QString(), {300, 720, 2400, 1900});
  // The pixmap is sized from the label after the label is placed, so the drawing matches its final
  // geometry.
  parts.Image3->setPixmap(FactoryDrawing(parts.Image3->size()));
  auto* panel = common::Named(new QFrame(dialog), QStringLiteral("Picture1"));
  panel->setStyleSheet(QStringLiteral("QFrame#Picture1 { border: 1px solid #9fb6cd; background: #ffffff; }"));
  platform::PlaceTwips(panel, 300, 2760, 7230, 1440);
  QLabel* heading =
      common::Label(panel, headingName,
                    QStringLiteral("请注意，企业厂房可供选择使用，有关各厂房购买、租赁、出售的相关信息如下所示："),
                    {120, 90, 7000, 300});
  heading->setFont(common::SongTi(9));
  for (int i = 1; i <= 3; ++i) {
    // The price lines sit 315 twips apart below the heading. lbl1 is at top 405 and lbl3 at top
    // 1035, inside the panel's height of 1440.
    parts.lbl[i] = common::Label(panel, common::ArrayName("lbl", i), QString(), {360, 90 + i * 315, 6700, 300});
    parts.lbl[i]->setStyleSheet(QStringLiteral("color: #0000ff;"));
  }
  // lbl(0) is parented to the dialog, not the panel. It sits at top 4290, just under the panel,
  // which ends at 2760 + 1440 = 4200.
  parts.lbl[0] = common::Label(dialog, common::ArrayName("lbl", 0), QString(), {300, 4290, 3000, 300});
  parts.lbl[0]->setStyleSheet(QStringLiteral("color: #ff0000;"));
  return parts;
}

void ShowPriceLines(FactoryDialogParts& parts, const QStringList& lines) {
  // QStringList::value gives an empty string past the end, so fewer than three lines blank the
  // remaining labels. Extra lines are ignored.
  for (int i = 1; i <= 3; ++i) parts.lbl[i]->setText(lines.value(i - 1));
}

}  // namespace team
