#include "common/TimeCounter.h"

#include <cmath>

#include "common/Numbers.h"

namespace common {

int64_t TimeCounterValue(const QString& t) { return static_cast<int64_t>(RoundHalfEven(LeadingNumber(t))); }

// C++ division truncates toward zero and its remainder takes the sign of the dividend: exactly the
// conversion the counter needs.
int64_t YearOfTime(int64_t t) { return 1 + (t - 1) / 4; }
int64_t YearOfTime(const QString& t) { return YearOfTime(TimeCounterValue(t)); }

int64_t QuarterOfTime(int64_t t) { return 1 + (t - 1) % 4; }
int64_t QuarterOfTime(const QString& t) { return QuarterOfTime(TimeCounterValue(t)); }

QString TimeToYearQuarterText(const QString& t) {
  const int64_t value = TimeCounterValue(t);
  return QStringLiteral("第%1年%2季度").arg(YearOfTime(value)).arg(QuarterOfTime(value));
}

}  // namespace common
