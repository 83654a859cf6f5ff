// The company order view: the four modes with a defaulted order, the cells of a row, the window with
// its totals, details and help text.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "orders/CompanyOrders.h"
#include "orders/ui/OrderSee.h"
#include "platform/ui/Grid.h"
#include "tests/orders/OrdersFixture.h"

using namespace orders;

namespace {

class CompanyOrdersTest : public testsupport::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    if (IsSkipped()) return;
    order("2LP10106", "P1", 2, 5.0, 10, "1", "", "本地", "2", "U3");                       // held, not delivered
    order("2RP10106", "P1", 3, 5.5, 17, "2", "", "区域", "2", "U3", "6");                  // delivered, receivable open
    order("2LP20106", "P2", 1, 7.2, 7, "0", "1-2", "本地", "2", "U3", "5", "1", "1", "");  // delivered for cash
    order("2DP10106", "P1", 4, 4.9, 20, "3", "4", "国内", "2");                            // given back by a default
    defaulted("U3", "国内", "2", "2DP10106");
    order("1LP10106", "P1", 2, 5.0, 10, "1", "", "本地", "1", "U3");  // another year
    order("2LP10206", "P1", 2, 5.0, 10, "1", "", "本地", "2", "U4");  // another company
    ctx.CurrentCompany = "U3";
    ctx.CurrentTime = "8";  // year 2
  }
  QStringList numbers(OrderViewMode mode) {
    QStringList found;
    for (const CompanyOrderRow& r : LoadCompanyOrders(db(), "U3", "2", mode)) found << r.number;
    return found;
  }
};
MERIDEX_ON_BACKENDS(CompanyOrdersTest);

TEST_P(CompanyOrdersTest, FourModes) {
  EXPECT_EQ(numbers(OrderViewMode::NotDelivered), QStringList{"2LP10106"});
  EXPECT_EQ(numbers(OrderViewMode::Delivered), (QStringList{"2RP10106", "2LP20106"}));
  EXPECT_EQ(numbers(OrderViewMode::Defaulted), QStringList{"2DP10106"});
  // By product, then market rank.
  EXPECT_EQ(numbers(OrderViewMode::All), (QStringList{"2LP10106", "2RP10106", "2DP10106", "2LP20106"}));
  EXPECT_TRUE(LoadCompanyOrders(db(), "U5", "2", OrderViewMode::All).isEmpty());

  const QVector<CompanyOrderRow> delivered = LoadCompanyOrders(db(), "U3", "2", OrderViewMode::Delivered);
  EXPECT_EQ(CompanyOrderCells(1, delivered[0]),
            (QStringList{"1", "2RP10106", "区域", "P1", "3", "5.5", "17", "2", "1-4Q", "第2年4季度", "×", "", ""}));
  EXPECT_EQ(CompanyOrderCells(2, delivered[1]),
            (QStringList{"2", "2LP20106", "本地", "P2", "1", "7.2", "7", "0", "1-2Q", "第2年1季度", "√", "1", ""}));
  EXPECT_TRUE(delivered[0].unpaid);
  EXPECT_FALSE(delivered[1].unpaid);
  const CompanyOrderRow open = LoadCompanyOrders(db(), "U3", "2", OrderViewMode::NotDelivered)[0];
  EXPECT_EQ(open.due, "");
  EXPECT_EQ(open.price, "5.0");
  EXPECT_EQ(LoadCompanyOrders(db(), "U3", "2", OrderViewMode::Defaulted)[0].window, "4Q");
}

TEST_P(CompanyOrdersTest, Window) {
  rules::RuleBook book;
  book.KeyParameters.T1违约扣款率 = rules::MaybeValue(20.0);
  OrderSee window(ctx, book);
  window.flag = "ALL";
  window.Form_Load();
  EXPECT_EQ(window.XPTabstrip1->tabText(0), "全部订单");
  platform::Grid& grid = *window.Grid3;
  ASSERT_EQ(grid.Rows(), 6);
  EXPECT_EQ(grid.TextMatrix(0, 10), "应收账款已兑现");
  EXPECT_EQ(grid.ColWidthTwips(10), 1500);
  EXPECT_EQ(grid.TextMatrix(5, 0), "合计");
  EXPECT_EQ(grid.TextMatrix(5, 4), "10");  // 2 + 3 + 4 + 1
  EXPECT_EQ(grid.TextMatrix(5, 6), "54");
  EXPECT_EQ(grid.CellForeColor(1, 6), QColor(255, 0, 0));
  EXPECT_EQ(grid.CellForeColor(4, 6), platform::Grid::DefaultForeColor());
  EXPECT_EQ(window.Label6[4]->text(), QStringLiteral("B 交货时扣除该张订单总额的20%（取整）作为违约金"));

  window.Grid3_Click(4);
  QStringList details;
  for (QLineEdit* field : window.Text1) details << field->text();
  EXPECT_EQ(details, (QStringList{"2LP20106", "P2", "1", "7", "0", "1-2Q", "第2年1季度", "ISO9000", ""}));
  EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath("OrderSee.png")));

  // A mode without orders: the header and the total row with blank sums.
  window.Command3_Click();
  window.Command2_Click();
  EXPECT_EQ(window.XPTabstrip1->tabText(0), "已交付订单");
  EXPECT_EQ(grid.Rows(), 4);
  ctx.CurrentTime = "4";  // year 1: nothing delivered
  window.Command2_Click();
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.TextMatrix(1, 0), "合计");
  EXPECT_EQ(grid.TextMatrix(1, 4), "");

  // Without the flag the window opens on the orders not delivered; another window's grid gets no
  // total row.
  OrderSee team(ctx, book);
  team.Form_Load();
  EXPECT_EQ(team.XPTabstrip1->tabText(0), "未交付订单");
  EXPECT_EQ(team.Grid3->TextMatrix(1, 1), "1LP10106");
  FillCompanyOrderGrid(ctx, team.Grid3, OrderViewMode::All, false);
  EXPECT_EQ(team.Grid3->TextMatrix(team.Grid3->Rows() - 1, 0), "");
}

}  // namespace
