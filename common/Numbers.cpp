#include "common/Numbers.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

namespace common {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace

double LeadingNumber(const QString& text) {
  // Collect the longest prefix of the form [sign] digits [. digits] [e [sign] digits], skipping blanks.
  std::string number;
  int i = 0;
  const int n = text.size();
  auto skipBlanks = [&] {
    while (i < n && isBlank(text[i])) ++i;
  };
  auto digits = [&] {
    int count = 0;
    for (skipBlanks(); i < n && text[i] >= u'0' && text[i] <= u'9'; skipBlanks()) {
      number += static_cast<char>(text[i].unicode());
      ++i;
      ++count;
    }
    return count;
  };
  skipBlanks();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) number += static_cast<char>(text[i++].unicode());
  int mantissa = digits();
  if (i < n && text[i] == u'.') {
    number += '.';
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return 0.0;
  // "D" is the exponent mark of double-precision literals ("1.5D3"), read like "E".
  if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
    const int mark = i;
    const std::string kept = number;
    number += 'e';
    ++i;
    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) number += static_cast<char>(text[i++].unicode());
    if (digits() == 0) {
      number = kept;
      i = mark;
    }
  }
  // from_chars reads "." as the decimal point whatever the machine's locale (strtod would not).
  double value = 0.0;
  const char* first = number.data();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  const std::from_chars_result read = std::from_chars(first, number.data() + number.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
    // Beyond a double: a tiny magnitude is 0, a huge one infinite, as the C library reads them.
    const std::size_t mark = number.find('e');
    if (mark != std::string::npos && number[mark + 1] == '-') return 0.0;
    return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  return value;
}

std::optional<double> ParseNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = t.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString FormatNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  if (value == 0.0) return QStringLiteral("0");  // also turns -0 into 0
  QString text = QString::number(value, 'g', 15);
  if (text.contains(u'e')) {
    // Large or tiny magnitudes: write them out without an exponent, 15 significant digits kept.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, 14 - exponent);
    text = QString::number(value, 'f', std::min(decimals, 30));
    if (text.contains(u'.')) {
      while (text.endsWith(u'0')) text.chop(1);
      if (text.endsWith(u'.')) text.chop(1);
    }
  }
  if (text == QStringLiteral("-0")) return QStringLiteral("0");
  return text;
}

namespace {

// The decimal text of a general-format number ("-12.345", "0.0125") rounded half away from zero to
// `decimals` places after its point moved `shift` places to the right.
QString RoundDecimalText(QString text, int shift, int decimals) {
  const bool negative = text.startsWith(u'-');
  if (negative) text.remove(0, 1);
  QString whole = text.section(u'.', 0, 0);
  QString fraction = text.section(u'.', 1);
  fraction += QString(shift + decimals + 1, u'0');
  whole += fraction.left(shift);
  fraction = fraction.mid(shift);
  QString digits = whole + fraction.left(decimals);
  if (fraction[decimals] >= u'5') {
    int i = digits.size() - 1;
    for (; i >= 0 && digits[i] == u'9'; --i) digits[i] = u'0';
    if (i < 0)
      digits.prepend(u'1');
    else
      digits[i] = QChar(digits[i].unicode() + 1);
  }
  QString result = digits.left(digits.size() - decimals);
  while (result.size() > 1 && result.startsWith(u'0')) result.remove(0, 1);
  if (result.isEmpty()) result = QStringLiteral("0");
  if (decimals > 0) result += u'.' + digits.right(decimals);
  const bool zero = !result.contains(QRegularExpression(QStringLiteral("[1-9]")));
  return negative && !zero ? u'-' + result : result;
}

}  // namespace

QString FormatPattern(double value, const QString& pattern) {
  static const QRegularExpression form(QStringLiteral("^0(?:\\.(0{1,3}))?(%)?$"));
  if (pattern == QLatin1String("#")) {
    const QString whole = RoundDecimalText(FormatNumber(value), 0, 0);
    return whole == QLatin1String("0") ? QString() : whole;
  }
  const auto match = form.match(pattern);
  if (!match.hasMatch()) return FormatNumber(value);
  const bool percent = !match.captured(2).isEmpty();
  const QString rounded = RoundDecimalText(FormatNumber(value), percent ? 2 : 0, match.captured(1).size());
  return percent ? rounded + u'%' : rounded;
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

std::optional<int16_t> ToInt16(double value) {
  const double r = RoundHalfEven(value);
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int16_t>(r);
}

}  // namespace common
