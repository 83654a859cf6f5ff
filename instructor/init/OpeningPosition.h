#pragma once
// The opening position every company of a new class starts from, as the game reset writes it.
// Two teaching modes: "教学" starts every company as a running business (a bought big factory with
// four lines, a rented empty small factory, two long loans, a receivable, a raw-material order,
// stocks, P1 and 本地 developed, year-0 statements that agree with these holdings); "创业" starts
// with cash and share capital only. The writers run inside the reset's transaction.
#include <QString>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"

namespace instructor {

inline const QString kTeaching = QStringLiteral("教学");
inline const QString kStartup = QStringLiteral("创业");

// The values that depend on the teaching mode (any mode but "创业" reads as "教学").
struct ModeValues {
  int capital;  // 公司信息.股本 and 当前权益, the balance sheet's 股东资本, 规则库_重要参数.股东资本
  int cash;              // 记录现金.现金
  int p1Stock, r1Stock;  // 记录产成品.P1库存, 记录原材料.R1库存
  QString developed;     // 记录研发.本地市场 and P1
};
ModeValues OpeningValues(const QString& mode);

// Company code of company number n: "U" followed by n.
QString CompanyCode(int n);

// The rows only mode "教学" writes for one company, in their order: two long loans, the receivable,
// the raw-material order, the three year-0 statements, the big factory and its slots (slot 4 holds
// "311" under "规则3", else "211"), the small factory and its empty slots. The slot counts are
// 厂房规则.厂房容量 of the rule objects as loaded.
void WriteTeachingHoldings(common::ProgramContext& ctx, const rules::RuleBook& book, int company,
                           const QString& ruleLevel);

// The one row mode "创业" writes for one company: the year-0 balance sheet of cash and capital.
void WriteStartupBalanceSheet(common::Database& db, int company);

// The rows every company gets in both modes, table by table, each table emptied first and filled
// company by company from U1: 公司信息 (S1 kept), 公司业务标志信息, 广告费 (per year and market),
// 生产线完工情况, 记录产成品, 记录原材料, 记录分数, 记录现金, 记录研发, the four 广告_ tables (per
// market), 记录破产 (emptied), 公司员工表 (five posts), 扣分执行时间 (emptied), 记录取消比赛资格,
// 人机标志 (and every 人机规则 step pending again), 记录操作 and 记录其他收支 (emptied).
void WriteCompanyRows(common::Database& db, int companyCount, int years, const QString& mode,
                      const QStringList& marketNames);

}  // namespace instructor
