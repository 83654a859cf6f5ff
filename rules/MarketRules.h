#pragma once
// 市场规则: the five markets of 规则库_市场开拓: enable flag, development fee per year and
// development time in years.
#include "common/Database.h"
#include "rules/MaybeValue.h"

namespace rules {

class 市场规则 {
 public:
  // Loads the five markets by name; a market without a row becomes empty.
  void 规则初始化(common::Database& db);

  MaybeValue 国际时间, 国际费用, 亚洲时间, 亚洲费用, 国内时间, 国内费用, 区域时间, 区域费用, 本地时间, 本地费用;
  // Element 1 本地, 2 区域, 3 国内, 4 亚洲, 5 国际; element 0 stays empty.
  EnableArray 市场启用;
};

}  // namespace rules
