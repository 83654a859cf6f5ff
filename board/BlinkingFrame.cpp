/*
 * Places the blinking frame for the current step. StepArea maps the step's four-character kind to
 * an area index. BlinkAt shows that area on even tick counters and nothing on odd ones.
 */
#include "board/BlinkingFrame.h"

namespace board {

int StepArea(BoardLayout layout, const QString& step, bool adDone) {
  const QString kind = StepKind(step);
  // The condition groups as (Zv and adDone), so the other layouts, and Zv before the advertising
  // is in, get area 6.
  if (kind == QStringLiteral("广告业务")) return layout == BoardLayout::Zv && adDone ? 4 : 6;
  if (kind == QStringLiteral("长期贷款")) return 7;
  if (kind == QStringLiteral("短期贷款")) return 8;
  if (kind == QStringLiteral("原料订单")) return 10;
  if (kind == QStringLiteral("购买厂房") || kind == QStringLiteral("出售厂房")) return 2;
  if (kind == QStringLiteral("生产管理")) return 3;
  if (kind == QStringLiteral("订单交货")) return 9;
  if (kind == QStringLiteral("产品研发")) return 5;
  if (kind == QStringLiteral("市场开拓")) return 0;
  if (kind == QStringLiteral("相关认证")) return 1;
  if (kind == QStringLiteral("财务报表")) return 11;
  return 0;
}

BlinkState BlinkAt(BoardLayout layout, const QString& step, int counter, bool adDone) {
  BlinkState state;
  state.markShown = StepKind(step) == QStringLiteral("财务报表");
  // Odd counters return with no frames but with markShown already set, so the 财务报表 marker stays
  // lit through the off second; for example, counter 3 is off and 4 is on.
  if (counter % 2 != 0) return state;
  const int area = StepArea(layout, step, adDone);
  state.frames << area;
  // Layout Kx draws production in two areas, which blink together.
  if (layout == BoardLayout::Kx && area == 3) state.frames << 4;
  return state;
}

}  // namespace board
