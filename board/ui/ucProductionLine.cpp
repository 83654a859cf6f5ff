/*
 * Draws one production line slot as a 65 × 100 pixel widget of stacked parts. These are up to
 * three period cells, a product token with its label, a free-slot picture, the type name, and an
 * overlay that marks building or changeover. DrawLineSlot is the way in. It sets the cycle count
 * first, because 期 and the overlay place themselves by the cells' positions, and 类型 hides the
 * token and overlay before 期 and 在建期 or 转产期 bring them back. ProductLabelPicture draws a coloured
 * tag for products P1..P5.
 */
#include "board/ui/ucProductionLine.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "board/FactoryAreas.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/VbColor.h"

namespace board {

namespace {

// All sizes are in pixels. The overlay is 24 pixels taller than a cell, and showOverlay uses half
// of that, 12, to centre it on one.
constexpr int kWidth = 65;
constexpr int kHeight = 100;
constexpr int kCellHeight = 21;
constexpr int kOverlayHeight = 45;
constexpr int kTokenLeft = 16;

QString colourCss(uint32_t vb) { return platform::VbColor(vb).name(); }

// A part that only shows a picture and lets clicks through to the widget.
QLabel* picture(QWidget* parent, const char* name, const QPixmap& pixmap, const QRect& place) {
  // Clicks pass through these pictures to the widget's mouseReleaseEvent.
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setPixmap(pixmap);
  label->setGeometry(place);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; }"));
  return label;
}

QLabel* text(QWidget* parent, const char* name, const QString& caption, double points) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setFont(platform::HeiTi(points, true));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

// The product token: a round counter as it lies on the classroom board.
QPixmap tokenPicture() {
  QPixmap pixmap(30, 30);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient fill(QPointF(11, 10), 17);
  fill.setColorAt(0, QColor(0xE8, 0x4A, 0x3C));
  fill.setColorAt(1, QColor(0x9C, 0x1C, 0x12));
  p.setBrush(fill);
  p.setPen(QPen(QColor(0xFF, 0xE0, 0x90), 2));
  p.drawEllipse(QRectF(1.5, 1.5, 27, 27));
  return pixmap;
}

// A free slot: an empty bay with a dashed outline and a plus sign.
QPixmap freeSlotPicture() {
  // The picture is placed at x 100 in the constructor, outside the 65-pixel widget, so nothing of
  // it shows until 类型 moves it to 6, 6.
  QPixmap pixmap(47, 65);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(255, 255, 255, 40));
  QPen dashed(QColor(0xF0, 0xF0, 0xF0), 1.5, Qt::DashLine);
  p.setPen(dashed);
  p.drawRoundedRect(QRectF(2.5, 2.5, 42, 60), 4, 4);
  p.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(23.5, 22), QPointF(23.5, 42));
  p.drawLine(QPointF(13.5, 32), QPointF(33.5, 32));
  return pixmap;
}

// The overlay's background: dark, with a hazard band at top and bottom, so that its yellow
// characters stand out.
QPixmap overlayPicture() {
  // A 1-pixel pale edge is left around the dark inside. The two 4-pixel bands start at rows 1 and
  // 40.
  QPixmap pixmap(27, kOverlayHeight);
  pixmap.fill(platform::VbColor(0xFFFFC0));
  QPainter p(&pixmap);
  p.fillRect(QRect(1, 1, 25, kOverlayHeight - 2), QColor(0x3A, 0x3A, 0x44));
  p.setRenderHint(QPainter::Antialiasing);
  for (int band : {1, kOverlayHeight - 5}) {
    p.save();
    p.setClipRect(QRect(1, band, 25, 4));
    p.fillRect(QRect(1, band, 25, 4), QColor(0xF5, 0xC5, 0x18));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    // Starting at −6 lets stripes enter from the left edge; the clip keeps them inside the band.
    for (int x = -6; x < 30; x += 6) p.drawLine(QPointF(x, band + 4), QPointF(x + 4, band));
    p.restore();
  }
  return pixmap;
}

}  // namespace

// Any text other than "P1".."P5" gives a null pixmap. "P3" picks colour index '3' − '1' = 2. The
// font is half the height but at least 8 pixels, so height 12 gives 8 and height 24 gives 12.
QPixmap ProductLabelPicture(const QString& product, const QSize& size) {
  static const QColor colours[] = {QColor(0xC6, 0x28, 0x28), QColor(0xEF, 0x6C, 0x00), QColor(0x2E, 0x7D, 0x32),
                                   QColor(0x15, 0x65, 0xC0), QColor(0x6A, 0x1B, 0x9A)};
  if (product.size() != 2 || product[0] != QLatin1Char('P') || product[1] < QLatin1Char('1') ||
      product[1] > QLatin1Char('5'))
    return {};
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colours[product[1].unicode() - '1']);
  p.setPen(QPen(Qt::white, 1.5));
  p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 5, 5);
  QFont font = platform::HeiTi(10, true);
  font.setPixelSize(qMax(8, size.height() / 2));
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, product);
  return pixmap;
}

ucProductionLine::ucProductionLine(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ucProductionLine"));
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(false);

  // Bottom to top: cells, token, product label, click surface, free-slot picture, period text,
  // type name; the overlay above them all.
  const int cellTops[3] = {54, 30, 6};
  for (int i = 0; i < 3; ++i) {
    // Every cell is first named "lbl期" and then renamed with its number.
    QLabel* cell = text(this, "lbl期", QStringLiteral("%1Q").arg(i + 1), 12);
    cell->setObjectName(QStringLiteral("lbl期%1").arg(i + 1));
    cell->setGeometry(6, cellTops[i], 49, kCellHeight);
    cell->setAlignment(Qt::AlignCenter);
    cell->setFrameStyle(QFrame::Box | QFrame::Plain);
    cell->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: black; border: 1px solid black; }")
                            .arg(colourCss(0xFFFFC0)));
    cells_[i] = cell;
  }
  img产品 = picture(this, "img产品", tokenPicture(), QRect(16, 50, 30, 30));
  lbl产品 = text(this, "lbl产品", QStringLiteral("P1"), 12);
  lbl产品->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colourCss(0x80000005)));
  lbl产品->move(24, 56);
  lbl产品->adjustSize();

  // The frame covers almost the whole widget but lets the mouse through, so it only draws the
  // optional border.
  Label3 = new QFrame(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setAttribute(Qt::WA_TransparentForMouseEvents);
  Label3->setGeometry(1, 1, kWidth - 4, kHeight - 4);
  BorderStyle(0);

  img待建 = picture(this, "img待建", freeSlotPicture(), QRect(100, 20, 47, 65));

  lbl当期 = text(this, "lbl当期", QStringLiteral("手工"), 12);
  lbl当期->setGeometry(-4, 2, 69, 19);
  lbl当期->setAlignment(Qt::AlignCenter);
  lbl当期->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  lbl当期->hide();

  lbl类型 = text(this, "lbl类型", QStringLiteral("手工"), 10.5);
  lbl类型->setGeometry(-4, 78, 69, 19);
  lbl类型->setAlignment(Qt::AlignCenter);
  lbl类型->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

  pic在建 = picture(this, "pic在建", overlayPicture(), QRect(56, 30, 27, kOverlayHeight));
  // As a child of the overlay, the caption moves and hides with it.
  lbl在建 = text(pic在建, "lbl在建", QStringLiteral("在建"), 10.5);
  lbl在建->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colourCss(0x0000F1FF)));
  // The two characters stand one above the other between the hazard bands, each whole.
  QFont overlayFont = lbl在建->font();
  // Two 11-pixel lines fit in the 35 pixels between the bands.
  overlayFont.setPixelSize(11);
  lbl在建->setFont(overlayFont);
  lbl在建->setAlignment(Qt::AlignCenter);
  lbl在建->setGeometry(1, 5, 25, kOverlayHeight - 10);
  pic在建->hide();
}

QString ucProductionLine::类型() const { return lbl类型->text(); }

// Hides the token, product, period text and overlay, and resets the colour that 能动 may have turned
// red. The cells are left to 生产周期. "变卖" and "待建" also drop every cell and the product, so a later
// 期 draws nothing, and the free-slot picture comes into view.
void ucProductionLine::类型(const QString& text) {
  lbl类型->setText(text);
  img待建->hide();
  img产品->hide();
  lbl产品->hide();
  lbl当期->hide();
  pic在建->hide();
  lbl类型->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  if (text == QStringLiteral("变卖") || text == QStringLiteral("待建")) {
    生产周期(0);
    产品(QString());
    img待建->move(6, 6);
    img待建->show();
  }
}

QString ucProductionLine::产品() const { return lbl产品->text(); }

// Only sets and sizes the text; 期 is what shows it.
void ucProductionLine::产品(const QString& text) {
  lbl产品->setText(text);
  lbl产品->adjustSize();
}

void ucProductionLine::期(int16_t n) {
  const QString product = lbl产品->text();
  // The product must be set first. "无", an empty product or a period of 0 or less leaves the token
  // hidden and period_ unchanged.
  if (product == QStringLiteral("无") || product.isEmpty() || n <= 0) return;
  period_ = n;
  // A period beyond the three cells puts the token on the top cell.
  const QLabel* cell = cells_[qMin<int>(n, 3) - 1];
  // This reads the cell's current y, so the cells must already be placed by 生产周期.
  img产品->move(kTokenLeft, cell->y() - 4);
  lbl产品->move(lbl产品->x(), img产品->y() + 6);
  img产品->show();
  lbl产品->show();
}

void ucProductionLine::生产周期(int16_t c) {
  cycles_ = c;
  // c = 2 shows 1Q and 2Q. 0 hides all three. Above 3, all three show but none is moved.
  for (int i = 1; i <= 3; ++i) cells_[i - 1]->setVisible(i <= c);
  switch (c) {
    case 1:
      cells_[0]->move(6, 30);
      break;
    case 2:
      cells_[1]->move(6, 14);
      cells_[0]->move(6, 50);
      break;
    case 3:
      cells_[2]->move(6, 6);
      cells_[1]->move(6, 30);
      cells_[0]->move(6, 54);
      break;
    default:
      break;
  }
}

// For one cycle the overlay's top is the cell's y + lower − 12. With the cell at 30 and lower 1
// that gives 19, so the 45-pixel overlay spans the cell. For two cycles DrawLineSlot calls 生产周期
// first, which puts 2Q back at 14 before the 10-pixel shift below. For three cycles the overlay
// hangs from the middle of the top cell and no period text is shown. Any other cycle count only
// moves the overlay to x 16.
void ucProductionLine::showOverlay(int16_t n, const QString& caption, int lower) {
  img产品->hide();
  lbl产品->hide();
  lbl在建->setText(caption);
  pic在建->move(kTokenLeft, pic在建->y());
  pic在建->show();
  pic在建->raise();
  switch (cycles_) {
    case 1:
      lbl当期->setText(QStringLiteral("%1Q").arg(n));
      lbl当期->show();
      pic在建->move(kTokenLeft, cells_[0]->y() + lower - (kOverlayHeight - kCellHeight) / 2);
      break;
    case 2:
      lbl当期->setText(QStringLiteral("%1Q").arg(n));
      lbl当期->show();
      cells_[1]->move(cells_[1]->x(), cells_[1]->y() + 10);
      pic在建->move(kTokenLeft, cells_[1]->y() + lower);
      break;
    case 3:
      pic在建->move(kTokenLeft, cells_[2]->y() + kCellHeight / 2);
      break;
    default:
      break;
  }
}

void ucProductionLine::在建期(int16_t n) {
  // A period below 1 leaves the overlay hidden and buildPeriod_ unchanged.
  if (n < 1) return;
  buildPeriod_ = n;
  showOverlay(n, QStringLiteral("在\n建"), 1);
}

void ucProductionLine::转产期(int16_t n) {
  if (n < 1) return;
  changeoverPeriod_ = n;
  showOverlay(n, QStringLiteral("转\n产"), 2);
}

void ucProductionLine::能动(const QString& text) {
  operable_ = text;
  // Only "Y" turns the type name red; 类型 sets it back to white.
  const QString colour = text == QStringLiteral("Y") ? QStringLiteral("red") : QStringLiteral("white");
  lbl类型->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
}

void ucProductionLine::BackColor(uint32_t colour) {
  backColor_ = colour;
  update();
}

void ucProductionLine::BorderStyle(int16_t style) {
  borderStyle_ = style;
  // Transparent whatever the host's style: the click surface lies over the cells and the token.
  Label3->setStyleSheet(style == 1 ? QStringLiteral("QFrame { background: transparent; border: 1px solid black; }")
                                   : QStringLiteral("QFrame { background: transparent; border: none; }"));
}

void ucProductionLine::mouseReleaseEvent(QMouseEvent* event) {
  // Clicks count only while enabled_ is set, and only for a left-button release inside the widget.
  if (event->button() == Qt::LeftButton && enabled_ && rect().contains(event->position().toPoint())) emit LineClick();
}

void ucProductionLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // All parts are transparent or small, so this fill is the slot's colour.
  p.fillRect(rect(), platform::VbColor(backColor_));
}

// A free slot gets the host's caption and kEmptySlotColor, and nothing else is set. The overlay is
// chosen by stateKind: '8' means building and '9' means changeover, each numbered with
// line.period.
void DrawLineSlot(ucProductionLine* widget, const LineSlot& line, const QString& freeCaption) {
  if (line.freeSlot()) {
    widget->类型(freeCaption);
    widget->BackColor(kEmptySlotColor);
    return;
  }
  widget->生产周期(line.cycles);
  widget->类型(line.type);
  widget->产品(line.product);
  widget->期(line.period);
  widget->BackColor(line.colour);
  if (line.stateKind == QLatin1Char('8')) widget->在建期(line.period);
  if (line.stateKind == QLatin1Char('9')) widget->转产期(line.period);
}

}  // namespace board
