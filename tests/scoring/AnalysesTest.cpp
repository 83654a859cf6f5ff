// The analysis figures: market share, advertising return, five forces, cost structure, DuPont, and
// the chooser's lists, checks and years.
#include <QRegularExpression>

#include "scoring/AnalysisChoice.h"
#include "scoring/CostStructure.h"
#include "scoring/DuPont.h"
#include "scoring/FiveForce.h"
#include "scoring/MarketCharts.h"
#include "tests/scoring/ScoringFixture.h"

namespace {

// Each test writes statement, order and advertising rows through the fixture's helpers and reads
// the scoring functions over them; the companies are coded U1, U2 and so on.
class AnalysesTest : public testsupport::ScoringTest {
 protected:
  // The sheets of the worked five-force and DuPont example for a company: year 2 and year 1.
  void workedExample(const QString& c) {
    // 销售收入, 直接成本, 毛利, 综合费用, 折旧前利润, 折旧, 支付利息前利润, 财务, 其他, 税前, 税, 净利润
    income(c, 2, {"50", "20", "30", "10", "20", "4", "16", "2", "0", "14", "3", "11"});
    income(c, 1, {"40", "", "", "", "", "", "10"});
    // Year 2's first eight figures are its assets and come to 105 (cash 20, receivables 15, stock
    // 8 + 6 + 3 = 17, fixed 40 + 13 + 0 = 53). The next five are debts of 63, and the last three
    // equity of 42. Year 1's assets come to 95.
    balance(c, 2, {"20", "15", "8", "6", "3", "40", "13", "0", "40", "20", "0", "3", "0", "30", "1", "11"});
    balance(c, 1, {"10", "9", "8", "4", "3", "40", "21", "0", "40", "20", "0", "4", "0", "30", "-5", "6"});
  }
};
MERIDEX_ON_BACKENDS(AnalysesTest);

// Shares are taken over every order taken in the year: 10 + 30 + 160 = 200. So U2's 10 is 5% and
// U5's 30 is 15%, even when only 本地 is charted. The untaken 999 counts nowhere.
TEST_P(AnalysesTest, MarketShareOfOneMarketIsAShareOfTheWholeYear) {
  order("U2", 3, "本地", 10);
  order("U5", 3, "本地", 30);
  order("U1", 3, "区域", 160);
  order("", 3, "本地", 999);  // not taken
  auto chart = scoring::MarketShare(ctx, 3, "本地");
  EXPECT_EQ(chart.columnLabels, (QStringList{"U2  5.00%", "U5  15.00%"}));
  EXPECT_DOUBLE_EQ(chart.value(0, 1), 0.15);
  chart = scoring::MarketShare(ctx, 3, "全部");
  EXPECT_EQ(chart.columnLabels, (QStringList{"U1  80.00%", "U2  5.00%", "U5  15.00%"}));
  // Year 2 has no taken orders, so the chart has no slices.
  EXPECT_TRUE(scoring::MarketShare(ctx, 2, "全部").columnLabels.isEmpty());

  // Slices follow the codes as text.
  setCompanies(12, 6);
  order("U10", 4, "本地", 1);
  order("U2", 4, "本地", 1);
  order("U1", 4, "本地", 1);
  // The percentages are stripped so that only the order of the codes is compared.
  EXPECT_EQ(scoring::MarketShare(ctx, 4, "全部").columnLabels.join(' ').remove(QRegularExpression("  [0-9.]+%")),
            "U1 U10 U2");
}

TEST_P(AnalysesTest, AdvertisingReturnPerCompany) {
  advertising("U1", 2, "本地", {4, 2, 0, 0, 100, 1, 3});  // P5's 100 is no part of it
  order("U1", 2, "本地", 45);
  order("U2", 2, "本地", 20);  // orders without advertising
  advertising("U3", 2, "区域", {5, 0, 0, 0, 0, 0, 0});
  const auto chart = scoring::AdvertisingReturn(ctx, 2);
  ASSERT_EQ(chart.columnLabels.size(), 6);
  EXPECT_EQ(chart.columnLabels[0], "U1");
  // The return is orders over advertising without P5: 45 / (4 + 2 + 1 + 3) = 4.5.
  EXPECT_DOUBLE_EQ(chart.value(0, 0), 4.5);
  EXPECT_EQ(common::FormatPattern(chart.value(0, 0), chart.labelPattern), "4.5");
  // U2 has orders but no advertising, and U3 has advertising but no orders; both show 0 rather
  // than a quotient. So does U6, which has neither.
  EXPECT_EQ(chart.value(0, 1), 0);
  EXPECT_EQ(chart.value(0, 2), 0);
  EXPECT_EQ(chart.value(0, 5), 0);
}

TEST_P(AnalysesTest, FiveForceOfTheWorkedExample) {
  workedExample("U1");
  // The first figure is 毛利 over 销售收入, 30 / 50 = 60.0%. The fifth is the growth on year 1's sales,
  // (50 − 40) / 40 = 25.0%.
  EXPECT_EQ(scoring::FiveForceOfCompany(db(), "U1", 2),
            (QStringList{"60.0%", "40.0%", "15.2%", "26.2%", "25.0%", "60.0%", "35.5%", "226.1%", "152.2%", "64.6%",
                         "60.0%", "91.7%", "400.0%", "19.3%", "50.0%"}));
}

TEST_P(AnalysesTest, FiveForceBlanksAndTheMean) {
  income("U1", 1, {"34", "12", "22", "10"});                       // 毛利率 64.7%, 利润率 35.3%
  income("U2", 1, {"10", "2", "8", "9"});                          // 利润率 −10.0%: empty, and out of the mean
  balance("U1", 1, {"60", "", "", "", "", "", "", "", "", "40"});  // 流动比率 60 / 40
  income("U3", 0, {"50"});  // year 1 missing: 销售收入成长率 −100%, emptied
  income("U4", 1, {"10", "", "3", "", "", "", "", "", "", "", "", "3"});  // 毛利率 100%, 利润率 30%
  balance("U4", 1, {"0", "15"});
  balance("U4", 0, {"0", "9"});  // 应收账款周转率 3 / 12
  income("U5", 1, {"10"});
  income("U5", 1, {"20"});  // two rows count as none
  const auto t = scoring::FiveForceTable(ctx, 1);
  // Row 0 names the companies and rows 1 to 15 hold the figures. Column 2 is the mean, and column
  // n + 2 is company Un.
  ASSERT_EQ(t.rows(), 16);
  ASSERT_EQ(t.cols(), 9);
  EXPECT_EQ(t.text(0, 3), "U1");
  EXPECT_EQ(t.text(9, 0), "安定力");
  EXPECT_EQ(t.text(1, 3), "64.7%");
  EXPECT_EQ(t.text(2, 3), "35.3%");
  EXPECT_EQ(t.text(2, 4), "");
  EXPECT_EQ(t.text(2, 2), "32.7%");  // (35.3 + 30.0) / 2: U2's negative cell does not count
  EXPECT_EQ(t.text(1, 2), "81.6%");  // (64.7 + 80.0 + 100.0) / 3
  // U1's 流动比率 sits on row 8: 60 / 40 = 150.0%.
  EXPECT_EQ(t.text(8, 3), "150.0%");
  EXPECT_EQ(t.text(12, 6), "25.0%");
  // U3 has no year-1 row and U5 has two, so their columns stay blank on every row.
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(t.text(r, 5), "") << r;
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(t.text(r, 7), "") << r;
  EXPECT_EQ(t.text(5, 2), "");  // no company has a 销售收入成长率
}

TEST_P(AnalysesTest, CostSharesAndTheirChange) {
  income("U1", 1, {"40", "16", "", "", "", "4", "", "-2"});
  expense("U1", 1, {"4", "2", "1", "2", "0", "", "", "", "1"});
  income("U2", 1, {"0", "16"});
  const auto s = scoring::CostShares(db(), "U1", 1);
  const double expected[6] = {0.4, 0.05, 0.1, 0.1, 0.1, -0.05};
  // Each share divides by the year's 销售收入 of 40. Thus 16 / 40 = 0.4 and 折旧 4 / 40 = 0.1, and the
  // −2 of the income statement gives −0.05.
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(s[k], expected[k]) << k;

  const auto all = scoring::CostStructure(ctx, 1);
  EXPECT_EQ(all.rowLabels.size(), 6);
  EXPECT_EQ(all.columnLabels[2], "经营费");
  EXPECT_EQ(all.values[1], QVector<double>(6, 0.0));  // 销售收入 0
  EXPECT_EQ(all.values[5], QVector<double>(6, 0.0));  // no statements

  const auto change = scoring::CostStructureChange(ctx, "U1");
  EXPECT_EQ(change.rowLabels, (QStringList{"第1年", "第2年", "第3年", "第4年", "第5年", "第6年"}));
  EXPECT_EQ(change.columnLabels[2], "经营费用");
  EXPECT_DOUBLE_EQ(change.value(0, 3), all.value(0, 4));  // 折旧 as in the year's structure
  EXPECT_DOUBLE_EQ(change.value(0, 4), -0.05);
  // Year 2 has no statements for U1, so its row is zeros.
  EXPECT_EQ(change.value(1, 0), 0);
}

TEST_P(AnalysesTest, DuPontOfTheWorkedExample) {
  workedExample("U1");
  auto f = scoring::DuPontFigures(db(), "U1", 2);
  const std::pair<const char*, const char*> expected[] = {
      {"L净利", "14"},
      {"L销售净利率", "28.0%"},
      {"L平均资产", "100.000"},
      {"L总资产周转率", "50.0%"},
      {"L总资产收益率", "14.0%"},
      {"L权益乘数", "2.500"},
      {"L净资产收益率", "35.0%"},
      {"L流动资产", "52"},
      {"L固定资产", "53"},
      {"L存货", "17"},
      {"L现金", "20"},
      {"L应收账款", "15"},
      {"L销售收入2", "50"},
      {"L利息", "2"},
  };
  for (const auto& [label, text] : expected) EXPECT_EQ(f[label], QString::fromUtf8(text)) << label;

  // No sales: no margin, returns 0.0%. No assets in both years: no turnover, and what follows it.
  db().execute(QStringLiteral("update T利润表 set 销售收入 = '0' where 经营年度 = '2'"));
  f = scoring::DuPontFigures(db(), "U1", 2);
  EXPECT_EQ(f["L销售净利率"], scoring::kNotComputed);
  EXPECT_EQ(f["L总资产收益率"], "0.0%");
  EXPECT_EQ(f["L净资产收益率"], "0.0%");
  f = scoring::DuPontFigures(db(), "U2", 1);
  EXPECT_EQ(f["L总资产周转率"], scoring::kNotComputed);
  EXPECT_EQ(f["L总资产收益率"], scoring::kNotComputed);
  // U2 has no rows at all, so there are no debts and the multiplier is 1.000.
  EXPECT_EQ(f["L权益乘数"], "1.000");
  EXPECT_EQ(f["L现金"], "");
  EXPECT_EQ(f["L存货"], "0");
  // Debts equal to the assets: no equity multiplier.
  balance("U3", 1, {"10", "", "", "", "", "", "", "", "10"});
  f = scoring::DuPontFigures(db(), "U3", 1);
  // With 10 of debts against 10 of assets the equity is 0, so neither the multiplier nor the
  // return on equity is computed.
  EXPECT_EQ(f["L权益乘数"], scoring::kNotComputed);
  EXPECT_EQ(f["L净资产收益率"], scoring::kNotComputed);
}

TEST_P(AnalysesTest, ChooserListsChecksAndYears) {
  EXPECT_EQ(scoring::SecondList(scoring::kMarketShare, 6).first(), "全部");
  EXPECT_EQ(scoring::SecondList(scoring::kDuPont, 12).size(), 12);
  EXPECT_TRUE(scoring::SecondList(scoring::kFiveForce, 6).isEmpty());
  // Without statements the check returns the message that blocks the analysis. An empty company
  // code leaves the message starting at 公司.
  EXPECT_EQ(scoring::CheckAnalysis(ctx, scoring::kFiveForce, ""), "公司的报表数据没有提交，再查看五力分析的结果");
  EXPECT_EQ(scoring::CheckAnalysis(ctx, scoring::kDuPont, "U3"), "U3公司的报表数据没有提交，再查看杜邦分析的结果");
  EXPECT_EQ(scoring::CheckAnalysis(ctx, scoring::kMarketShare, "全部"), "");
  income("U3", 0, {});
  for (int y : {1, 2, 3, 10}) income("U1", y, {});
  EXPECT_EQ(scoring::CheckAnalysis(ctx, scoring::kDuPont, "U3"), "");
  EXPECT_EQ(scoring::CheckAnalysis(ctx, scoring::kFiveForce, ""), "");
  // The years gather over every company and come in numeric order (10 last), unlike the slices,
  // which follow the codes as text.
  EXPECT_EQ(scoring::AnalysisYears(ctx, scoring::kFiveForce, ""), (QVector<int>{0, 1, 2, 3, 10}));
  EXPECT_EQ(scoring::AnalysisYears(ctx, scoring::kCostStructureChange, "U3"), (QVector<int>{0}));
  EXPECT_EQ(scoring::YearOfItem("第10年"), 10);
  EXPECT_EQ(scoring::AnalysisTitle(scoring::kAdvertisingReturn, "", 3), "第3年--广告投入产出分析");
  EXPECT_EQ(scoring::AnalysisTitle(scoring::kMarketShare, "本地", 3), "第3年--本地市场占有率情况分析");
  EXPECT_EQ(scoring::AnalysisTitle(scoring::kCostStructureChange, "U2", 3), "U2公司--成本结构变化分析");
}

}  // namespace
