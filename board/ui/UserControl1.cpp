/*
 * Builds a fixed-size order card from transparent labels placed in twips, and draws its red frame
 * and outline in paintEvent. The host sets each field through a setter that changes the label text
 * and, except for the order number, resizes the label. Mouse moves and left clicks are passed on
 * as signals in the card's own units. The property bag stores only values that differ from the
 * defaults, and reading it goes back through the setters so the labels and frame update.
 */
#include "board/ui/UserControl1.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

namespace board {

using platform::PlaceTwips;
using platform::TwipsRect;
using platform::TwipsToPixels;

namespace {

// Both colours are in the numeric form VbColor converts. The card colour fills the whole widget on
// every paint, and kRed is used for both the frame and the total price.
constexpr uint32_t kCardColour = 0x00C0FFC0;
constexpr uint32_t kRed = 0x000000FF;

// These texts are shown until the host sets a value. They are also the defaults WriteProperties
// compares against and ReadProperties falls back to, so a field still showing its design text is
// never written.
const char* const kDesignNumber = "X_ddbh";
const char* const kDesignTotal = "28M";
const char* const kDesignQuantity = "3个";
const char* const kDesignDelivery = "4Q";
const char* const kDesignTerm = "2Q";
const char* const kDesignIso = "9K";

// Every part ignores the mouse, so moves and clicks reach the card's own handlers wherever the
// pointer is.
QLabel* label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  l->setStyleSheet(
      QStringLiteral("QLabel { background: transparent; color: %1; }").arg(platform::VbColor(0x80000008).name()));
  return l;
}

// A caption with a single-line border, sized to its text.
QLabel* boxed(QWidget* parent, const QString& caption, int left, int top) {
  QLabel* l = label(parent, "", caption);
  l->setStyleSheet(
      QStringLiteral("QLabel { background: transparent; color: %1; border: 1px solid %1; padding: 0 2px; }")
          .arg(platform::VbColor(0x80000008).name()));
  PlaceTwips(l, left, top);
  return l;
}

// A value stands a little right of its caption box, on the box's middle line, so that box and
// value never touch whatever the font.
void besideBox(QLabel* value, const QLabel* box) {
  constexpr int kGap = 3;
  // right() is the box's last pixel, so a box ending at x 80 puts the value's left edge at 84. The
  // value's height at this moment sets its middle line.
  value->move(box->geometry().right() + 1 + kGap, box->geometry().center().y() - value->height() / 2);
}

// A label of fixed size keeps its place and width; it is made as tall as a line of its font
// needs, around the same middle, so that no stroke of the text is cut off.
void fitHeight(QLabel* l, const QRect& place) {
  // The height only grows. A 13-pixel place at top 10 has its middle at 16, and a 17-pixel font
  // line makes it 17 high with top 16 − 8 = 8.
  const int height = std::max(place.height(), l->fontMetrics().height());
  l->setGeometry(place.left(), place.center().y() - height / 2, place.width(), height);
}

// Anything outside 1..6, 0 included, gives NoPen, which paintEvent reads as "no red frame".
Qt::PenStyle penStyle(int16_t style) {
  switch (style) {
    case 2:
      return Qt::DashLine;
    case 3:
      return Qt::DotLine;
    case 4:
      return Qt::DashDotLine;
    case 5:
      return Qt::DashDotDotLine;
    case 1:
    case 6:
      return Qt::SolidLine;
    default:
      return Qt::NoPen;
  }
}

}  // namespace

UserControl1::UserControl1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UserControl1"));
  // font_ starts as the parent's font, so WriteProperties treats it as unchanged until Font() sets
  // another.
  setFixedSize(platform::TwipsSize(2370, 1890));
  if (parent) font_ = parent->font();
  // Tracking makes moves arrive with no button held, so MouseMove fires for every move over the
  // card.
  setMouseTracking(true);

  // The parts in the order the card holds them; the two shapes are drawn by paintEvent.
  Label3 = label(this, "Label3", QString());
  // Label3 starts left of and above the card, and mouseMoveEvent measures positions from its
  // corner.
  Label3->setGeometry(TwipsRect(-150, -15, 2535, 1845));
  X_ddbh = label(this, "X_ddbh", QString::fromUtf8(kDesignNumber));
  // The order number keeps this fixed geometry because setValue never resizes it.
  fitHeight(X_ddbh, TwipsRect(1020, 180, 1110, 195));
  iso = label(this, "iso", QString::fromUtf8(kDesignIso));
  PlaceTwips(iso, 1560, 885);
  zq = label(this, "zq", QString::fromUtf8(kDesignTerm));
  PlaceTwips(zq, 705, 915);
  jhq = label(this, "jhq", QString::fromUtf8(kDesignDelivery));
  PlaceTwips(jhq, 1560, 615);
  sl = label(this, "sl", QString::fromUtf8(kDesignQuantity));
  PlaceTwips(sl, 630, 600);
  // besideBox replaces the position PlaceTwips gave. A later setValue resizes the value but does
  // not move it.
  besideBox(iso, boxed(this, QStringLiteral("ISO"), 1050, 915));
  besideBox(zq, boxed(this, QStringLiteral("账期"), 90, 915));
  besideBox(jhq, boxed(this, QStringLiteral("交货"), 1125, 570));
  besideBox(sl, boxed(this, QStringLiteral("数量"), 90, 570));
  // These two captions are unnamed and unkept; only their values can be changed.
  fitHeight(label(this, "", QStringLiteral("总价：")), TwipsRect(480, 1380, 1110, 195));
  fitHeight(label(this, "", QStringLiteral("订单编号：")), TwipsRect(120, 210, 1110, 195));
  zj = label(this, "zj", QString::fromUtf8(kDesignTotal));
  // zj's own style sheet replaces the label colour with red.
  zj->setFont(platform::HeiTi(14.25, true));
  zj->setStyleSheet(
      QStringLiteral("QLabel { background: transparent; color: %1; }").arg(platform::VbColor(kRed).name()));
  PlaceTwips(zj, 1020, 1320);
}

void UserControl1::setValue(QLabel* l, const QString& text) {
  l->setText(text);
  if (l != X_ddbh) l->adjustSize();  // the order number keeps its size and cuts the text off
}

QString UserControl1::订单编号() const { return X_ddbh->text(); }
void UserControl1::订单编号(const QString& text) { setValue(X_ddbh, text); }
QString UserControl1::总价() const { return zj->text(); }
void UserControl1::总价(const QString& text) { setValue(zj, text); }
QString UserControl1::数量() const { return sl->text(); }
void UserControl1::数量(const QString& text) { setValue(sl, text); }
QString UserControl1::交货期() const { return jhq->text(); }
void UserControl1::交货期(const QString& text) { setValue(jhq, text); }
QString UserControl1::账期() const { return zq->text(); }
void UserControl1::账期(const QString& text) { setValue(zq, text); }
QString UserControl1::认证ISO() const { return iso->text(); }
void UserControl1::认证ISO(const QString& text) { setValue(iso, text); }

// The frame is drawn in paintEvent, so a repaint is needed for the new style to show.
void UserControl1::BorderStyle(int16_t style) {
  frameStyle_ = style;
  update();
}

void UserControl1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), platform::VbColor(kCardColour));
  // Shape2, the red frame: border width 4, centred on the shape's edge.
  if (penStyle(frameStyle_) != Qt::NoPen) {
    // With rect() shrunk by 2 on each side, the 4-pixel stroke's outer edge falls on the frame
    // rectangle.
    QPen pen(platform::VbColor(kRed), 4, penStyle(frameStyle_));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QRect frame = TwipsRect(30, 30, 2310, 1830);
    p.drawRect(frame.adjusted(2, 2, -2, -2));
  }
  // Shape1, the card's outline.
  p.setPen(QPen(platform::VbColor(outlineColour_), 1));
  p.setBrush(Qt::NoBrush);
  // A 1-pixel pen draws one pixel past the right and bottom of a QRect, so shrinking by 1 keeps
  // the outline inside it.
  p.drawRect(TwipsRect(0, 15, 2325, 1830).adjusted(0, 0, -1, -1));
}

void UserControl1::mouseMoveEvent(QMouseEvent* event) {
  // Qt's Shift, Control and Alt modifier bits sit at bits 25, 26 and 27, so Shift+Control gives
  // shift 3. Buttons keep Qt's left 1, right 2, middle 4.
  const QPointF inSurface = event->position() - QPointF(Label3->pos());
  emit MouseMove(int16_t(event->buttons().toInt() & 0x7), int16_t((event->modifiers().toInt() >> 25) & 0x7),
                 float(inSurface.x() * platform::kTwipsPerPixel), float(inSurface.y() * platform::kTwipsPerPixel));
}

void UserControl1::mouseReleaseEvent(QMouseEvent* event) {
  // A press inside the card released outside it gives no Click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

void UserControl1::WriteProperties(QVariantMap& bag) const {
  // QVariant equality decides this, so a value must match its default in both type and content to
  // be left out.
  auto put = [&bag](const char* name, const QVariant& value, const QVariant& def) {
    if (value != def) bag.insert(QString::fromUtf8(name), value);
  };
  put("BackColor", backColor_, 0u);
  put("ForeColor", foreColor_, 0u);
  put("Enabled", enabled_, false);
  // Without a parent there is nothing to compare against, so the font is always written.
  if (parentWidget() == nullptr || font_ != parentWidget()->font()) bag.insert(QStringLiteral("Font"), font_);
  put("BorderWidth", borderWidth_, int16_t(0));
  put("BorderColor", borderColor_, 0u);
  put("Caption", caption_, QString());
  put("订单编号", 订单编号(), QString::fromUtf8(kDesignNumber));
  put("总价", 总价(), QString::fromUtf8(kDesignTotal));
  put("数量", 数量(), QString::fromUtf8(kDesignQuantity));
  put("交货期", 交货期(), QString::fromUtf8(kDesignDelivery));
  put("账期", 账期(), QString::fromUtf8(kDesignTerm));
  put("认证ISO", 认证ISO(), QString::fromUtf8(kDesignIso));
  // The default matches outlineColour_'s initial value, so an outline that was never changed is
  // not written.
  put("边界红框", outlineColour_, 0x80000008u);
  put("BackStyle", backStyle_, int16_t(1));
  put("BorderStyle", frameStyle_, int16_t(1));
  put("可见红框", visibleFrame_, 0);
}

void UserControl1::ReadProperties(const QVariantMap& bag) {
  // Absent names read their default, so an empty bag resets every field to its design text.
  auto get = [&bag](const char* name, const QVariant& def) { return bag.value(QString::fromUtf8(name), def); };
  backColor_ = get("BackColor", 0u).toUInt();
  foreColor_ = get("ForeColor", 0u).toUInt();
  enabled_ = get("Enabled", false).toBool();
  font_ = get("Font", parentWidget() ? parentWidget()->font() : QFont()).value<QFont>();
  borderWidth_ = int16_t(get("BorderWidth", 0).toInt());
  borderColor_ = get("BorderColor", 0u).toUInt();
  caption_ = get("Caption", QString()).toString();
  订单编号(get("订单编号", QString::fromUtf8(kDesignNumber)).toString());
  总价(get("总价", QString::fromUtf8(kDesignTotal)).toString());
  数量(get("数量", QString::fromUtf8(kDesignQuantity)).toString());
  交货期(get("交货期", QString::fromUtf8(kDesignDelivery)).toString());
  账期(get("账期", QString::fromUtf8(kDesignTerm)).toString());
  认证ISO(get("认证ISO", QString::fromUtf8(kDesignIso)).toString());
  outlineColour_ = get("边界红框", 0x80000008u).toUInt();
  backStyle_ = int16_t(get("BackStyle", 1).toInt());
  // Going through BorderStyle rather than the field repaints the frame.
  BorderStyle(int16_t(get("BorderStyle", 1).toInt()));
  // Stored as it comes, whatever its type; nothing draws from it.
  visibleFrame_ = get("可见红框", 0);
}

}  // namespace board
