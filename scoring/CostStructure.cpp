/*
 * Computes each cost item of a company as a share of its sales, from the stored income statement
 * and expense detail of one year, and lays the shares out as chart data. CostShares is the single
 * source. CostStructure calls it for every company in one year, and CostStructureChange calls it
 * for one company in each year from 1 to the leading number of OperatingYears.
 */
#include "scoring/CostStructure.h"

#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "scoring/StatementRow.h"

namespace scoring {

std::array<double, 6> CostShares(common::Database& db, const QString& company, int year) {
  const auto income = ExactlyOneStatementRow(db, QStringLiteral("T利润表"), company, year);
  const auto expense = ExactlyOneStatementRow(db, QStringLiteral("T综合费用明细表"), company, year);
  const double sales = Item(income, 2);
  // Zero sales returns all six shares as 0 instead of dividing.
  if (sales == 0) return {0, 0, 0, 0, 0, 0};
  return {Item(income, 3) / sales,
          Item(expense, 3) / sales,
          (Item(expense, 4) + Item(expense, 5) + Item(expense, 6) + Item(expense, 10)) / sales,
          Item(expense, 2) / sales,
          Item(income, 7) / sales,
          Item(income, 9) / sales};
}

ChartData CostStructure(common::ProgramContext& ctx, int year) {
  ChartData chart;
  chart.columnLabels = {QStringLiteral("直接成本"), QStringLiteral("广告"), QStringLiteral("经营费"),
                        QStringLiteral("管理费"),   QStringLiteral("折旧"), QStringLiteral("利息")};
  for (int i = 1; i <= ctx.CompanyCount; ++i) {
    const QString code = QStringLiteral("U%1").arg(i);
    chart.rowLabels << code;
    const auto shares = CostShares(ctx.db(), code, year);
    chart.values << QVector<double>(shares.begin(), shares.end());
  }
  return chart;
}

ChartData CostStructureChange(common::ProgramContext& ctx, const QString& company) {
  ChartData chart;
  chart.columnLabels = {QStringLiteral("直接成本"), QStringLiteral("广告"), QStringLiteral("经营费用"),
                        QStringLiteral("折旧"), QStringLiteral("利息")};
  chart.labelPattern = QStringLiteral("0.0%");
  // The row count is the leading number of the operating-years text. A value below 1 gives a chart
  // with labels and no rows.
  const int years = static_cast<int>(common::LeadingNumber(ctx.OperatingYears));
  for (int y = 1; y <= years; ++y) {
    chart.rowLabels << QStringLiteral("第%1年").arg(y);
    const auto s = CostShares(ctx.db(), company, y);
    // Index 3 (管理费) is left out, so the five values line up with the five column labels above.
    chart.values << QVector<double>{s[0], s[1], s[2], s[4], s[5]};
  }
  return chart;
}

}  // namespace scoring
