#pragma once
// The value of a rule-object member: empty until a load sets it, then a number or a text. An empty
// value counts as 0 in arithmetic and in comparisons with numbers, and as "" where it is shown.
#include <QString>
#include <QVariant>
#include <ostream>
#include <vector>

#include "common/Database.h"

namespace rules {

class MaybeValue {
 public:
  MaybeValue() = default;                                              // empty
  MaybeValue(double number) : kind_(Kind::Number), number_(number) {}  // NOLINT: a number is a value
  static MaybeValue Text(const QString& text);
  // A stored value as the database returns it: null is empty, a numeric column a number, else text.
  static MaybeValue Stored(const QVariant& value);

  bool isEmpty() const { return kind_ == Kind::Empty; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isText() const { return kind_ == Kind::Text; }

  // As a number: empty is 0, a text gives its leading number.
  double number() const;
  // As shown: empty is "", a number in the general number format.
  QString text() const;

  // Compared with a number as a number (empty equals 0), with a text as shown (empty equals "").
  friend bool operator==(const MaybeValue& a, double b) { return a.number() == b; }
  friend bool operator==(const MaybeValue& a, const QString& b) { return a.text() == b; }
  // Two values are the same when they are of one kind and hold the same.
  friend bool operator==(const MaybeValue& a, const MaybeValue& b) {
    return a.kind_ == b.kind_ && a.number_ == b.number_ && a.text_ == b.text_;
  }

 private:
  enum class Kind { Empty, Number, Text };
  Kind kind_ = Kind::Empty;
  double number_ = 0;
  QString text_;
};

// An enable array: element k is the flag of the k-th item of its list, element 0 is never filled.
// Before the first load it holds no element at all.
using EnableArray = std::vector<MaybeValue>;

// Whether element k of the array is 1 (an empty element, an element the array lacks and an array
// not loaded yet all read as not enabled).
bool IsEnabled(const EnableArray& flags, int k);

// Readable values in test output.
void PrintTo(const MaybeValue& value, std::ostream* os);

// A rule value the rule objects cannot hold (a whole number outside the 16-bit range). Raised by a
// loader; the window or routine that started the load shows message() as it shows a DbError.
class RuleError : public common::DbError {
 public:
  using common::DbError::DbError;
};

}  // namespace rules
