#pragma once
// The number helpers every part of the system uses: one of each.
#include <QString>
#include <cstdint>
#include <optional>

namespace common {

// The leading-number conversion: the number at the start of a text (blanks ignored, "." as the
// decimal point, optional sign and exponent); a text without a leading number, "" among them, is 0.
double LeadingNumber(const QString& text);

// A whole text read as a number (surrounding blanks allowed); nullopt when any other character is
// there. For typed input, where "12abc" must be refused rather than read as 12.
std::optional<double> ParseNumber(const QString& text);

// The general format of shown and stored values: up to 15 significant digits, no trailing ".0",
// no "-0", no exponent for the magnitudes money and counts take.
QString FormatNumber(double value);

// A value in one of the display patterns "#", "0", "0.0", "0.00", "0.000", each of the "0" forms
// also with a trailing "%" (the value times 100). Rounded half away from zero on the value's general
// number text, so 0.0125 gives "1.3%" where binary rounding would give 1.2%. "#" is a whole number
// and shows 0 as ""; any other pattern gives the general format.
QString FormatPattern(double value, const QString& pattern);

// Rounds to the nearest whole number, an exact half to the even neighbour.
double RoundHalfEven(double value);

// RoundHalfEven into a 16-bit whole number; nullopt when the result lies outside -32768..32767.
std::optional<int16_t> ToInt16(double value);

}  // namespace common
