#pragma once
// 融资规则: the financing rules of 规则库_融资1 (long, short and high-interest loans), 规则库_融资2
// (receivable discount rates and mode), 规则库_融资3 (stock-sale rates) and 规则库_融资4 (payables
// brackets and mode). Every member holds the column's value as the database returns it: a number for
// the numeric columns, text for the others.
#include "common/Database.h"
#include "rules/MaybeValue.h"

namespace rules {

class 融资规则 {
 public:
  // Six reads, each by column position; a read that returns no row leaves its members empty.
  void 规则初始化(common::Database& db);

  MaybeValue T1贷款类型;  // written by each loan row in turn: "高利贷款" after a load
  MaybeValue T21长贷时间, T31长贷模式, T41长贷最大额度, T51长贷最小额度, T61长贷息率, T71长贷付息时间;
  MaybeValue T22短贷时间, T32短贷模式, T42短贷最大额度, T52短贷最小额度, T61短贷息率, T72短贷付息时间;
  MaybeValue T23高贷时间, T33高贷模式, T43高贷最大额度, T53高贷最小额度, T63高贷息率, T73高贷付息时间;
  MaybeValue W1Q1贴现率, W2Q2贴现率, W3Q3贴现率, W4Q4贴现率, W5贴现模式;
  MaybeValue K1原料折扣率, K2产品折扣率;
  MaybeValue Y1现金小于, Y2Q1从, Y2Q1到, Y3Q2从, Y3Q2到, Y4Q3从, Y4Q3到, Y5Q4大于, Y6应付模式;
};

}  // namespace rules
