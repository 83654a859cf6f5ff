/*
 * Rounds amounts by the rule book. RoundWithRule maps a rule text to a rounding. RoundByRule looks
 * the rule up in the one row of 规则库_取整, read through a statement declared ahead whose column list
 * is RoundingRuleColumns, so a column's index in that list is its index in the row.
 */
#include "common/RoundByRule.h"

#include <cmath>

#include "common/Numbers.h"
#include "common/PreparedAhead.h"

namespace common {

const QStringList& RoundingRuleColumns() {
  static const QStringList columns{QStringLiteral("违约罚款"), QStringLiteral("库存拍卖"), QStringLiteral("应交税费"),
                                   QStringLiteral("长贷利息"), QStringLiteral("短贷利息"), QStringLiteral("高贷利息"),
                                   QStringLiteral("贴现利息")};
  return columns;
}

double RoundWithRule(double v, const QString& rule) {
  if (rule == QStringLiteral("向下")) return std::floor(v);
  // 2.3 gives 3, -2.3 gives -2, and 2 stays 2.
  if (rule == QStringLiteral("向上")) return v == std::floor(v) ? v : std::floor(v) + 1;
  // Half up: 2.5 gives 3 and -2.5 gives -2.
  if (rule == QStringLiteral("四舍五入")) return std::floor(v + 0.5);
  return RoundHalfEven(v);
}

namespace {

// The whole row, read once per transaction: a step change rounds several amounts by it.
const PreparedAhead kReadRoundingRules(
    QStringLiteral("select %1 from 规则库_取整 limit 1").arg(RoundingRuleColumns().join(QLatin1Char(','))));

}  // namespace

StatementCall RoundingRuleRead() { return {kReadRoundingRules, {}}; }

int16_t RoundByRule(ProgramContext& ctx, double v, const QString& column) {
  if (v == 0) return 0;
  if (!RoundingRuleColumns().contains(column)) throw DbError(QStringLiteral("规则库_取整没有“%1”列").arg(column));
  const TextRows& rows = ctx.db().queryOncePerTransaction(kReadRoundingRules);
  if (rows.isEmpty()) throw DbError(QStringLiteral("规则库_取整中没有取整规则"));
  const double rounded = RoundWithRule(v, rows.front().value(RoundingRuleColumns().indexOf(column)));
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(rounded >= -32768.0 && rounded <= 32767.0))
    throw DbError(QStringLiteral("%1按%2的规则取整后超出-32768到32767的范围").arg(FormatNumber(v), column));
  return static_cast<int16_t>(rounded);
}

}  // namespace common
