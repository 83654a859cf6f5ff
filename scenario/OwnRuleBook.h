#pragma once
// A rule book of the scenarios' own, other than the standard one in fees, rates, prices and
// periods, yet one the players' plan can still afford for two years, and the class set up on it.
#include <QString>

namespace scenario {

struct CoachSeat;

// The values the rule book changes, for the checks of what the game booked by it.
struct OwnRules {
  int p1ProcessingFee = 2;    // 加工费 of P1 (standard 1): 直接成本 3
  int p2ProcessingFee = 2;    // 加工费 of P2 (standard 1): 直接成本 4
  int p2ResearchPeriods = 3;  // 开发周期 of P2 (standard 4)
  int manualLinePrice = 6;    // 购置费 of 手工 (standard 5)
  int smallFactoryRent = 2;   // 租金 of 小厂房 (standard 3)
  int longLoanRate = 5;       // % a year (standard 10)
  int shortLoanRate = 8;      // % (standard 5)
};
inline constexpr OwnRules kOwnRules{};

// The class of `companies` on this rule book, as the instructor sets it up: kOwnRules saved through
// the rule editor (the instructor's rule objects reloaded), the game reset (ResetClass), then the
// opening balance sheet confirmed again for the stock as the new direct costs value it, the
// difference taken into retained profit. Throws ScenarioFailure when a step is refused.
void ResetClassOnOwnRuleBook(CoachSeat& coach, int companies);

}  // namespace scenario
