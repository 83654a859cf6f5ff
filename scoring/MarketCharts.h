#pragma once
// The market-share pie and the advertising-return bars of one year.
#include "scoring/ChartData.h"

namespace common {
struct ProgramContext;
}

namespace scoring {

// One slice per company that took orders of the year (in `market`, or in all for "全部"), in the text
// order of the codes; each slice's value is its order total over the year's total of all markets,
// its legend the code, two blanks and that share as "0.00%". No taken orders: no slice.
ChartData MarketShare(common::ProgramContext& ctx, int year, const QString& market);

// One bar per company U1..Un: the value of its taken orders of the year per unit of its advertising
// (P1..P4, ISO9000, ISO14000), 0 without advertising. Labels "0.0".
ChartData AdvertisingReturn(common::ProgramContext& ctx, int year);

}  // namespace scoring
