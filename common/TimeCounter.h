#pragma once
// The quarter counter (公司信息.当前时间 and every due time): a whole number held as text, 1 being
// year 1, quarter 1, 5 being year 2, quarter 1. Year 0 is the opening position.
#include <QString>
#include <cstdint>

namespace common {

// The counter as a whole number: the leading number of the text, rounded ("" is 0).
int64_t TimeCounterValue(const QString& t);

// 1 + (t − 1) divided by 4, truncated toward zero (counter 0 is year 1).
int64_t YearOfTime(int64_t t);
int64_t YearOfTime(const QString& t);

// 1 + the remainder of (t − 1) divided by 4, the remainder taking the sign of t − 1 (counter 0 is
// quarter 0).
int64_t QuarterOfTime(int64_t t);
int64_t QuarterOfTime(const QString& t);

// "第" + year + "年" + quarter + "季度", e.g. "第2年3季度" for counter 7.
QString TimeToYearQuarterText(const QString& t);

}  // namespace common
