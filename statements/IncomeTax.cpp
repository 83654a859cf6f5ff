#include "statements/IncomeTax.h"

#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/RoundByRule.h"

namespace statements {
namespace {

const common::PreparedAhead kReadTaxBase(
    QStringLiteral("select (select 股本 from 公司信息 where 公司名称=? order by 序号 limit 1),"
                   " (select 利润留存 from T资产负债表 where 公司名称=? and 经营年度='0' limit 1),"
                   " (select 年度净利 from T资产负债表 where 公司名称=? and 经营年度='0' limit 1),"
                   " (select 所得税率 from 规则库_重要参数 limit 1)"));

}  // namespace

common::StatementCall TaxBaseRead(const QString& company) { return {kReadTaxBase, {company, company, company}}; }

int16_t ComputeIncomeTax(common::ProgramContext& ctx, const QString& company, double openingEquity,
                         double profitBeforeTax) {
  // Without a profit there is nothing to tax, whatever the rate: nothing needs reading.
  if (!(profitBeforeTax > 0)) return 0;
  const double profit = profitBeforeTax;
  // The capital, the opening sheet's retained profit and net profit, and the rate in one statement
  // of scalar subqueries (a derived table would be materialised at every run).
  const common::StatementCall baseRead = TaxBaseRead(company);
  const common::ValueRow read = ctx.db().queryValues(baseRead.sql, baseRead.params).value(0);
  const auto number = [&read](int i) { return common::LeadingNumber(common::ValueToText(read.value(i))); };
  const double base = number(0) + number(1) + number(2);
  const double taxable = openingEquity >= base ? profit : openingEquity + profit - base;
  if (taxable < 0) return 0;
  return common::RoundByRule(ctx, number(3) * taxable / 100, QStringLiteral("应交税费"));
}

int16_t ComputeIncomeTax(common::ProgramContext& ctx, const QString& company, const QString& openingEquity,
                         const QString& profitBeforeTax) {
  return ComputeIncomeTax(ctx, company, common::LeadingNumber(openingEquity), common::LeadingNumber(profitBeforeTax));
}

}  // namespace statements
