#pragma once
// Why a rule save was refused: the text shown to the user and the control the focus goes to.
#include <QString>

#include "platform/Messages.h"

namespace ruleeditor {

struct Refusal {
  QString text;            // "" when nothing was refused
  QString field;           // objectName of the control ("tb安装周期(3)", "Grid1"), or ""
  int row = -1, col = -1;  // the cell, when the field is a grid
  platform::Icon icon = platform::Icon::None;

  bool refused() const { return !text.isEmpty(); }
};

// What a number box may hold: a price, fee, rate, cost or count that may be 0 is never negative; a
// duration or count the rules divide by or wait for is at least 1; a multiplier is above 0.
enum class NumberKind {
  Any,          // any number (score weights, and boxes with a check of their own)
  NotNegative,  // refused below 0: what + "不能小于0"
  AtLeastOne,   // refused below 1: what + "不能小于1"
  Positive,     // refused at or below 0: what + "必须大于0"
};

// Collects the first refusal of a frame's checks; later checks are skipped once one failed.
class FieldChecks {
 public:
  // A box that must hold a number of its kind: refused with what + "必须是数字" when it holds no
  // number, else with the kind's text when the number is out of its range.
  void number(const QString& text, const QString& what, const QString& field, NumberKind kind = NumberKind::Any,
              int row = -1, int col = -1);
  // A refusal of the frame's own (no effect once one is recorded).
  void refuse(const QString& text, const QString& field = QString(), int row = -1, int col = -1);
  bool failed() const { return first.refused(); }

  Refusal first;
};

// The name of a control of a control array ("U参数(5)").
QString FieldName(const char* name, int index);

// The number a checked box holds (0 for a text FieldChecks::number would refuse).
double CheckedNumber(const QString& text);

}  // namespace ruleeditor
