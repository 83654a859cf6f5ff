/*
 * Builds QFonts from a family list tried in order, so the Windows face is used where installed and
 * a Noto CJK face otherwise.
 */
#include "platform/ui/Fonts.h"

#include <QStringList>

namespace platform {
namespace {

QFont Font(const QStringList& families, double points, bool bold) {
  QFont font;
  // The list order is the fallback order.
  font.setFamilies(families);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont SongTi(double points, bool bold) {
  return Font({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
               QStringLiteral("Noto Sans CJK SC")},
              points, bold);
}

QFont HeiTi(double points, bool bold) {
  return Font({QStringLiteral("SimHei"), QStringLiteral("黑体"), QStringLiteral("Noto Sans CJK SC")}, points, bold);
}

}  // namespace platform
