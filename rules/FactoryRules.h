#pragma once
// 厂房规则: the three factory types "大厂房", "中厂房", "小厂房" as 规则库_厂房 holds them: enable
// flag, purchase price, yearly rent, sale price, number of line slots and how a sale is paid.
#include <QString>

#include "common/Database.h"
#include "rules/MaybeValue.h"

namespace rules {

class 厂房规则 {
 public:
  // Loads the three types; every value of the previous load is replaced (a type without a row
  // becomes empty).
  void 规则初始化(common::Database& db);

  // Element 1 "大厂房", 2 "中厂房", 3 "小厂房"; element 0 is never filled.
  EnableArray 厂房启用;
  // The type name held at index i (1..3 as the row stores it); empty for 0 and outside 0..3.
  MaybeValue 厂房名称(int i) const;
  // Replaces the whole name array.
  void 厂房类型(EnableArray names) { names_ = std::move(names); }

  // By type name, compared exactly with "大厂房", "中厂房", "小厂房"; any other text gives empty.
  MaybeValue 厂房买价(const QString& 类型) const;
  MaybeValue 厂房租金(const QString& 类型) const;
  MaybeValue 厂房账期(const QString& 类型) const;  // the stored 售出账期 text ("4账期", "现金")
  MaybeValue 厂房售价(const QString& 类型) const;
  MaybeValue 厂房容量(const QString& 类型) const;

  MaybeValue 大厂房买价, 大厂房租金, 大厂房售价, 大厂房容量, 大厂房账期;
  MaybeValue 中厂房买价, 中厂房租金, 中厂房售价, 中厂房容量, 中厂房账期;
  MaybeValue 小厂房买价, 小厂房租金, 小厂房售价, 小厂房容量, 小厂房账期;

 private:
  EnableArray names_;
};

}  // namespace rules
