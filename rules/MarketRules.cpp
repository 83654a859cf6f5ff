/*
 * Loads the five markets by name through a table of member-pointer pairs, so one loop fills all
 * ten fee and time members and builds a fresh enable array.
 */
#include "rules/MarketRules.h"

#include "rules/Stored.h"

namespace rules {
namespace {

struct Market {
  const char* name;
  MaybeValue 市场规则::*fee;
  MaybeValue 市场规则::*time;
};

const Market kMarkets[5] = {
    {"本地", &市场规则::本地费用, &市场规则::本地时间}, {"区域", &市场规则::区域费用, &市场规则::区域时间},
    {"国内", &市场规则::国内费用, &市场规则::国内时间}, {"亚洲", &市场规则::亚洲费用, &市场规则::亚洲时间},
    {"国际", &市场规则::国际费用, &市场规则::国际时间},
};

}  // namespace

void 市场规则::规则初始化(common::Database& db) {
  EnableArray flags(6);
  for (int k = 1; k <= 5; ++k) {
    const Market& m = kMarkets[k - 1];
    const auto row = stored::FirstRow(
        db, QStringLiteral("select 启用, 开发费用, 开发时间 from 规则库_市场开拓 where 市场名称 = ? order by 序号"),
        {QString::fromUtf8(m.name)});
    // Both members are cleared before the row test, so a market without a row does not keep values
    // from an earlier load. Its flag stays empty and reads as not enabled.
    this->*m.fee = MaybeValue();
    this->*m.time = MaybeValue();
    if (!row) continue;
    flags[static_cast<size_t>(k)] = stored::Number(stored::At(*row, 0));
    this->*m.fee = stored::Number(stored::At(*row, 1));
    this->*m.time = stored::Number(stored::At(*row, 2));
  }
  // The new flags replace the old ones only after all five markets are read; element 0 stays
  // empty.
  市场启用 = std::move(flags);
}

}  // namespace rules
