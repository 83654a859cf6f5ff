/*
 * Loads each factory type's row by type name and spreads it over fifteen members through a
 * member-pointer table indexed by type and value. The by-type getters share that table through one
 * macro. Enable flags and names go into 4-slot arrays indexed 1..3, which leaves slot 0 unused.
 */
#include "rules/FactoryRules.h"

#include "rules/Stored.h"

namespace rules {
namespace {

const char* const kTypes[3] = {"大厂房", "中厂房", "小厂房"};

// 买价, 租金, 售价, 容量, 账期 of each type.
MaybeValue 厂房规则::*const kValues[3][5] = {
    {&厂房规则::大厂房买价, &厂房规则::大厂房租金, &厂房规则::大厂房售价, &厂房规则::大厂房容量, &厂房规则::大厂房账期},
    {&厂房规则::中厂房买价, &厂房规则::中厂房租金, &厂房规则::中厂房售价, &厂房规则::中厂房容量, &厂房规则::中厂房账期},
    {&厂房规则::小厂房买价, &厂房规则::小厂房租金, &厂房规则::小厂房售价, &厂房规则::小厂房容量, &厂房规则::小厂房账期},
};

int TypeIndex(const QString& type) {
  for (int i = 0; i < 3; ++i)
    if (type == QString::fromUtf8(kTypes[i])) return i;
  return -1;
}

}  // namespace

void 厂房规则::规则初始化(common::Database& db) {
  EnableArray flags(4), names(4);
  for (int i = 0; i < 3; ++i) {
    const auto row = stored::FirstRow(
        db,
        QStringLiteral("select 启用, 厂房类型, 买价, 租金, 售价, 容量, 售出账期 from 规则库_厂房 where 厂房类型 = ?"),
        {QString::fromUtf8(kTypes[i])});
    // The members are emptied before the row check, so a type whose row has gone does not keep
    // values from an earlier load.
    for (MaybeValue 厂房规则::*member : kValues[i]) this->*member = MaybeValue();
    if (!row) continue;
    flags[static_cast<size_t>(i + 1)] = stored::Number(stored::At(*row, 0));
    names[static_cast<size_t>(i + 1)] = MaybeValue::Stored(stored::At(*row, 1));
    // Columns 2..5 become 买价, 租金, 售价 and 容量 as numbers. Column 6, 售出账期, is kept as stored because
    // it holds text.
    for (int k = 0; k < 4; ++k) this->*kValues[i][k] = stored::Number(stored::At(*row, k + 2));
    this->*kValues[i][4] = MaybeValue::Stored(stored::At(*row, 6));
  }
  // Both arrays are built in locals and moved in at the end. A type without a row leaves its slot
  // as the new array started it.
  厂房启用 = std::move(flags);
  names_ = std::move(names);
}

MaybeValue 厂房规则::厂房名称(int i) const {
  return i >= 0 && i < static_cast<int>(names_.size()) ? names_[static_cast<size_t>(i)] : MaybeValue();
}

// k selects the value column of kValues: 0 买价, 1 租金, 2 售价, 3 容量, 4 账期. For example, 厂房售价("中厂房")
// returns kValues[1][2], which is 中厂房售价.
#define MERIDEX_BY_TYPE(name, k)                         \
  MaybeValue 厂房规则::name(const QString& 类型) const { \
    const int i = TypeIndex(类型);                       \
    return i < 0 ? MaybeValue() : this->*kValues[i][k];  \
  }
MERIDEX_BY_TYPE(厂房买价, 0)
MERIDEX_BY_TYPE(厂房租金, 1)
MERIDEX_BY_TYPE(厂房售价, 2)
MERIDEX_BY_TYPE(厂房容量, 3)
MERIDEX_BY_TYPE(厂房账期, 4)
#undef MERIDEX_BY_TYPE

}  // namespace rules
