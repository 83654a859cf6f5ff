#pragma once
// Taking back a company's advertising of a year: the paid amount back into cash, the year's
// advertising amounts (P1-P5 and both certificates) set to 0, the expense rows and the journal
// rows of the payment removed. The payment is undone, not countered: nothing new is booked. Used
// by the instructor's corrections and by the team's re-submission. Runs inside the caller's
// transaction when there is one.
#include <QString>

namespace common {
class Database;
}

namespace engine {

// The amount refunded (0 when the company paid no advertising that year: then nothing changes).
double RefundYearAdvertising(common::Database& db, const QString& company, const QString& year);

}  // namespace engine
