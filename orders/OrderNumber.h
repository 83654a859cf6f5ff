#pragma once
// The number of a generated market order, eight characters: the year digit, the market letter, the
// product, the serial within its year, market and product, and the company count, e.g. 3DP20408 is
// the 4th order of year 3, 国内, P2, in a game of 8 companies. Orders won at auction carry their
// auction order's number instead ("2LP1-3"), which is not of this form.
#include <QString>
#include <optional>

namespace orders {

struct OrderNumber {
  int year = 0;       // 1..9
  QChar letter;       // L, R, D, I, C
  QString product;    // P1..P5
  int serial = 0;     // 1..99
  int companies = 0;  // 0..99 (6..24 in a game)

  QString toText() const;
  // nullopt when the text is not a generated order number.
  static std::optional<OrderNumber> parse(const QString& text);
  bool operator==(const OrderNumber&) const = default;
};

}  // namespace orders
