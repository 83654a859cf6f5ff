#pragma once
// 紧急采购: the emergency-purchase multipliers of R1..R5 and P1..P5 from the one row of
// 规则库_紧急采购 (a multiplier of 2 buys at twice the direct cost).
#include <QString>

#include "common/Database.h"
#include "rules/MaybeValue.h"

namespace rules {

class 紧急采购 {
 public:
  // A table without a row leaves every multiplier empty.
  void 初始化规则(common::Database& db);

  // The multiplier of the item named exactly "R1".."R5" or "P1".."P5"; empty for any other text.
  MaybeValue 倍数(const QString& 名称) const;

  MaybeValue R1倍数, R2倍数, R3倍数, R4倍数, R5倍数;
  MaybeValue P1倍数, P2倍数, P3倍数, P4倍数, P5倍数;
};

}  // namespace rules
