#pragma once
// Figures of the two-year class of the scenario player (six companies, teaching venue, rule level
// 规则1), worked out by hand from the rule book (data/RULEBOOK.md) and the plan of CompanyPlayer,
// not from the code, so that an amount booked wrongly but consistently everywhere is still seen.
//
// Financial expense (利润表 财务收入或支出) of each year:
// - Long loans pay 10 % a year, rounded half up, when the company leaves 广告业务, on the long loans
//   open at that moment (before the year's new long loan of the 长期贷款 step).
//   Year 1: the two opening loans of 20 each: 2 + 2 = 4.
//   Year 2: those two and the 20 of year 1 (four years, due at time 17): 2 + 2 + 2 = 6.
// - A short loan pays 5 % once, with its repayment 4 quarters later: the 20 of quarter 1 of year 1
//   falls due at time 5 (leaving 长期贷款 of year 2): 1 in year 2. The 10 of year 2 falls due in
//   year 3: nothing.
// - A high-interest loan pays 20 % once, with its repayment 4 quarters later: every third company
//   (U3, U6) borrows 10 in quarter 2 of year 1, repaid in quarter 2 of year 2: 2 in year 2.
// - Nothing is discounted in the plan.
// So year 1 is 4 for every company; year 2 is 6 + 1 = 7, and 9 for U3 and U6.
#include <array>

namespace scenario {

struct ExpectedYearEnd {
  const char* company;
  int year;
  const char* financialExpense;  // 财务收入或支出
};

inline constexpr std::array<ExpectedYearEnd, 12> kExpectedYearEnds{{
    {"U1", 1, "4"},
    {"U2", 1, "4"},
    {"U3", 1, "4"},
    {"U4", 1, "4"},
    {"U5", 1, "4"},
    {"U6", 1, "4"},
    {"U1", 2, "7"},
    {"U2", 2, "7"},
    {"U3", 2, "9"},
    {"U4", 2, "7"},
    {"U5", 2, "7"},
    {"U6", 2, "9"},
}};

}  // namespace scenario
