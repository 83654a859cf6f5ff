#pragma once
// The analysis chooser's logic: the six analyses, the second list each one offers, the check before
// an analysis opens, and the year list and title of the analysis window.
#include <QString>
#include <QStringList>
#include <QVector>

namespace common {
struct ProgramContext;
}

namespace scoring {

// The analyses in the chooser's order.
const QStringList& AnalysisKinds();
inline const QString kMarketShare = QStringLiteral("市场占有率分析");
inline const QString kAdvertisingReturn = QStringLiteral("投入产出分析");
inline const QString kFiveForce = QStringLiteral("财务五力分析");
inline const QString kCostStructure = QStringLiteral("成本结构分析");
inline const QString kCostStructureChange = QStringLiteral("成本结构变化分析");
inline const QString kDuPont = QStringLiteral("杜邦分析法");

// The second list for an analysis (markets with "全部", or the company codes) and the entry chosen
// first; an empty list for the others.
QStringList SecondList(const QString& kind, int companyCount);

// "" when the analysis may open, else the refusal to show: the five-force analysis needs an income
// statement of any company, DuPont one of the chosen company.
QString CheckAnalysis(common::ProgramContext& ctx, const QString& kind, const QString& item);

// The years the analysis window lists: the stored income-statement years (of the chosen company
// for the cost-structure change, of every company otherwise).
QVector<int> AnalysisYears(common::ProgramContext& ctx, const QString& kind, const QString& item);

// "第" + year + "年" and back; the year read as a whole number (0 for a text that is none).
QString YearItem(int year);
int YearOfItem(const QString& item);

// The heading of the analysis window for a kind, its second choice and the year.
QString AnalysisTitle(const QString& kind, const QString& item, int year);

}  // namespace scoring
