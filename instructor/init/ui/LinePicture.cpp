/*
 * Turns the stored text of a slot or transition into calls on the line widget. SmallNumber gives
 * each number in the form the widget takes.
 */
#include "instructor/init/ui/LinePicture.h"

#include <QLabel>
#include <algorithm>

#include "board/ui/ucProductionLine.h"
#include "common/Numbers.h"

namespace instructor {

namespace {
const QString kEmptyType = QStringLiteral("空置");
}  // namespace

int16_t SmallNumber(const QString& text) {
  // Halves round to even: "2.5" becomes 2 and "3.5" becomes 4. Values beyond the int16_t range
  // clamp to its ends rather than wrap.
  const double v = common::RoundHalfEven(common::LeadingNumber(text));
  return int16_t(std::clamp(v, -32768.0, 32767.0));
}

void ShowLinePicture(board::ucProductionLine* widget, QLabel* productPicture, const LinePicture& line,
                     const QString& emptyType) {
  productPicture->setPixmap(board::ProductLabelPicture(line.product));
  // An empty slot sets only its type text and colour, and returns before any cycles or period are
  // sent.
  if (line.type == kEmptyType) {
    widget->类型(emptyType);
    widget->BackColor(board::kEmptySlotColor);
    return;
  }
  widget->生产周期(SmallNumber(line.cycles));
  widget->类型(line.type);
  widget->产品(line.product);
  widget->期(SmallNumber(line.position));
  widget->BackColor(uint32_t(common::LeadingNumber(line.colour)));
  // The third character of the state picks an extra period taken from the position: for example,
  // "118" sends 在建期 and "119" sends 转产期.
  const QString third = line.state.mid(2, 1);
  if (third == QStringLiteral("8"))
    widget->在建期(SmallNumber(line.position));
  else if (third == QStringLiteral("9"))
    widget->转产期(SmallNumber(line.position));
}

}  // namespace instructor
