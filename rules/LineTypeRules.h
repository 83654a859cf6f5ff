#pragma once
// 生产线规则: the production-line types of 规则库_生产线 joined with their depreciation in
// 规则库_折旧, kept at the index of each type's 资产编号 (0..5) as whole numbers.
#include <QString>
#include <array>
#include <cstdint>

#include "common/Database.h"

namespace rules {

class 生产线规则 {
 public:
  // Reads every type that has a depreciation row and overwrites the indexes the rows give; other
  // indexes keep what they held. A row whose 资产编号 lies outside 0..5 is left out. A value that
  // is no 16-bit whole number after rounding (half to even) refuses the whole load with a RuleError
  // naming the type and the column; the object then keeps its previous values.
  void 规则初始化(common::Database& db);

  // By index 0..5, normally a line's 资产编号; an index outside gives "" and 0.
  QString 类型(int i) const;
  int16_t 残值(int i) const;
  int16_t 维修费(int i) const;    // yearly maintenance
  int16_t 安装周期(int i) const;  // build periods
  int16_t 折旧费(int i) const;    // yearly depreciation (规则库_折旧.建成第2年)
  int16_t 转产费(int i) const;    // changeover fee per period (每期转产费)
  int16_t 原值(int i) const;      // purchase price
  int16_t 转产周期(int i) const;
  int16_t 启用(int i) const;

 private:
  enum Value {
    kResidual,
    kMaintenance,
    kInstall,
    kChangeoverFee,
    kPrice,
    kDepreciation,
    kChangeover,
    kEnabled,
    kValues
  };
  int16_t value(Value v, int i) const;
  std::array<QString, 6> types_{};
  std::array<std::array<int16_t, 6>, kValues> values_{};
};

}  // namespace rules
