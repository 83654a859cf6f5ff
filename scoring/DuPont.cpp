/*
 * Fills the captions of the DuPont tree for one company and year from its income statement and
 * from its balance sheets of that year and the year before. Every label starts as 未计算 and is
 * overwritten only where its figure can be computed, so a ratio built on an uncomputed one keeps
 * 未计算. Later ratios read the captions already written through LeadingNumber, so the rounding of
 * earlier captions carries into them. The four ratios become percentages only at the end, after
 * every product has been taken.
 */
#include "scoring/DuPont.h"

#include "common/Numbers.h"
#include "scoring/StatementRow.h"

namespace scoring {
namespace {

using common::FormatNumber;
using common::FormatPattern;
using common::LeadingNumber;

// A caption that holds a number reformatted as a percentage; "未计算" stays.
QString AsPercent(const QString& caption) {
  return caption == kNotComputed ? caption : FormatPattern(LeadingNumber(caption), QStringLiteral("0.0%"));
}

}  // namespace

const QStringList& DuPontLabels() {
  static const QStringList names = {
      QStringLiteral("L净资产收益率"), QStringLiteral("L总资产收益率"), QStringLiteral("L权益乘数"),
      QStringLiteral("L销售净利率"),   QStringLiteral("L总资产周转率"), QStringLiteral("L净利"),
      QStringLiteral("L销售收入"),     QStringLiteral("L销售收入2"),    QStringLiteral("L平均资产"),
      QStringLiteral("L销售收入3"),    QStringLiteral("L销售成本"),     QStringLiteral("L综合费用"),
      QStringLiteral("L折旧"),         QStringLiteral("L利息"),         QStringLiteral("L流动资产"),
      QStringLiteral("L固定资产"),     QStringLiteral("L现金"),         QStringLiteral("L应收账款"),
      QStringLiteral("L存货")};
  return names;
}

QMap<QString, QString> DuPontFigures(common::Database& db, const QString& company, int year) {
  const auto income = ExactlyOneStatementRow(db, QStringLiteral("T利润表"), company, year);
  const auto balance = ExactlyOneStatementRow(db, QStringLiteral("T资产负债表"), company, year);
  const auto balanceBefore = ExactlyOneStatementRow(db, QStringLiteral("T资产负债表"), company, year - 1);
  QMap<QString, QString> f;
  for (const QString& name : DuPontLabels()) f[name] = kNotComputed;

  const double sales = Item(income, 2), cost = Item(income, 3), overheads = Item(income, 5),
               depreciation = Item(income, 7), interest = Item(income, 9);
  f["L销售收入3"] = FormatNumber(sales);
  f["L销售成本"] = FormatNumber(cost);
  f["L综合费用"] = FormatNumber(overheads);
  f["L折旧"] = FormatNumber(depreciation);
  f["L利息"] = FormatNumber(interest);
  // Other income and tax take no part in this 净利.
  f["L净利"] = FormatNumber(sales - cost - overheads - depreciation - interest);
  f["L销售收入"] = f["L销售收入2"] = FormatNumber(sales);
  // Sales of 0 or below leave the net margin at 未计算. A net profit of 30 over sales of 200 gives
  // 0.150.
  if (sales > 0) f["L销售净利率"] = FormatPattern(LeadingNumber(f["L净利"]) / LeadingNumber(f["L销售收入"]), "0.000");

  // A missing balance sheet leaves its single items empty; its sums count them 0.
  f["L现金"] = balance ? FormatNumber(Item(balance, 2)) : QString();
  f["L应收账款"] = balance ? FormatNumber(Item(balance, 3)) : QString();
  f["L存货"] = FormatNumber(ItemSum(balance, 4, 6));
  const double current = ItemSum(balance, 2, 6), fixed = ItemSum(balance, 7, 9);
  f["L流动资产"] = FormatNumber(current);
  f["L固定资产"] = FormatNumber(fixed);
  // Average assets take the whole of items 2..9 of the year before. A missing earlier sheet sums
  // to 0, which halves this year's total, so 400 and no earlier sheet give 200.000.
  const double total = current + fixed, totalBefore = ItemSum(balanceBefore, 2, 9);
  f["L平均资产"] = FormatPattern((totalBefore + total) / 2, "0.000");
  const double average = LeadingNumber(f["L平均资产"]);
  if (average != 0) f["L总资产周转率"] = FormatPattern(LeadingNumber(f["L销售收入"]) / average, "0.000");
  // This is computed only when turnover was. The product uses both captions as written, so 0.150
  // times 1.250 gives the caption of 0.1875.
  if (f["L总资产周转率"] != kNotComputed)
    f["L总资产收益率"] = FormatNumber(LeadingNumber(f["L销售净利率"]) * LeadingNumber(f["L总资产周转率"]));

  // The debt ratio is items 10..14 over total assets, and it is taken as 0 when the total is 0, so
  // the multiplier then reads 1.000. A ratio of exactly 1 leaves the multiplier at 未计算. Debt of
  // 300 over a total of 400 gives 0.75 and a multiplier of 4.000.
  const double debtRatio = total != 0 ? ItemSum(balance, 10, 14) / total : 0;
  if (debtRatio != 1) f["L权益乘数"] = FormatPattern(1 / (1 - debtRatio), "0.000");
  if (f["L总资产收益率"] != kNotComputed && f["L权益乘数"] != kNotComputed)
    f["L净资产收益率"] = FormatNumber(LeadingNumber(f["L总资产收益率"]) * LeadingNumber(f["L权益乘数"]));

  // These captions are turned into percentages only after every product above has read them as
  // plain decimals, so 0.150 becomes 15.0% here.
  for (const char* name : {"L销售净利率", "L总资产收益率", "L净资产收益率", "L总资产周转率"})
    f[name] = AsPercent(f[name]);
  return f;
}

}  // namespace scoring
