#pragma once
// The rents after a factory deal made from the office's extension icon: outside the quarter's
// 出售厂房 step no step exit charges them, so a leaseback made after the year's last such step would
// otherwise stay rent-free.
#include "engine/Engine.h"

namespace team {

// Books the company's rents still unpaid this year and pays them at once, in one transaction.
void ChargeRentsAfterFactoryDeal(engine::Engine& e);

}  // namespace team
