/*
 * Paints the office artwork in code: the four department rooms, the general manager's door, the
 * quarter clock, the secretary's card and a speech bubble. OfficeRooms is the one table of room
 * names, rectangles and colours. DrawOffice lights the room whose name equals the department it is
 * given. Each function paints a new pixmap on every call and keeps no state between calls.
 */
#include "team/shell/ui/OfficePicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "platform/ui/Fonts.h"

namespace team {

const QVector<OfficeRoom>& OfficeRooms() {
  // Built once on first use and returned by reference. Rectangles are in the pixel coordinates of
  // the kOfficeWidth by kOfficeHeight picture.
  static const QVector<OfficeRoom> kRooms{
      {QStringLiteral("财务"), QRect(200, 70, 330, 210), QColor(86, 140, 200), QPoint(250, 190)},
      {QStringLiteral("采购"), QRect(545, 70, 245, 210), QColor(214, 150, 60), QPoint(560, 190)},
      {QStringLiteral("销售"), QRect(200, 300, 330, 230), QColor(80, 165, 110), QPoint(250, 420)},
      {QStringLiteral("生产"), QRect(545, 300, 455, 230), QColor(175, 95, 150), QPoint(700, 420)},
  };
  return kRooms;
}

QRect GeneralManagerDoor() { return {860, 150, 70, 120}; }

namespace {

// Draws one desk with its worker from the anchor at. The head reaches 8 px above the anchor; for
// at=(220,130) the desk top spans x 220..289 at y 156.
void DrawDesk(QPainter& p, const QPoint& at, const QColor& shirt) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 84, 52));
  p.drawRoundedRect(QRect(at.x(), at.y() + 26, 70, 16), 3, 3);  // desk top
  p.drawRect(QRect(at.x() + 4, at.y() + 42, 6, 18));
  p.drawRect(QRect(at.x() + 60, at.y() + 42, 6, 18));
  p.setBrush(QColor(60, 70, 80));
  p.drawRect(QRect(at.x() + 40, at.y() + 8, 24, 18));  // screen
  p.setBrush(shirt);
  p.drawRoundedRect(QRect(at.x() + 10, at.y() + 8, 22, 22), 6, 6);  // a worker behind the desk
  p.setBrush(QColor(244, 205, 170));
  p.drawEllipse(QRect(at.x() + 13, at.y() - 8, 16, 16));
}

// A lit room uses its own colour lightened, with a 5 px gold border; an unlit room is grey with a
// 2 px border.
void DrawRoom(QPainter& p, const OfficeRoom& room, bool lit) {
  const QRect r = room.rect;
  QLinearGradient floor(r.topLeft(), r.bottomLeft());
  const QColor base = lit ? room.colour.lighter(150) : QColor(196, 200, 206);
  floor.setColorAt(0, base.lighter(115));
  floor.setColorAt(1, base);
  p.setPen(QPen(lit ? QColor(255, 215, 0) : QColor(120, 126, 134), lit ? 5 : 2));
  p.setBrush(floor);
  p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 8, 8);
  const QColor shirt = lit ? room.colour.darker(130) : QColor(130, 134, 140);
  // One desk per full 110 px of width, stepping 105 px from left+20. So 财务 and 销售 (330 wide) get 3
  // desks, 采购 (245) gets 2 and 生产 (455) gets 4.
  const int desks = r.width() / 110;
  for (int i = 0; i < desks; ++i) DrawDesk(p, QPoint(r.left() + 20 + i * 105, r.top() + 60), shirt);
  p.setFont(platform::HeiTi(18, true));
  p.setPen(lit ? QColor(255, 255, 255) : QColor(90, 94, 100));
  // The name sits in a 40 px band starting 64 px above the room's bottom row; for 财务, bottom 279
  // puts the band at y 215.
  p.drawText(QRect(r.left(), r.bottom() - 64, r.width(), 40), Qt::AlignCenter, room.department + QStringLiteral("部"));
}

}  // namespace

// The department must equal a room name exactly, without 部, to light that room. Any other value,
// the empty string included, leaves all four rooms unlit.
QPixmap DrawOffice(const QString& department) {
  QPixmap picture(kOfficeWidth, kOfficeHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient wall(0, 0, 0, kOfficeHeight);
  wall.setColorAt(0, QColor(236, 232, 222));
  wall.setColorAt(1, QColor(206, 198, 184));
  p.fillRect(picture.rect(), wall);
  // The reception strip at the bottom, where the icons and the countdown stand.
  p.fillRect(QRect(0, 560, kOfficeWidth, kOfficeHeight - 560), QColor(70, 82, 100));
  for (const OfficeRoom& room : OfficeRooms()) DrawRoom(p, room, room.department == department);
  // The general manager's office with its door.
  const QRect door = GeneralManagerDoor();
  p.setPen(QPen(QColor(90, 60, 30), 2));
  p.setBrush(QColor(150, 100, 55));
  p.drawRect(door);
  p.setBrush(QColor(230, 190, 80));
  // The knob sits 16 px in from the door's right edge, at its vertical centre: x 913, y 209 for
  // this door.
  p.drawEllipse(QRect(door.right() - 16, door.center().y(), 8, 8));
  p.setFont(platform::HeiTi(11, true));
  p.setPen(QColor(60, 40, 20));
  // The caption box is 60 px wider than the door and centred above it, spanning x 830..959.
  p.drawText(QRect(door.left() - 30, door.top() - 60, door.width() + 60, 50), Qt::AlignCenter,
             QStringLiteral("总经理室\n(点门呼叫秘书)"));
  return picture;
}

// Angles run clockwise from twelve o'clock, with sin giving x and cos giving y. A quarter outside
// 1..4 draws the face and the labels but no shading and no hand.
QPixmap DrawClock(int quarter, int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF face(3, 3, size - 6, size - 6);
  p.setPen(QPen(QColor(60, 60, 70), 3));
  p.setBrush(QColor(255, 253, 240));
  p.drawEllipse(face);
  // Four quarters: the current one shaded.
  if (quarter >= 1 && quarter <= 4) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 80, 160));
    // Qt pie angles are in sixteenths of a degree, counterclockwise from three o'clock. The
    // negative span sweeps clockwise, so quarter 1 shades from 12 to 3 and quarter 2 from 3 to 6.
    p.drawPie(face.adjusted(4, 4, -4, -4), (90 - 90 * (quarter - 1)) * 16, -90 * 16);
  }
  p.setPen(QColor(40, 40, 50));
  p.setFont(platform::HeiTi(size / 10.0, true));
  const QPointF c = face.center();
  // Labels sit inside the rim; for size 120 the face is 114 wide, so the radius is 57 - 15 = 42.
  const double radius = face.width() / 2 - size / 8.0;
  for (int q = 1; q <= 4; ++q) {
    // 90q-45 points at the middle of quarter q, e.g. 45 degrees (upper right) for Q1, matching its
    // shaded pie.
    const double angle = qDegreesToRadians(90.0 * q - 45.0);
    const QPointF at(c.x() + radius * std::sin(angle), c.y() - radius * std::cos(angle));
    p.drawText(QRectF(at.x() - 14, at.y() - 10, 28, 20), Qt::AlignCenter, QStringLiteral("Q%1").arg(q));
  }
  if (quarter >= 1 && quarter <= 4) {
    const double angle = qDegreesToRadians(90.0 * quarter - 45.0);
    p.setPen(QPen(QColor(180, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
    // The hand is 0.8 of the label radius, so it stops short of the quarter's label.
    p.drawLine(c, QPointF(c.x() + radius * 0.8 * std::sin(angle), c.y() - radius * 0.8 * std::cos(angle)));
  }
  return picture;
}

// The figure is painted at fixed pixel positions. The text box starts at x 80 and is
// size.width()-88 wide, so a card 88 px wide or narrower leaves no room for the text.
QPixmap DrawSecretary(const QSize& size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(80, 80, 90), 2));
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawRoundedRect(QRect(QPoint(1, 1), size - QSize(2, 2)), 12, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 40, 30));
  p.drawEllipse(QRect(18, 10, 50, 56));  // hair
  p.setBrush(QColor(244, 208, 176));
  p.drawEllipse(QRect(24, 18, 38, 42));  // face
  p.setBrush(QColor(40, 70, 130));
  p.drawRoundedRect(QRect(14, 62, 58, 60), 14, 14);  // suit
  p.setPen(QColor(30, 30, 40));
  p.setFont(platform::HeiTi(11, true));
  p.drawText(QRect(80, 14, size.width() - 88, 90), Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("总经理秘书：\n本步骤的业务已经完成了吗？"));
  return picture;
}

// The body leaves the bottom 15 px for a tail, which runs from x 30..44 on the body's edge down to
// x 26. simplified() merges tail and body into one outline, so no border line is drawn across the
// join.
QPixmap DrawBubble(const QSize& size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  const QRectF body(1, 1, size.width() - 2, size.height() - 16);
  path.addRoundedRect(body, 10, 10);
  QPolygonF tail;
  tail << QPointF(30, body.bottom() - 1) << QPointF(44, body.bottom() - 1) << QPointF(26, size.height() - 1);
  path.addPolygon(tail);
  p.setPen(QPen(QColor(90, 90, 100), 2));
  p.setBrush(QColor(255, 255, 230));
  p.drawPath(path.simplified());
  return picture;
}

}  // namespace team
