/*
 * Formats and parses the eight-character generated order number, serial and company count
 * zero-padded to two digits.
 */
#include "orders/OrderNumber.h"

#include "orders/Markets.h"

namespace orders {

QString OrderNumber::toText() const {
  return QStringLiteral("%1%2%3%4%5")
      .arg(year)
      .arg(letter)
      .arg(product)
      .arg(serial, 2, 10, QLatin1Char('0'))
      .arg(companies, 2, 10, QLatin1Char('0'));
}

std::optional<OrderNumber> OrderNumber::parse(const QString& text) {
  // Accepts only ASCII digits at positions 0 and 3 to 7, a year other than 0, a known market
  // letter, 'P' with product 1 to 5, and a serial other than 00.
  if (text.size() != 8) return std::nullopt;
  for (int i : {0, 3, 4, 5, 6, 7})
    if (!text[i].isDigit() || text[i].unicode() > 127) return std::nullopt;
  if (text[0] == QLatin1Char('0') || !MarketByLetter(text.mid(1, 1)) || text[2] != QLatin1Char('P') ||
      text[3] < QLatin1Char('1') || text[3] > QLatin1Char('5') || text.mid(4, 2) == QLatin1String("00"))
    return std::nullopt;
  return OrderNumber{text.left(1).toInt(), text[1], text.mid(2, 2), text.mid(4, 2).toInt(), text.mid(6, 2).toInt()};
}

}  // namespace orders
