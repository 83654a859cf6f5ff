/*
 * Loads R1..R5 through a member-pointer array indexed by material number minus one, which the
 * loader and the cost lookup share.
 */
#include "rules/MaterialRules.h"

#include "rules/Stored.h"

namespace rules {
namespace {

MaybeValue 原材料规则::*const kCosts[5] = {&原材料规则::R1成本, &原材料规则::R2成本, &原材料规则::R3成本,
                                           &原材料规则::R4成本, &原材料规则::R5成本};

}  // namespace

void 原材料规则::初始化规则(common::Database& db) {
  EnableArray flags(6);
  for (int n = 1; n <= 5; ++n) {
    const auto row = stored::FirstRow(
        db, QStringLiteral("select 启用, 直接成本 from 规则库_原材料 where 原料名称 = ? order by 序号"),
        {QStringLiteral("R%1").arg(n)});
    // The cost is cleared first, so a missing row leaves it empty rather than stale.
    this->*kCosts[n - 1] = MaybeValue();
    if (!row) continue;
    flags[static_cast<size_t>(n)] = stored::Number(stored::At(*row, 0));
    this->*kCosts[n - 1] = stored::Number(stored::At(*row, 1));
  }
  原材料启用 = std::move(flags);
}

// Matching is exact, so "r1" or " R1" gives an empty value.
MaybeValue 原材料规则::直接成本(const QString& 原料名) const {
  for (int n = 1; n <= 5; ++n)
    if (原料名 == QStringLiteral("R%1").arg(n)) return this->*kCosts[n - 1];
  return {};
}

}  // namespace rules
