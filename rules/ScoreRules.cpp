/*
 * Loads the score weights from the first row of the score table: 27 weights by column position and
 * two more by column name.
 */
#include "rules/ScoreRules.h"

#include "rules/Stored.h"

namespace rules {
namespace {

// The weights of columns 0..26, in column order.
MaybeValue 分数规则::*const kByPosition[27] = {
    &分数规则::T1手工生产线,    &分数规则::T2半自动生产线,  &分数规则::T3全自动生产线,  &分数规则::T4柔性生产线,
    &分数规则::T5本地市场开发,  &分数规则::T6区域市场开发,  &分数规则::T7国内市场开发,  &分数规则::T8亚洲市场开发,
    &分数规则::T9国际市场开发,  &分数规则::T10P1产品开发,   &分数规则::T11P2产品开发,   &分数规则::T12P3产品开发,
    &分数规则::T13P4产品开发,   &分数规则::T14ISO9000,      &分数规则::T15ISO14000,     &分数规则::T16本地老大,
    &分数规则::T17区域老大,     &分数规则::T18国内老大,     &分数规则::T19亚洲市场老大, &分数规则::T20国际市场老大,
    &分数规则::T21广告延时扣分, &分数规则::T22报表延时扣分, &分数规则::T23报表错误扣分, &分数规则::T24高利贷扣分,
    &分数规则::T25大厂房,       &分数规则::T26小厂房,       &分数规则::T1超手工生产线,
};

}  // namespace

void 分数规则::规则初始化(common::Database& db) {
  // select * relies on the table's column order matching kByPosition. The two named columns are
  // read by a separate query, so their position does not matter.
  const auto row = stored::FirstRow(db, QStringLiteral("select * from 规则库_分数 limit 1"));
  const auto named = stored::FirstRow(db, QStringLiteral("select 中厂房, P5产品开发 from 规则库_分数 limit 1"));
  for (int k = 0; k < 27; ++k)
    this->*kByPosition[k] = row ? MaybeValue(stored::Number(stored::At(*row, k))) : MaybeValue();
  // Column 1 of the named query is P5产品开发, and column 0 is 中厂房.
  T13P5产品开发 = named ? MaybeValue(stored::Number(stored::At(*named, 1))) : MaybeValue();
  中厂房 = named ? MaybeValue(stored::Number(stored::At(*named, 0))) : MaybeValue();
}

}  // namespace rules
