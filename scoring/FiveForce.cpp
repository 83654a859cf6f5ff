/*
 * Builds the five-force table: fifteen ratios per company from its income statements and balance
 * sheets of a year and of the year before, plus a column with their mean. FiveForceOfCompany turns
 * each ratio into a 0.0% text or an empty cell. FiveForceTable places those texts under each
 * company code and averages the non-empty ones by reading the texts back. kIndicators and the
 * ratios array are matched by position, so their orders must stay the same.
 */
#include "scoring/FiveForce.h"

#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "scoring/StatementRow.h"

namespace scoring {
namespace {

struct Indicator {
  const char* group;
  const char* name;
};
// Entry r-1 labels table row r and must describe entry r-1 of the ratios in FiveForceOfCompany.
const Indicator kIndicators[kFiveForceRows] = {
    {"收益力", "毛利率"},         {"收益力", "利润率"},         {"收益力", "总资产收益率"},
    {"收益力", "净资产收益率"},   {"成长力", "销售收入成长率"}, {"成长力", "利润成长率"},
    {"成长力", "净资产成长率"},   {"安定力", "流动比率"},       {"安定力", "速动比率"},
    {"安定力", "固定资产适配率"}, {"安定力", "资产负债率"},     {"活动力", "应收账款周转率"},
    {"活动力", "存货周转率"},     {"活动力", "固定资产周转率"}, {"活动力", "总资产周转率"},
};

}  // namespace

QStringList FiveForceOfCompany(common::Database& db, const QString& company, int year) {
  const auto income = ExactlyOneStatementRow(db, QStringLiteral("T利润表"), company, year);
  const auto incomeBefore = ExactlyOneStatementRow(db, QStringLiteral("T利润表"), company, year - 1);
  const auto balance = ExactlyOneStatementRow(db, QStringLiteral("T资产负债表"), company, year);
  const auto balanceBefore = ExactlyOneStatementRow(db, QStringLiteral("T资产负债表"), company, year - 1);

  const double S = Item(income, 2), C = Item(income, 3), G = Item(income, 4), X = Item(income, 5), P = Item(income, 8),
               N = Item(income, 13);
  const double Sp = Item(incomeBefore, 2), Pp = Item(incomeBefore, 8);
  // The same sums are taken once for this year's sheet and once for the year before, so every
  // ratio below can mix the two.
  struct Sheet {
    double A, Q, K, T, D, W, E, R, F, L, Y;
  };
  auto sheet = [](const std::optional<QStringList>& b) {
    Sheet s{};
    s.A = ItemSum(b, 2, 6);
    s.Q = ItemSum(b, 2, 3);
    s.K = ItemSum(b, 7, 9);
    s.T = s.A + s.K;
    s.D = ItemSum(b, 10, 14);
    s.W = ItemSum(b, 11, 14);
    s.E = ItemSum(b, 15, 17);
    s.R = Item(b, 3);
    s.F = Item(b, 5);
    s.L = Item(b, 10);
    s.Y = Item(b, 17);
    return s;
  };
  const Sheet b = sheet(balance), p = sheet(balanceBefore);

  // Each pair is a value and its divisor. Growth rates divide the change by the earlier value, and
  // turnover ratios divide by the mean of the two years, so sales of 300 over total assets of 400
  // and 200 give 100.0%.
  const std::pair<double, double> ratios[kFiveForceRows] = {
      {S - C, S},           {G - X, S},           {P, b.T},
      {b.Y, b.E},           {S - Sp, Sp},         {P - Pp, Pp},
      {b.E - p.E, p.E},     {b.A, b.W},           {b.Q, b.W},
      {b.K, b.L + b.E},     {b.D, b.T},           {N, (b.R + p.R) / 2},
      {C, (b.F + p.F) / 2}, {N, (b.K + p.K) / 2}, {S, (b.T + p.T) / 2},
  };
  QStringList cells;
  for (const auto& [value, divisor] : ratios)
    cells << (divisor == 0 ? QString() : common::FormatPattern(value / divisor, QStringLiteral("0.0%")));
  // Ratios whose statement of the year is missing, then every negative result, show empty.
  if (!balance)
    for (int row : {7, 12, 13, 14}) cells[row - 1].clear();
  if (!income) cells[14].clear();
  for (QString& cell : cells)
    if (common::LeadingNumber(QString(cell).remove(u'%')) < 0) cell.clear();
  return cells;
}

statements::StatementTable FiveForceTable(common::ProgramContext& ctx, int year) {
  const int n = ctx.CompanyCount;
  // One header row plus fifteen indicator rows. The columns are group, indicator and mean, then
  // one per company.
  statements::StatementTable t(kFiveForceRows + 1, n + 3);
  t.setText(0, 0, QStringLiteral("总指标"));
  t.setText(0, 1, QStringLiteral("二级指标"));
  t.setText(0, 2, QStringLiteral("平均水平"));
  for (int r = 1; r <= kFiveForceRows; ++r) {
    t.setText(r, 0, QString::fromUtf8(kIndicators[r - 1].group));
    t.setText(r, 1, QString::fromUtf8(kIndicators[r - 1].name));
  }
  for (int i = 1; i <= n; ++i) {
    const QString code = QStringLiteral("U%1").arg(i);
    t.setText(0, i + 2, code);
    const QStringList cells = FiveForceOfCompany(ctx.db(), code, year);
    for (int r = 1; r <= kFiveForceRows; ++r) t.setText(r, i + 2, cells[r - 1]);
  }
  // The mean of the percentages as shown; empty cells do not count.
  for (int r = 1; r <= kFiveForceRows; ++r) {
    int count = 0;
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
      const QString cell = t.text(r, i + 2);
      if (cell.isEmpty()) continue;
      ++count;
      // The trailing % is cut before reading, and the sum of percentage points is divided by 100
      // again for the pattern, so 10.0% and 20.0% give 15.0%.
      sum += common::LeadingNumber(cell.left(cell.size() - 1));
    }
    // A row whose company cells are all empty gets an empty mean.
    t.setText(r, 2, count == 0 ? QString() : common::FormatPattern(sum / count / 100, QStringLiteral("0.0%")));
  }
  return t;
}

}  // namespace scoring
