/*
 * Reads the single key-parameter row twice. The select * read copies positions 0..15 into the
 * numeric members through a member-pointer table. The second read fetches the six text settings by
 * column name, so they do not depend on the column order.
 */
#include "rules/KeyParameters.h"

#include "rules/Stored.h"

namespace rules {
namespace {

MaybeValue 重要参数::*const kNumbers[16] = {
    &重要参数::T1违约扣款率,    &重要参数::T2所得税率,      &重要参数::T3股东资本,      &重要参数::T4管理费用,
    &重要参数::T5选单时间,      &重要参数::T6选单间隔时间,  &重要参数::T7竞拍时间,      &重要参数::T8竞拍同拍数,
    &重要参数::T9情报中心收费,  &重要参数::T10自动报表收费, &重要参数::T11可视盘面收费, &重要参数::T12强行平账收费,
    &重要参数::T13流程仿真收费, &重要参数::T广告重投收费,   &重要参数::T回退业务收费,   &重要参数::T竞拍费用,
};

MaybeValue 重要参数::*const kTexts[6] = {&重要参数::T15计提折旧模式, &重要参数::T16企业数量, &重要参数::T17市场老大,
                                         &重要参数::T18选单模式,     &重要参数::T19盘面模式, &重要参数::T20经营年度};

}  // namespace

void 重要参数::规则初始化(common::Database& db) {
  const auto row = stored::FirstRow(db, QStringLiteral("select * from 规则库_重要参数 limit 1"));
  const auto named = stored::FirstRow(
      db, QStringLiteral(
              "select 计提折旧模式, 企业数量, 市场老大, 选单模式, 盘面模式, 经营年度 from 规则库_重要参数 limit 1"));
  // Position k maps to kNumbers[k], so reordering the table's first sixteen columns would shift
  // values between members.
  for (int k = 0; k < 16; ++k)
    this->*kNumbers[k] = row ? MaybeValue(stored::Number(stored::At(*row, k))) : MaybeValue();
  // These six are kept as stored rather than converted to numbers.
  for (int k = 0; k < 6; ++k) this->*kTexts[k] = named ? MaybeValue::Stored(stored::At(*named, k)) : MaybeValue();
}

}  // namespace rules
