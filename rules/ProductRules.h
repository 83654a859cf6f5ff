#pragma once
// 产品规则: the five products P1 to P5 as 规则库_产品研发 holds them: enable flag, development
// investment per quarter and number of investments, processing fee, direct cost per unit, and the
// recipe (units of R1..R5 and P1..P5 that one unit consumes).
#include <QString>

#include "common/Database.h"
#include "rules/MaybeValue.h"

namespace rules {

class 产品规则 {
 public:
  // Loads every product from the table. A product without a row keeps its values and leaves its
  // element of the enable array empty.
  void 规则初始化(common::Database& db);

  // Element n (1..5) is the 启用 of Pn; element 0 is never filled; no element before the first load.
  EnableArray 产品启用;

  // The direct cost / processing fee of the product named exactly "P1".."P5"; empty for any other text.
  MaybeValue 直接成本(const QString& 产品名) const;
  MaybeValue 加工费(const QString& 产品名) const;

  MaybeValue P1开发费用, P1开发周期, P1加工费, P1直接成本, P1R1, P1R2, P1R3, P1R4, P1R5, P1P1, P1P2, P1P3, P1P4, P1P5;
  MaybeValue P2开发费用, P2开发周期, P2加工费, P2直接成本, P2R1, P2R2, P2R3, P2R4, P2R5, P2P1, P2P2, P2P3, P2P4, P2P5;
  MaybeValue P3开发费用, P3开发周期, P3加工费, P3直接成本, P3R1, P3R2, P3R3, P3R4, P3R5, P3P1, P3P2, P3P3, P3P4, P3P5;
  MaybeValue P4开发费用, P4开发周期, P4加工费, P4直接成本, P4R1, P4R2, P4R3, P4R4, P4R5, P4P1, P4P2, P4P3, P4P4, P4P5;
  MaybeValue P5开发费用, P5开发周期, P5加工费, P5直接成本, P5R1, P5R2, P5R3, P5R4, P5R5, P5P1, P5P2, P5P3, P5P4, P5P5;
};

}  // namespace rules
