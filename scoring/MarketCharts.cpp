/*
 * Builds two one-year charts from the order and advertising tables: a pie of market shares and
 * bars of order value per unit of advertising. Both keep a single unnamed row and add one column
 * per company, so each company is one slice or one bar. Shares are divided by the total of taken
 * orders in every market, even when one market is chosen.
 */
#include "scoring/MarketCharts.h"

#include <algorithm>

#include "common/Numbers.h"
#include "common/ProgramContext.h"

namespace scoring {

ChartData MarketShare(common::ProgramContext& ctx, int year, const QString& market) {
  common::Database& db = ctx.db();
  const QString y = QString::number(year);
  ChartData chart;
  chart.kind = ChartData::Kind::Pie;
  chart.legendAtLeft = true;
  chart.labelPattern = QStringLiteral("0.00%");
  // The divisor counts taken orders (non-empty company) of all markets of the year. When other
  // markets also had orders, the slices of one market sum to less than 1.
  const double total = common::LeadingNumber(
      db.scalar(QStringLiteral("select coalesce(sum(总额), 0) from 市场订单 where 年度 = ? and 选择公司 <> ''"), {y}));
  const bool all = market == QStringLiteral("全部");
  // The market condition and its bound value are added together, so the placeholders and the
  // values stay in step.
  auto rows = db.query(
      QStringLiteral("select 选择公司, coalesce(sum(总额), 0) from 市场订单 where 年度 = ? and 选择公司 <> '' ") +
          (all ? QString() : QStringLiteral("and 市场 = ? ")) + QStringLiteral("group by 选择公司"),
      all ? QVariantList{y} : QVariantList{y, market});
  if (rows.isEmpty()) return chart;
  // The codes are compared as text, so U10 comes before U2.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.value(0) < b.value(0); });
  chart.rowLabels << QString();
  chart.values.resize(1);
  for (const auto& row : rows) {
    // An order total of 150 out of 600 gives 0.25, shown in the legend as 25.00%.
    const double share = total != 0 ? common::LeadingNumber(row.value(1)) / total : 0;
    chart.columnLabels << row.value(0) + QStringLiteral("  ") + common::FormatPattern(share, chart.labelPattern);
    chart.values[0] << share;
  }
  return chart;
}

ChartData AdvertisingReturn(common::ProgramContext& ctx, int year) {
  common::Database& db = ctx.db();
  const QString y = QString::number(year);
  ChartData chart;
  chart.labelPattern = QStringLiteral("0.0");
  chart.rowLabels << QString();
  chart.values.resize(1);
  for (int i = 1; i <= ctx.CompanyCount; ++i) {
    const QString code = QStringLiteral("U%1").arg(i);
    // P5 advertising is not part of the sum.
    const double ads = common::LeadingNumber(db.scalar(
        QStringLiteral(
            "select coalesce(sum(P1), 0) + coalesce(sum(P2), 0) + coalesce(sum(P3), 0) + coalesce(sum(P4), 0) "
            "+ coalesce(sum(ISO9000), 0) + coalesce(sum(ISO14000), 0) from 广告费 where 年度 = ? and 公司 = ?"),
        {y, code}));
    const double sales = common::LeadingNumber(db.scalar(
        QStringLiteral("select coalesce(sum(总额), 0) from 市场订单 where 年度 = ? and 选择公司 = ?"), {y, code}));
    chart.columnLabels << code;
    // Advertising of 0 gives 0 instead of a division. Orders of 500 with advertising of 200 give
    // 2.5.
    chart.values[0] << (ads == 0 ? 0 : sales / ads);
  }
  return chart;
}

}  // namespace scoring
