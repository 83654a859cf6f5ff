/*
 * Loads the ten multipliers from one row through a table of member pointers. The table's order
 * matches both the select list and ItemName, so entry k is read from column k and found under name
 * k.
 */
#include "rules/EmergencyRules.h"

#include "rules/Stored.h"

namespace rules {
namespace {

// R1..R5, then P1..P5.
MaybeValue 紧急采购::*const kMultipliers[10] = {
    &紧急采购::R1倍数, &紧急采购::R2倍数, &紧急采购::R3倍数, &紧急采购::R4倍数, &紧急采购::R5倍数,
    &紧急采购::P1倍数, &紧急采购::P2倍数, &紧急采购::P3倍数, &紧急采购::P4倍数, &紧急采购::P5倍数,
};

// k 0..4 give "R1".."R5" and k 5..9 give "P1".."P5". For example, k = 7 gives "P" + (7 % 5 + 1) =
// "P3".
QString ItemName(int k) { return QLatin1String(k < 5 ? "R" : "P") + QString::number(k % 5 + 1); }

}  // namespace

void 紧急采购::初始化规则(common::Database& db) {
  const auto row = stored::FirstRow(
      db, QStringLiteral("select R1倍数, R2倍数, R3倍数, R4倍数, R5倍数, P1倍数, P2倍数, P3倍数, P4倍数, P5倍数 "
                         "from 规则库_紧急采购 limit 1"));
  for (int k = 0; k < 10; ++k)
    this->*kMultipliers[k] = row ? MaybeValue(stored::Number(stored::At(*row, k))) : MaybeValue();
}

MaybeValue 紧急采购::倍数(const QString& 名称) const {
  for (int k = 0; k < 10; ++k)
    if (名称 == ItemName(k)) return this->*kMultipliers[k];
  return {};
}

}  // namespace rules
