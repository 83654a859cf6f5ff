#include "ruleeditor/Refusal.h"

#include "common/Numbers.h"

namespace ruleeditor {

void FieldChecks::number(const QString& text, const QString& what, const QString& field, int row, int col) {
  if (failed()) return;
  if (!common::ParseNumber(text)) refuse(what + QStringLiteral("必须是数字"), field, row, col);
}

void FieldChecks::refuse(const QString& text, const QString& field, int row, int col) {
  if (failed()) return;
  first.text = text;
  first.field = field;
  first.row = row;
  first.col = col;
}

QString FieldName(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index);
}

double CheckedNumber(const QString& text) { return common::ParseNumber(text).value_or(0); }

}  // namespace ruleeditor
