/*
 * Implements the number and refusal checks every frame uses. FieldChecks records only the first
 * refusal, and both number and refuse do nothing once one is recorded, so a frame's refusal comes
 * from the first failing check in the order the caller runs them.
 */
#include "ruleeditor/Refusal.h"

#include "common/Numbers.h"

namespace ruleeditor {

namespace {

// The refusal of a number outside its kind's range, or "" when it is inside.
QString OutOfRange(double value, NumberKind kind) {
  switch (kind) {
    case NumberKind::Any:
      return {};
    case NumberKind::NotNegative:
      return value < 0 ? QStringLiteral("不能小于0") : QString();
    case NumberKind::AtLeastOne:
      return value < 1 ? QStringLiteral("不能小于1") : QString();
    case NumberKind::Positive:
      // Positive differs from NotNegative only at 0, which it refuses as 必须大于0.
      return value <= 0 ? QStringLiteral("必须大于0") : QString();
  }
  return {};
}

}  // namespace

void FieldChecks::number(const QString& text, const QString& what, const QString& field, NumberKind kind, int row,
                         int col) {
  if (failed()) return;
  const std::optional<double> value = common::ParseNumber(text);
  if (!value) {
    refuse(what + QStringLiteral("必须是数字"), field, row, col);
    return;
  }
  // Example: what R1的购买倍数, text "0" and kind Positive record the refusal R1的购买倍数必须大于0.
  if (const QString range = OutOfRange(*value, kind); !range.isEmpty()) refuse(what + range, field, row, col);
}

void FieldChecks::refuse(const QString& text, const QString& field, int row, int col) {
  if (failed()) return;
  first.text = text;
  first.field = field;
  first.row = row;
  first.col = col;
}

QString FieldName(const char* name, int index) {
  // FieldName("U参数", 5) gives "U参数(5)".
  return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index);
}

// Only meaningful after the text passed FieldChecks::number; any other text gives 0 without a
// refusal.
double CheckedNumber(const QString& text) { return common::ParseNumber(text).value_or(0); }

}  // namespace ruleeditor
