#pragma once
// 资格认证: the two quality certificates of 规则库_资格认证: number of investments needed and the
// cost of one investment.
#include "common/Database.h"
#include "rules/MaybeValue.h"

namespace rules {

class 资格认证 {
 public:
  // Reads the rows 'ISO9000' and 'ISO14000'; a missing row leaves its two members empty.
  void 规则初始化(common::Database& db);

  MaybeValue T19K认证时间, T29K认证费用;    // ISO9000
  MaybeValue T314K认证时间, T414K认证费用;  // ISO14000
};

}  // namespace rules
