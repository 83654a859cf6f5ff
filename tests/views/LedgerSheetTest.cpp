// The manual cash-ledger sheet of a company's year, from a small journal.
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Grid.h"
#include "tests/views/ViewsFixture.h"
#include "views/LedgerSheet.h"
#include "views/ui/ViewAccounts.h"

using namespace views;

namespace {

class LedgerSheetTest : public viewstest::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    if (IsSkipped()) return;
    ctx.db().execute("delete from 日志");
    ctx.db().execute("delete from T资产负债表");
    // U1, year 1, opening cash 20 (the worked example).
    store("T资产负债表", "U1", 0, {"20", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
    journal("U1", 1, 1, "支付广告费", "付", 5);
    journal("U1", 1, 1, "支付应付税", "付", 1);
    journal("U1", 1, 1, "支付长贷利息", "付", 4);
    journal("U1", 1, 1, "长期贷款收现", "收", 20);
    journal("U1", 1, 1, "短期贷款收现", "收", 20);
    journal("U1", 1, 1, "购买原材料", "付", 3);
    journal("U1", 1, 1, "产成品入库", "", 0, 2);
    journal("U1", 1, 1, "直接人工", "付", 2);
    journal("U1", 1, 1, "应收账款收现", "收", 15);
    journal("U1", 1, 1, "支付管理费及其他", "付", 1);
    journal("U1", 1, 2, "支付管理费及其他", "付", 1);
    journal("U1", 1, 2, "支付维护费", "付", 2);
    journal("U1", 1, 4, "支付管理费及其他", "付", 1);
    journal("U1", 1, 4, "市场研发投资", "付", 1);
    journal("U1", 1, 4, "计提折旧", "", 0);
  }
};
MERIDEX_ON_BACKENDS(LedgerSheetTest);

TEST_P(LedgerSheetTest, WorkedExampleOfTheYear) {
  const LedgerSheet sheet = BuildLedgerSheet(ctx.db(), "U1", 1);
  const struct {
    int row;
    QStringList quarters;
  } expected[] = {
      {1, {"√", "", "", ""}},         {2, {"-5", "", "", ""}},       {3, {"√", "", "", ""}},
      {7, {"20", "", "", ""}},        {8, {"30", "59", "58", "58"}}, {10, {"20", "", "", ""}},
      {15, {"√", "", "", ""}},        {19, {"15", "", "", ""}},      {24, {"", "", "", "-1"}},
      {29, {"", "", "", "-2"}},       {30, {"35", "0", "0", "0"}},   {31, {"-6", "-1", "0", "-4"}},
      {32, {"59", "58", "58", "54"}}, {33, {"", "", "", "√"}},       {34, {"", "", "", "54"}},
      {13, {"", "", "", ""}},
  };
  for (const auto& e : expected)
    for (int q = 1; q <= 4; ++q) EXPECT_EQ(sheet.at(e.row, q).text, e.quarters[q - 1]) << "row " << e.row << " q" << q;
  EXPECT_EQ(sheet.at(19, 1).colour, LedgerCell::Colour::Income);
  EXPECT_EQ(sheet.at(18, 1).colour, LedgerCell::Colour::Expense);
  EXPECT_TRUE(sheet.at(15, 1).hasEntries);
  EXPECT_FALSE(sheet.at(16, 1).hasEntries);

  // A later year without a stored sheet of the year before starts from 0.
  journal("U1", 2, 1, "支付广告费", "付", 4);
  journal("U1", 2, 3, "变卖生产线", "收", 6);
  journal("U1", 2, 3, "生产线建设", "付", 5);
  journal("U1", 2, 1, "应收账款贴现", "", 0);
  const LedgerSheet next = BuildLedgerSheet(ctx.db(), "U1", 2);
  EXPECT_EQ(next.at(8, 1).text, "-4");
  EXPECT_EQ(next.at(16, 3).text, "1");  // the net of a sale and a build, red as the last entry read
  EXPECT_EQ(next.at(16, 3).colour, LedgerCell::Colour::Expense);
  EXPECT_EQ(next.at(27, 1).text, "0");  // entries without cash outside the ticked rows show 0
}

TEST_P(LedgerSheetTest, DetailOfACellAndTheJournalExport) {
  LedgerDetail d = LoadLedgerDetail(ctx.db(), "U1", 1, 19, 1);
  ASSERT_EQ(d.rows.size(), 1);
  EXPECT_EQ(d.rows[0], (QStringList{"1", "应收账款收现", "15", ""}));
  EXPECT_EQ(d.incomeTotal, "15");
  EXPECT_EQ(d.expenseTotal, "0");
  d = LoadLedgerDetail(ctx.db(), "U1", 1, 12, 1);
  EXPECT_EQ(d.rows[0], (QStringList{"1", "购买原材料", "", "3"}));
  // The maintenance cell of 4季 holds every quarter's, its detail quarter 4's only.
  EXPECT_TRUE(LoadLedgerDetail(ctx.db(), "U1", 1, 29, 4).rows.isEmpty());
  d = LoadLedgerDetail(ctx.db(), "U1", 1, 32, 1);  // a row without a group
  EXPECT_TRUE(d.rows.isEmpty());
  EXPECT_EQ(d.incomeTotal, "0");

  // Every year; entries without cash and quantity left out (计提折旧), 产成品入库 kept (quantity 2).
  journal("U1", 2, 1, "支付广告费", "付", 4);
  const QStringList lines = LedgerExportText(ctx.db(), "U1").split("\r\n");
  EXPECT_EQ(lines[0], "公司：U1");
  EXPECT_EQ(lines[1], "序号，第X年---第X季度，业务内容");
  EXPECT_EQ(lines[4], "1，第1年---第1季度，支付广告费");
  EXPECT_EQ(lines[10], "7，第1年---第1季度，产成品入库");
  EXPECT_EQ(lines[18], "15，第2年---第1季度，支付广告费");
  EXPECT_EQ(lines.size(), 20);  // 4 header lines, 15 entries, the final line break
}

TEST_P(LedgerSheetTest, WindowShowsTheSheetAndHidesTheExportForAnotherTeam) {
  ctx.CurrentCompany = "U2";
  ViewAccounts window(ctx, "U1", "3", "0");
  window.show();
  EXPECT_EQ(window.strYear, "1");
  EXPECT_EQ(window.Grid1->TextMatrix(8, 3), "59");
  EXPECT_EQ(window.Grid1->TextMatrix(15, 2), "√");
  EXPECT_EQ(window.Grid1->CellForeColor(19, 2), QColor(0, 0, 255));
  EXPECT_TRUE(window.Grid1->CellFontBold(19, 2));
  EXPECT_EQ(window.Grid1->CellBackColor(3, 4), QColor(0xE0, 0xE0, 0xE0));
  EXPECT_TRUE(window.Command2->isVisibleTo(&window));
  window.ShowLedgerDetail(19, 2);
  EXPECT_EQ(window.Grid2->TextMatrix(1, 1), "应收账款收现");
  EXPECT_EQ(window.Text1->text(), "15");
  grab(window, "ViewAccounts");
  window.ShowLedgerDetail(3, 4);  // a grey cell takes no click
  EXPECT_EQ(window.Grid2->TextMatrix(1, 1), "应收账款收现");
  EXPECT_EQ(ctx.CurrentCompany, "U2");

  ViewAccounts other(ctx, "U1", "3", "1");
  EXPECT_FALSE(other.Command2->isVisibleTo(&other));
}

}  // namespace
