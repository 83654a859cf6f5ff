#pragma once
// 重要参数: the key parameters of the one row of 规则库_重要参数 that the game reads from memory:
// the sixteen numbers at positions 0..15 and six text settings as stored.
#include "common/Database.h"
#include "rules/MaybeValue.h"

namespace rules {

class 重要参数 {
 public:
  // Positions 0..15 by position, the six text settings by name. A table without a row leaves every
  // member empty; a text setting holding no value (null) leaves its member empty.
  void 规则初始化(common::Database& db);

  MaybeValue T1违约扣款率;                            // percent of an order's total for an order not delivered in time
  MaybeValue T2所得税率;                              // percent
  MaybeValue T3股东资本;                              // 万
  MaybeValue T4管理费用;                              // 万 per quarter
  MaybeValue T5选单时间, T6选单间隔时间, T7竞拍时间;  // seconds
  MaybeValue T8竞拍同拍数;
  MaybeValue T9情报中心收费, T10自动报表收费, T11可视盘面收费, T12强行平账收费, T13流程仿真收费;  // 万 per use, 0 free
  MaybeValue T广告重投收费, T回退业务收费, T竞拍费用;
  MaybeValue T14动态推盘收费;  // fed by no column: stays empty
  // As stored (text).
  MaybeValue T15计提折旧模式, T16企业数量, T17市场老大, T18选单模式, T19盘面模式, T20经营年度;
};

}  // namespace rules
