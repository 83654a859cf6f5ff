/*
 * Turns the analysis chooser's choices into data: the fixed list of analysis kinds, the second
 * list a kind offers, a refusal text when stored statements are missing, the years to list and the
 * window title. Each function compares the kind with the shared string constants, so a kind
 * outside the six gets an empty second list, no refusal, the years of every company and the
 * generic title. YearItem and YearOfItem turn a year into its list entry and back.
 */
#include "scoring/AnalysisChoice.h"

#include <QRegularExpression>

#include "common/ProgramContext.h"
#include "scoring/StatementRow.h"

namespace scoring {

const QStringList& AnalysisKinds() {
  static const QStringList kinds = {kMarketShare,   kAdvertisingReturn,   kFiveForce,
                                    kCostStructure, kCostStructureChange, kDuPont};
  return kinds;
}

// Only market share gets the fixed markets. DuPont and cost-structure change get the codes U1..Un,
// so companyCount 3 gives U1, U2, U3 and a count below 1 gives an empty list.
QStringList SecondList(const QString& kind, int companyCount) {
  if (kind == kMarketShare)
    return {QStringLiteral("全部"), QStringLiteral("本地"), QStringLiteral("区域"),
            QStringLiteral("国内"), QStringLiteral("亚洲"), QStringLiteral("国际")};
  QStringList codes;
  if (kind == kDuPont || kind == kCostStructureChange)
    for (int i = 1; i <= companyCount; ++i) codes << QStringLiteral("U%1").arg(i);
  return codes;
}

QString CheckAnalysis(common::ProgramContext& ctx, const QString& kind, const QString& item) {
  if (kind == kFiveForce && StoredStatementYears(ctx.db()).isEmpty())
    return item + QStringLiteral("公司的报表数据没有提交，再查看五力分析的结果");
  if (kind == kDuPont && StoredStatementYears(ctx.db(), item).isEmpty())
    return item + QStringLiteral("公司的报表数据没有提交，再查看杜邦分析的结果");
  return QString();
}

QVector<int> AnalysisYears(common::ProgramContext& ctx, const QString& kind, const QString& item) {
  // For cost-structure change and DuPont the years are those of the chosen company. Every other
  // kind passes an empty QString as the company.
  return StoredStatementYears(ctx.db(), kind == kCostStructureChange || kind == kDuPont ? item : QString());
}

QString YearItem(int year) { return QStringLiteral("第%1年").arg(year); }

int YearOfItem(const QString& item) {
  static const QRegularExpression form(QStringLiteral("^第([0-9]+)年$"));
  const auto match = form.match(item);
  // Only the exact form 第<digits>年 is read, so 第12年 gives 12 while 第 12 年 gives 0. Digits beyond
  // the int range also give 0, because toInt fails.
  return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString AnalysisTitle(const QString& kind, const QString& item, int year) {
  const QString y = YearItem(year);
  if (kind == kMarketShare) return y + QStringLiteral("--") + item + QStringLiteral("市场占有率情况分析");
  if (kind == kAdvertisingReturn) return y + QStringLiteral("--广告投入产出分析");
  if (kind == kFiveForce) return y + QStringLiteral("--五力指标分析");
  if (kind == kCostStructure) return y + QStringLiteral("--成本结构分析");
  if (kind == kCostStructureChange) return item + QStringLiteral("公司--成本结构变化分析");
  if (kind == kDuPont) return item + QStringLiteral("公司杜邦分析法");
  return QStringLiteral("经营分析点评");
}

}  // namespace scoring
