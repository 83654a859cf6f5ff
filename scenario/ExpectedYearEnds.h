#pragma once
// Year-end figures of the two-year class of the scenario player (six companies, teaching venue,
// rule level 规则1), worked out by hand from the rule book (data/RULEBOOK.md), the order of the
// settlements along the business chain and the plan of CompanyPlayer, not from the code, so that
// an amount booked wrongly but consistently everywhere (in cash, journal and statements alike)
// is still seen. Amounts in W.
//
// ---- Opening position (every company)
// Cash 20; a receivable of 15 due at time 3; stock 3 P1 and 3 R1, 2 R1 on order arriving at time
// 1; the bought 大厂房 (factory 1) with 手工 lines in slots 1-3 (one P1 in period 1, 2 and 3 of
// its 3-quarter batch, net value 3 each) and a 半自动 line in slot 4 (P1 in period 1 of 2, net 4);
// the rented 小厂房 (factory 2), empty; long loans 20 + 20; tax due 1; equity 50 + 11 + 3 = 64.
// P1 direct cost 2 (1 R1 + processing fee 1), P2 3 (1 R1 + 1 R2 + fee 1); a batch makes one unit.
//
// ---- What every company does in a year, by step
// 广告业务: pays the advertising it places; leaving: last year's 应交税金 (1 in year 1, 0 in year 2
//   as year 1 makes a loss), 10 % interest on every open long loan (year 1: 2 + 2; year 2: 2 + 2 + 2),
//   and in year 1 the long loans' due times move four quarters earlier (to 13 and 17).
// 长期贷款: a long loan of 20 (year 1 due at 17, year 2 due at 17); leaving: the short loans due now
//   (year 2: the 20 of year 1 with 5 % interest, 21).
// Each quarter: 短期贷款 (a short loan of 20 in quarter 1 of year 1, 10 in quarter 1 of year 2;
//   leaving: the raw materials due arrive and are paid in cash, payables mode 不使用); 原料订单
//   (2 R1, plus 1 R2 in quarter 4 of year 1 and quarter 1 of year 2: they arrive next quarter);
//   生产管理 (lines: a finished batch puts one unit in stock, the next batch takes its recipe and
//   pays the fee 1; leaving: receivables due now are collected); 订单交货 (deliveries; leaving:
//   penalty of 25 % of an order whose window closed undelivered); 出售厂房 (leaving: the year's rent
//   of each rented factory, once a year, 3 for a 小厂房); 产品研发 (development; leaving: management
//   fee 1; in quarters 1-3 the time moves on and the loans due next quarter are repaid).
// Year end: 市场开拓 (year 1: 区域 + 国内 = 2; year 2: 国内 = 1); 相关认证 (ISO9000 1 each year; odd
//   companies also ISO14000 1 in year 2; leaving: maintenance 1 per line, then depreciation of the
//   lines finished in an earlier year while above their residual value: 手工 1, 半自动 2).
// Product development: P2 1 a quarter in year 1 (4 quarters: developed at the end of year 1);
//   even companies P3 2 a quarter in year 2 (8).
// Orders (one of each lot per company, delivered from stock at the first 订单交货 whose window
//   allows it, in order number order):
//   year 1: A 2 P1 = 10 cash, window 1-2; B 3 P1 = 16 on 2 quarters' credit, window 1-3;
//   year 2: A 2 P1 = 11 on 1 quarter's credit, window 1-2; B 1 P2 = 8 cash, window 4;
//           C (区域) 2 P1 = 12 on 2 quarters' credit, window 1-3.
//   Sales: year 1 26 (U2 16), direct cost 5 P1 = 10 (U2 3 P1 = 6); year 2 31, direct cost 4 P1 + 1 P2 = 11.
//
// ---- The lines (slot order of the 生产管理 steps: factory 1 slots 1-5, then factory 2 slot 1)
// Year 1: L5 (new 半自动 in slot 5) pays 4 in quarters 1 and 2, is finished in quarter 3 and starts
// P1 at once. Batches finish (one P1 each) and restart:
//   Q1 L3; Q2 L2, L4; Q3 L1 (L5 starts); Q4 L3, L4: 6 P1 made, 7 batches started (7 R1, fee 7).
//   Even companies also build a 手工 line in factory 2 slot 1 in Q2 (5, finished at once, P1 batch
//   started, still in period 3 at the year end): 8 batches.
// Raw materials year 1: 3 + 2 arriving each quarter (8, paid 8) - 7 used = R1 4 (even: 3).
// P1 year 1: 3 + 6 made - 5 delivered = 4 (U2 delivers 3: 6).
// Work in progress at the end of year 1: one P1 on each of the 5 lines = 10 (even: 6 lines, 12).
// Machines: opening 13 - depreciation 5 (3 手工 × 1 + 半自动 2) + L5 8 = 16 (even: + 5 = 21).
// Year 2: P2 is developed; the first 手工 line to end a batch while no line makes P2 starts one
// (1 R1 + 1 R2): L2 in Q1 (P2 out in Q4, then P1 again). Batches finish and restart:
//   Q1 L2 (→P2), L5; Q2 L1, L4; Q3 L3, L5; Q4 L2 (P2 out), L4: 7 P1 + 1 P2 made, 8 batches.
//   Even companies: the factory 2 line too: Q1 (P1 out, P1 started), Q4 (P1 out, P2 started since
//   L2 is back on P1): 9 P1 made, 10 batches, one P2 in process at the end (3).
// Raw materials year 2: R1 stock + 8 arriving - batches; R2 0 + 2 arriving - 1 (even: - 2).
// P1 year 2: 4 + 7 - 4 delivered = 7 (even: 4 + 9 - 4 = 9; U2 6 + 9 - 4 = 11); the P2 is delivered.
// Depreciation year 2: the three opening 手工 lines (2 → 1) 3, L5 (8 → 6) 2, the opening 半自动 is
// at its residual value 2; even companies also their 手工 line of year 1 (5 → 4): 5 (even 6).
//
// ---- The companies differ by their number n
// odd n: year-2 advertising 本地 P1 2 + 本地 P2 1 + 区域 P1 1 = 4, ISO14000 in year 2 (even: 3, none).
// even n: the 手工 line in factory 2 and P3 research in year 2 (above).
// n % 3 == 0 (U3, U6): a high-interest loan of 10 in quarter 2 of year 1, repaid in quarter 2 of
//   year 2 with 20 % interest (12): short loans 30 at the end of year 1, financial expense + 2.
// n % 3 == 2 (U2, U5): rents a second 小厂房 in quarter 2 of year 1: rent 3 more each year.
// U2 leaves its order A of year 1 undelivered: penalty 3 (25 % of 10, half up) when its window closes.
// U3 sells the opening 半自动 line (slot 4) when its batch ends in Q4 of year 2: net value 2 = its
//   residual value, so 2 in cash and a loss of 0; no batch started (1 R1 and fee 1 kept), 4 lines
//   pay maintenance.
//
// Financial expense: year 1 the long-loan interest 4; year 2 long-loan interest 6 + short-loan
// interest 1 = 7 (+ 2 high-interest for U3 and U6). Every year is a loss, so the income tax is 0
// and 应交税金 0; equity = 股东资本 50 + 利润留存 (year 1: 11 + 3 = 14; year 2: 14 + year-1 net) +
// the year's net profit.
//
// Each of these faults, planted in the engine alone, changes figures below: lines never
// depreciated (折旧, 机器与设备, profit and equity of every company), no default penalty (U2's
// 其他收入或支出 and cash), rents never paid (租金, cash and profit of every company), short-loan
// interest doubled (year-2 财务收入或支出 and cash).
#include <array>

namespace scenario {

struct ExpectedYearEnd {
  const char* company;
  int year;
  // T综合费用明细表: 管理费, 广告费, 维修费, 租金, 转产费, 市场准入开拓, ISO资格认证, 产品研发, 其他, 合计.
  std::array<int, 10> expenses;
  // T利润表: 销售收入, 直接成本, 毛利, 综合费用, 折旧前利润, 折旧, 支付利息前利润, 财务收入或支出,
  // 其他收入或支出, 税前利润, 所得税, 净利润.
  std::array<int, 12> income;
  // T资产负债表: 现金, 应收款, 在制品, 成品, 原料, 土地和建筑, 机器与设备, 在建工程, 长期借款, 短期借款,
  // 应付账款, 应交税金, 一年到期长债, 股东资本, 利润留存, 年度净利.
  std::array<int, 16> balance;
  int equity;  // 所有者权益合计: 公司信息.当前权益 once the statements are submitted
};

// clang-format off
inline constexpr std::array<ExpectedYearEnd, 12> kExpectedYearEnds{{
    // ---- Year 1
    // U1: cash 20 - 3 ad - 1 tax - 4 interest + 20 + 20 loans - 8 R1 - 7 fees - 8 L5 + 10 + 15 + 16
    //     collected - 4 P2 - 4 management - 3 rent - 2 markets - 1 ISO - 5 maintenance = 51.
    //     Expenses 4 + 3 + 5 + 3 + 2 + 1 + 4 = 22; 26 - 10 - 22 - 5 - 4 = -15. Assets 51 + 10 + 8 + 4 +
    //     40 + 16 = 129 = 60 + 20 + 49.
    {"U1", 1, {4, 3, 5, 3, 0, 2, 1, 4, 0, 22}, {26, 10, 16, 22, -6, 5, -11, 4, 0, -15, 0, -15},
     {51, 0, 10, 8, 4, 40, 16, 0, 60, 20, 0, 0, 0, 50, 14, -15}, 49},
    // U2: U4 - 10 (order A not delivered) - 3 penalty - 3 second rent = 28; P1 6 in stock; sales 16,
    //     direct cost 6; expenses 4 + 3 + 6 + 6 + 2 + 1 + 4 = 26; 10 - 26 - 5 - 4 - 3 = -28.
    {"U2", 1, {4, 3, 6, 6, 0, 2, 1, 4, 0, 26}, {16, 6, 10, 26, -16, 5, -21, 4, -3, -28, 0, -28},
     {28, 0, 12, 12, 3, 40, 21, 0, 60, 20, 0, 0, 0, 50, 14, -28}, 36},
    // U3: U1 + 10 high-interest loan, still open (short loans 30).
    {"U3", 1, {4, 3, 5, 3, 0, 2, 1, 4, 0, 22}, {26, 10, 16, 22, -6, 5, -11, 4, 0, -15, 0, -15},
     {61, 0, 10, 8, 4, 40, 16, 0, 60, 30, 0, 0, 0, 50, 14, -15}, 49},
    // U4: U1 - 5 factory 2 line - 1 its batch - 1 its maintenance = 44; R1 3; 6 lines in process;
    //     machines 21; expenses 23; -16.
    {"U4", 1, {4, 3, 6, 3, 0, 2, 1, 4, 0, 23}, {26, 10, 16, 23, -7, 5, -12, 4, 0, -16, 0, -16},
     {44, 0, 12, 8, 3, 40, 21, 0, 60, 20, 0, 0, 0, 50, 14, -16}, 48},
    // U5: U1 - 3 second rent = 48; expenses 25; -18.
    {"U5", 1, {4, 3, 5, 6, 0, 2, 1, 4, 0, 25}, {26, 10, 16, 25, -9, 5, -14, 4, 0, -18, 0, -18},
     {48, 0, 10, 8, 4, 40, 16, 0, 60, 20, 0, 0, 0, 50, 14, -18}, 46},
    // U6: U4 + 10 high-interest loan (short loans 30).
    {"U6", 1, {4, 3, 6, 3, 0, 2, 1, 4, 0, 23}, {26, 10, 16, 23, -7, 5, -12, 4, 0, -16, 0, -16},
     {54, 0, 12, 8, 3, 40, 21, 0, 60, 30, 0, 0, 0, 50, 14, -16}, 48},
    // ---- Year 2 (利润留存 = 14 + the year-1 net profit)
    // U1: cash 51 - 4 ad - 6 interest + 20 long - 21 short repaid + 10 short - 10 materials (8 R1,
    //     2 R2) - 8 fees + 11 + 12 + 8 collected - 3 rent - 4 management - 1 market - 2 ISO
    //     - 5 maintenance = 48. R1 4 + 8 - 8 = 4, R2 1: 5. Five lines with P1 in process: 10.
    //     Machines 16 - 5 = 11. Expenses 4 + 4 + 5 + 3 + 1 + 2 = 19; 31 - 11 - 19 - 5 - 7 = -11.
    //     Assets 48 + 10 + 14 + 5 + 40 + 11 = 128 = 80 + 10 + 38.
    {"U1", 2, {4, 4, 5, 3, 0, 1, 2, 0, 0, 19}, {31, 11, 20, 19, 1, 5, -4, 7, 0, -11, 0, -11},
     {48, 0, 10, 14, 5, 40, 11, 0, 80, 10, 0, 0, 0, 50, -1, -11}, 38},
    // U2: U4 - 16 (year-1 cash) - 3 second rent = 13; P1 11 in stock; expenses 29; 20 - 29 - 6 - 7 = -22.
    {"U2", 2, {4, 3, 6, 6, 0, 1, 1, 8, 0, 29}, {31, 11, 20, 29, -9, 6, -15, 7, 0, -22, 0, -22},
     {13, 0, 13, 22, 1, 40, 15, 0, 80, 10, 0, 0, 0, 50, -14, -22}, 14},
    // U3: U1 + 10 (year 1) - 12 high-interest loan + 1 batch not started + 2 line sold + 1 maintenance
    //     = 50; 4 lines in process (8); R1 5 + R2 1; machines 11 - 2 = 9; expenses 18;
    //     20 - 18 - 5 - 9 = -12.
    {"U3", 2, {4, 4, 4, 3, 0, 1, 2, 0, 0, 18}, {31, 11, 20, 18, 2, 5, -3, 9, 0, -12, 0, -12},
     {50, 0, 8, 14, 6, 40, 9, 0, 80, 10, 0, 0, 0, 50, -1, -12}, 37},
    // U4: cash 44 - 3 ad - 6 + 20 - 21 + 10 - 10 materials - 10 fees + 31 - 3 rent - 8 P3
    //     - 4 management - 1 market - 1 ISO - 6 maintenance = 32. Process 5 P1 + 1 P2 = 13;
    //     R1 3 + 8 - 10 = 1, R2 0; machines 21 - 6 = 15; expenses 26; 20 - 26 - 6 - 7 = -19.
    {"U4", 2, {4, 3, 6, 3, 0, 1, 1, 8, 0, 26}, {31, 11, 20, 26, -6, 6, -12, 7, 0, -19, 0, -19},
     {32, 0, 13, 18, 1, 40, 15, 0, 80, 10, 0, 0, 0, 50, -2, -19}, 29},
    // U5: U1 - 3 (year 1) - 3 second rent = 42; expenses 22; -14.
    {"U5", 2, {4, 4, 5, 6, 0, 1, 2, 0, 0, 22}, {31, 11, 20, 22, -2, 5, -7, 7, 0, -14, 0, -14},
     {42, 0, 10, 14, 5, 40, 11, 0, 80, 10, 0, 0, 0, 50, -4, -14}, 32},
    // U6: U4 + 10 (year 1) - 12 high-interest loan = 30; financial expense 9; -21.
    {"U6", 2, {4, 3, 6, 3, 0, 1, 1, 8, 0, 26}, {31, 11, 20, 26, -6, 6, -12, 9, 0, -21, 0, -21},
     {30, 0, 13, 18, 1, 40, 15, 0, 80, 10, 0, 0, 0, 50, -2, -21}, 27},
}};
// clang-format on

}  // namespace scenario
