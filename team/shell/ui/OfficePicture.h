#pragma once
// The office drawn by our own code: four department rooms and the general manager's door, the clock
// faces, the secretary and the managers' speech bubbles. The rooms' rectangles are the department
// areas' click rectangles, so what is clicked is what is drawn.
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>

namespace team {

inline constexpr int kOfficeWidth = 1016;  // 15240 twips
inline constexpr int kOfficeHeight = 704;  // 10560 twips

struct OfficeRoom {
  QString department;  // "财务", "采购", "销售", "生产"
  QRect rect;          // window pixels: the room, its click area
  QColor colour;
  QPoint bubble;  // where its manager's speech bubble stands
};
const QVector<OfficeRoom>& OfficeRooms();
// The general manager's door (the secretary's call).
QRect GeneralManagerDoor();

// The whole office with the department whose turn it is lit ("" lights none).
QPixmap DrawOffice(const QString& department);
// The clock face of a quarter (1 to 4; the hand points at the quarter).
QPixmap DrawClock(int quarter, int size);
QPixmap DrawSecretary(const QSize& size);
QPixmap DrawBubble(const QSize& size);

}  // namespace team
