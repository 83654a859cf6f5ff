#pragma once
// 原材料规则: the raw materials R1 to R5 as 规则库_原材料 holds them: enable flag and unit cost.
#include <QString>

#include "common/Database.h"
#include "rules/MaybeValue.h"

namespace rules {

class 原材料规则 {
 public:
  // Loads the five materials; a material without a row becomes empty.
  void 初始化规则(common::Database& db);

  // Element n (1..5) is the 启用 of Rn; element 0 is never filled.
  EnableArray 原材料启用;

  // The unit cost of the material named exactly "R1".."R5"; empty for any other text.
  MaybeValue 直接成本(const QString& 原料名) const;

  MaybeValue R1成本, R2成本, R3成本, R4成本, R5成本;
};

}  // namespace rules
