// The orders-by-company grid: its figures against the per-cell queries, its layout for six
// companies, hidden columns and the click into a company's orders.
#include <QComboBox>

#include "common/Numbers.h"
#include "platform/ui/Grid.h"
#include "tests/support/RecordingDesk.h"
#include "tests/views/ViewsFixture.h"
#include "views/YearOrders.h"
#include "views/ui/ViewOrder.h"

using namespace views;

namespace {

class YearOrdersTest : public viewstest::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    if (IsSkipped()) return;
    ctx.db().execute(QStringLiteral("delete from 广告费"));
    ctx.db().execute(QStringLiteral("delete from 市场订单"));
    const QStringList markets = {"本地", "区域", "国内", "亚洲", "国际"};
    // Each company first gets a zero advertising row per market, so the update below has a row to
    // change.
    for (int k = 1; k <= 6; ++k)
      for (const QString& m : markets) advertise(QStringLiteral("U%1").arg(k), m, {0, 0, 0, 0, 0});
    // U1 in year 1 (the worked example): ads 本地 P1 3, 本地 P5 2, 区域 P2 4; orders 本地 P1 12 and 8
    // (2 each), 区域 P2 10 (1).
    setAdvertising("U1", "本地", {3, 0, 0, 0, 2});
    setAdvertising("U1", "区域", {0, 4, 0, 0, 0});
    // U1 in 本地 P1 sums to total 20 and quantity 4. In 区域 P2 it is total 10 and quantity 1.
    order("1L101", "U1", "本地", "P1", 2, 12);
    order("1L102", "U1", "本地", "P1", 2, 8);
    order("1R201", "U1", "区域", "P2", 1, 10);
    // U2: orders without advertising; one market row with P3 null, which adds nothing to the total.
    order("1D301", "U2", "国内", "P3", 3, 15.5);
    order("1I501", "U2", "亚洲", "P5", 1, 9);
    // With P3 null, P1+P2+P3+P4 is null for this row, and sum() skips nulls, so P1 = 6 adds
    // nothing. U2's total is 1+1 = 2.
    ctx.db().execute(QStringLiteral("update 广告费 set P1 = 6, P3 = null where 公司 = 'U2' and 市场 = '国际'"));
    setAdvertising("U2", "本地", {1, 1, 0, 0, 0});
    // U3: advertising without orders; other years and a free order must not count.
    setAdvertising("U3", "国际", {0, 0, 0, 5, 0});
    // A year-2 order and an order with no company. Neither may reach U1's year-1 figures.
    order("2L101", "U1", "本地", "P1", 4, 40, "2");
    order("1L103", "", "本地", "P1", 4, 40);
  }
  void advertise(const QString& company, const QString& market, const QVector<double>& p, const QString& year = "1") {
    // Columns in order: market, P1–P5, two zeros, company, year.
    ctx.db().insertRow("广告费", {market, p[0], p[1], p[2], p[3], p[4], 0, 0, company, year});
  }
  void setAdvertising(const QString& company, const QString& market, const QVector<double>& p) {
    ctx.db().execute("update 广告费 set P1 = ?, P2 = ?, P3 = ?, P4 = ?, P5 = ? where 公司 = ? and 市场 = ?",
                     {p[0], p[1], p[2], p[3], p[4], company, market});
  }
  void order(const QString& number, const QString& company, const QString& market, const QString& product,
             double quantity, double total, const QString& year = "1") {
    // The unit price is total / quantity, for example 12 / 2 = 6.
    ctx.db().insertRow("市场订单", {number, product, quantity, total / quantity, total, "4", "4", market, year, company,
                                    "", "", "", "", ""});
  }
  // The figures of one cell the way the window asked the database before: two queries per cell.
  QStringList perCell(const QString& company, const QString& market, const QString& product, const QString& year) {
    // A zero figure is shown as an empty cell, and any other figure is formatted.
    const auto figure = [](double v) { return v == 0 ? QString() : common::FormatNumber(v); };
    const auto ad = ctx.db().query("select " + product + " from 广告费 where 公司 = ? and 年度 = ? and 市场 = ?",
                                   {company, year, market});
    const auto sums = ctx.db().query(
        "select sum(总额), sum(数量) from 市场订单 where 选择公司 = ? and 年度 = ? and 市场 = ? and 产品 = ?",
        {company, year, market, product});
    return {figure(ad.isEmpty() ? 0 : common::LeadingNumber(ad[0][0])), figure(common::LeadingNumber(sums[0][0])),
            figure(common::LeadingNumber(sums[0][1]))};
  }
  QStringList perCompany(const QString& company, const QString& year) {
    const auto figure = [](const QString& v) {
      return common::LeadingNumber(v) == 0 ? QString() : common::FormatNumber(common::LeadingNumber(v));
    };
    const QString ad =
        ctx.db().scalar("select sum(P1+P2+P3+P4) from 广告费 where 公司 = ? and 年度 = ?", {company, year});
    const auto sums =
        ctx.db().query("select sum(总额), sum(数量) from 市场订单 where 选择公司 = ? and 年度 = ?", {company, year});
    return {figure(ad), figure(sums[0][0]), figure(sums[0][1])};
  }
};
MERIDEX_ON_BACKENDS(YearOrdersTest);

TEST_P(YearOrdersTest, GroupedFiguresEqualThePerCellQueries) {
  // Year 3 has no rows at all, so every figure must be empty.
  for (const QString year : {"1", "2", "3"}) {
    const auto figures = LoadYearOrders(ctx.db(), ctx.CompanyIds.mid(1, 6), year);
    ASSERT_EQ(figures.size(), 6);
    for (const CompanyYearOrders& f : figures) {
      // Columns 3–7, 9–13, 15–19, 21–25 and 27–31 are P1–P5 of the five markets. The column after
      // each group is a separator.
      for (int c = 3; c < kOrderTotalColumn; ++c) {
        if (IsOrderSeparatorColumn(c)) continue;
        const QStringList expected = perCell(f.company, OrderGridMarketRow()[c], OrderGridProductRow()[c], year);
        EXPECT_EQ((QStringList{f.advertising[c], f.amount[c], f.quantity[c]}), expected)
            << f.company.toStdString() << " column " << c << " year " << year.toStdString();
      }
      EXPECT_EQ((QStringList{f.advertising[33], f.amount[33], f.quantity[33]}), perCompany(f.company, year))
          << f.company.toStdString() << " year " << year.toStdString();
    }
  }
  // The worked example, and P5 advertising left out of the total.
  const CompanyYearOrders u1 = LoadYearOrders(ctx.db(), {"U1"}, "1")[0];
  // The columns are 本地 P1 (3), 本地 P5 (2) and 区域 P2 (4). The total is 3+4 = 7, without P5.
  EXPECT_EQ((QStringList{u1.advertising[3], u1.advertising[7], u1.advertising[10], u1.advertising[33]}),
            (QStringList{"3", "2", "4", "7"}));
  EXPECT_EQ((QStringList{u1.amount[3], u1.amount[10], u1.amount[33]}), (QStringList{"20", "10", "30"}));
  EXPECT_EQ((QStringList{u1.quantity[3], u1.quantity[10], u1.quantity[33]}), (QStringList{"4", "1", "5"}));
  const CompanyYearOrders u2 = LoadYearOrders(ctx.db(), {"U2"}, "1")[0];
  EXPECT_EQ(u2.advertising[33], "2");  // the 国际 row with a null P3 adds nothing
  // Column 17 is 国内 P3.
  EXPECT_EQ(u2.amount[17], "15.5");
}

TEST(YearOrderColumns, HiddenColumnsOfDisabledProductsAndMarkets) {
  const std::array<bool, 5> all = {true, true, true, true, true};
  EXPECT_TRUE(HiddenOrderColumns(all, all).isEmpty());
  // The first argument lists products and the second markets. A disabled product hides its column
  // in every market.
  EXPECT_EQ(HiddenOrderColumns({true, true, true, true, false}, all), (QVector<int>{7, 13, 19, 25, 31}));
  // A disabled market also hides the separator before it (26). Column 31 is hidden by both rules
  // yet is listed once.
  EXPECT_EQ(HiddenOrderColumns({false, true, true, true, true}, {true, true, true, true, false}),
            (QVector<int>{3, 9, 15, 21, 26, 27, 28, 29, 30, 31}));
  for (int c : {2, 8, 14, 20, 26, 32}) EXPECT_TRUE(IsOrderSeparatorColumn(c)) << c;
  for (int c : {0, 1, 3, 7, 33}) EXPECT_FALSE(IsOrderSeparatorColumn(c)) << c;
}

TEST_P(YearOrdersTest, WindowShowsSixCompaniesAndOpensTheClickedCompanysOrders) {
  // Entry 0 is unset, P1–P4 are enabled and P5 is disabled, so the P5 columns are hidden.
  book.ProductRules.产品启用 = {rules::MaybeValue(), 1.0, 1.0, 1.0, 1.0, 0.0};
  // The current company and time are set here and checked after the click, which must leave them
  // unchanged.
  ctx.CurrentCompany = "S1";
  ctx.CurrentTime = "";
  testsupport::RecordingDesk desk;
  ViewOrder window(ctx, book, desk);
  window.show();
  platform::Grid& g = *window.Grid1;
  EXPECT_EQ(window.Combo1->currentText(), "第1年");
  // Two header rows plus four rows per company: advertising at 4k − 2, 总额 at 4k − 1, quantity at
  // 4k and a separator line at 4k + 1. That gives 2 + 6 × 4 = 26.
  EXPECT_EQ(g.Rows(), 26);
  EXPECT_EQ(g.Cols(), 34);
  EXPECT_EQ(g.TextMatrix(0, 3), "本地");
  EXPECT_EQ(g.TextMatrix(1, 7), "P5");
  EXPECT_EQ(g.TextMatrix(2, 0), "U1");
  EXPECT_EQ(g.TextMatrix(3, 1), "总额");
  EXPECT_EQ(g.TextMatrix(2, 33), "7");
  EXPECT_EQ(g.TextMatrix(3, 33), "30");
  EXPECT_EQ(g.TextMatrix(4, 33), "5");
  EXPECT_EQ(g.TextMatrix(10, 33), "5");  // U3's advertising, no orders
  EXPECT_EQ(g.TextMatrix(11, 33), "");
  for (int c : {7, 13, 19, 25, 31}) EXPECT_TRUE(g.isColumnHidden(c)) << c;
  EXPECT_FALSE(g.isColumnHidden(6));
  // 15.5 + 9 = 24.5.
  EXPECT_EQ(g.TextMatrix(7, 33), "24.5");                   // U2's P5 orders count though P5 is hidden
  EXPECT_EQ(g.RowHeightTwips(5), 45);                       // a thin blue line
  EXPECT_EQ(g.CellBackColor(6, 3), QColor(224, 224, 224));  // U2 grey
  EXPECT_EQ(g.CellForeColor(3, 3), QColor(255, 0, 0));      // 总额 red
  grab(window, "ViewOrder");

  // An empty cell and a separator row open nothing. A click on U1's 总额 in 本地 P1 opens U1's orders
  // of year 1.
  window.Grid1_Click(2, 5);  // empty
  window.Grid1_Click(5, 3);  // separator row
  EXPECT_TRUE(desk.opened.isEmpty());
  window.Grid1_Click(3, 3);
  EXPECT_EQ(desk.opened, (QStringList{"OrderSee:U1/1"}));
  EXPECT_EQ(ctx.CurrentCompany, "S1");
  EXPECT_EQ(ctx.CurrentTime, "");
}

}  // namespace
