/*
 * Implements the three-kind value. Stored picks the kind from the database variant, while number
 * and text convert between kinds. IsEnabled reads an enable array, and PrintTo formats values for
 * test output.
 */
#include "rules/MaybeValue.h"

#include "common/Numbers.h"

namespace rules {

MaybeValue MaybeValue::Text(const QString& text) {
  MaybeValue v;
  v.kind_ = Kind::Text;
  v.text_ = text;
  return v;
}

MaybeValue MaybeValue::Stored(const QVariant& value) {
  // An invalid or null variant gives empty. A numeric variant is tested before the text fallback,
  // so it becomes a number.
  if (!value.isValid() || value.isNull()) return {};
  if (common::IsNumericValue(value)) return MaybeValue(value.toDouble());
  return Text(common::ValueToText(value));
}

double MaybeValue::number() const {
  switch (kind_) {
    case Kind::Number:
      return number_;
    case Kind::Text:
      // A text is converted by common::LeadingNumber.
      return common::LeadingNumber(text_);
    case Kind::Empty:
      break;
  }
  return 0;
}

QString MaybeValue::text() const {
  switch (kind_) {
    case Kind::Number:
      return common::FormatNumber(number_);
    case Kind::Text:
      return text_;
    case Kind::Empty:
      break;
  }
  return {};
}

bool IsEnabled(const EnableArray& flags, int k) {
  // The bounds test means an unloaded array or k = 6 reads as not enabled. Only exactly 1 counts,
  // so a flag of 2 is not enabled.
  return k >= 0 && k < static_cast<int>(flags.size()) && flags[static_cast<size_t>(k)].number() == 1;
}

void PrintTo(const MaybeValue& value, std::ostream* os) {
  if (value.isEmpty())
    *os << "(empty)";
  else if (value.isNumber())
    *os << value.text().toStdString();
  else
    *os << '"' << value.text().toStdString() << '"';
}

}  // namespace rules
