#pragma once
// 分数规则: the weights of the final score from the one row of 规则库_分数: bonus percentages for
// factories, lines, developed markets, products and certificates and market leadership, and the
// penalty points for late or refused submissions and usury loans.
#include "common/Database.h"
#include "rules/MaybeValue.h"

namespace rules {

class 分数规则 {
 public:
  // Columns 0..26 by position, "中厂房" and "P5产品开发" by name. A table without a row leaves every
  // weight empty.
  void 规则初始化(common::Database& db);

  MaybeValue T1手工生产线, T2半自动生产线, T3全自动生产线, T4柔性生产线;
  MaybeValue T5本地市场开发, T6区域市场开发, T7国内市场开发, T8亚洲市场开发, T9国际市场开发;
  MaybeValue T10P1产品开发, T11P2产品开发, T12P3产品开发, T13P4产品开发;
  MaybeValue T14ISO9000, T15ISO14000;
  MaybeValue T16本地老大, T17区域老大, T18国内老大, T19亚洲市场老大, T20国际市场老大;
  MaybeValue T21广告延时扣分, T22报表延时扣分, T23报表错误扣分, T24高利贷扣分;
  MaybeValue T25大厂房, T26小厂房, T1超手工生产线;
  MaybeValue 中厂房, T13P5产品开发;
};

}  // namespace rules
