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

// Collects the first refusal of a frame's checks; later checks are skipped once one failed.
class FieldChecks {
 public:
  // A box that must hold a number: refused with what + "必须是数字" when it does not.
  void number(const QString& text, const QString& what, const QString& field, int row = -1, int col = -1);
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
