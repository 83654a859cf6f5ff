#include "statements/IncomeTax.h"

#include "common/Numbers.h"
#include "common/RoundByRule.h"

namespace statements {

int16_t ComputeIncomeTax(common::ProgramContext& ctx, const QString& company, double openingEquity,
                         double profitBeforeTax) {
  common::Database& db = ctx.db();
  const double profit = profitBeforeTax;
  double taxable = 0;
  if (profit > 0) {
    const double capital = common::LeadingNumber(
        db.scalar(QStringLiteral("select 股本 from 公司信息 where 公司名称=? order by 序号 limit 1"), {company}));
    const common::TextRows opening =
        db.query(QStringLiteral("select 利润留存,年度净利 from T资产负债表 where 公司名称=? and 经营年度='0' limit 1"),
                 {company});
    const double retained = opening.isEmpty() ? 0 : common::LeadingNumber(opening.front().value(0));
    const double netProfit = opening.isEmpty() ? 0 : common::LeadingNumber(opening.front().value(1));
    const double base = capital + retained + netProfit;
    taxable = openingEquity >= base ? profit : openingEquity + profit - base;
  }
  const double rate = common::LeadingNumber(db.scalar(QStringLiteral("select 所得税率 from 规则库_重要参数 limit 1")));
  if (taxable < 0) return 0;
  return common::RoundByRule(ctx, rate * taxable / 100, QStringLiteral("应交税费"));
}

int16_t ComputeIncomeTax(common::ProgramContext& ctx, const QString& company, const QString& openingEquity,
                         const QString& profitBeforeTax) {
  return ComputeIncomeTax(ctx, company, common::LeadingNumber(openingEquity), common::LeadingNumber(profitBeforeTax));
}

}  // namespace statements
