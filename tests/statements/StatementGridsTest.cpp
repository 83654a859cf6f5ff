/*
 * Checks the three statement grids' layouts and the functions that save them. A Layout call clears
 * the grid and sets captions, sizes and colours without making any cell editable. Each Save call
 * takes CellsOfGrid of a laid-out grid and appends one row to its table for ctx's current company
 * and year, copying the text as shown. UpdateCompanyEquity then reads the current year's stored
 * balance sheet back into 公司信息.
 */
#include <gtest/gtest.h>

#include "platform/ui/Twips.h"
#include "statements/StatementSaves.h"
#include "statements/ui/StatementGrids.h"
#include "tests/statements/StatementsFixture.h"

using namespace statements;
using platform::Grid;

namespace {

// Collects every row of one column, heading row 0 included, so each list starts with the column
// caption.
QStringList Column(const Grid& g, int col) {
  QStringList texts;
  for (int r = 0; r < g.Rows(); ++r) texts << g.TextMatrix(r, col);
  return texts;
}

TEST(StatementGridLayout, CaptionsSizesAndColours) {
  const QColor green(192, 255, 192), red(255, 0, 0), blue(0, 0, 255), grey(128, 128, 128);
  Grid g1, g2, g3;
  LayoutExpenseStatement(g1);
  EXPECT_EQ(Column(g1, 0), (QStringList{"项目名称", " 管理费", " 广告费", " 维修费", " 租金", " 转产费",
                                        " 市场准入开拓", " ISO资格认证", " 产品研发", " 其他", " 合计"}));
  EXPECT_EQ(g1.TextMatrix(0, 1), " 金额");
  EXPECT_EQ(g1.FixedCols(), 1);
  // Widths are set in twips, so the expected value goes through the same TwipsToPixels conversion.
  EXPECT_EQ(g1.columnWidth(1), platform::TwipsToPixels(3000));
  // Row 10 is the expense total: green ground, red bold text.
  EXPECT_EQ(g1.CellBackColor(10, 1), green);
  EXPECT_EQ(g1.CellForeColor(10, 1), red);
  EXPECT_TRUE(g1.CellFontBold(10, 1));
  EXPECT_EQ(g1.CellAlignment(5, 1), Qt::AlignCenter);

  LayoutIncomeStatement(g2);
  EXPECT_EQ(g2.Rows(), 13);
  EXPECT_EQ(g2.TextMatrix(8, 0), " 财务支出(+)/收入(-)");
  EXPECT_EQ((QStringList{g2.TextMatrix(0, 1), g2.TextMatrix(0, 2)}), (QStringList{"上年数", "本年数"}));
  // Rows 3, 10 and 12 are bold in both money columns; row 11 is not.
  for (int r : {3, 10, 12}) EXPECT_TRUE(g2.CellFontBold(r, 1) && g2.CellFontBold(r, 2)) << r;
  EXPECT_FALSE(g2.CellFontBold(11, 2));

  LayoutBalanceSheet(g3);
  EXPECT_EQ(Column(g3, 0), (QStringList{"资产", "流动资产：", "   现金", "   应收款", "   在制品", "   成品", "   原料",
                                        "   流动资产合计", "固定资产：", "  土地和建筑", "  机器与设备", "  在建工程",
                                        "  固定资产合计", "资产合计"}));
  EXPECT_EQ(g3.TextMatrix(5, 3), "   应交税费");
  EXPECT_EQ(g3.TextMatrix(13, 3), "负债和权益合计");
  EXPECT_EQ(g3.FixedRows(), 1);
  EXPECT_EQ(g3.FixedCols(), 0);
  EXPECT_EQ(g3.rowHeight(7), platform::TwipsToPixels(390));
  for (int c = 0; c < 6; ++c) {
    // Heading rows 1 and 8 are grey, and the totals row 13 is green across all six columns.
    EXPECT_EQ(g3.CellBackColor(1, c), grey);
    EXPECT_EQ(g3.CellBackColor(8, c), grey);
    EXPECT_EQ(g3.CellBackColor(13, c), green);
  }
  EXPECT_EQ(g3.CellForeColor(12, 4), blue);
  EXPECT_EQ(g3.CellForeColor(13, 5), red);
  EXPECT_TRUE(g3.CellFontBold(13, 2));
  EXPECT_FALSE(g3.CellEditable(2, 2));  // the layouts make nothing editable

  // A layout starts from a cleared grid: an earlier statement's texts and formats are gone.
  g3.setTextMatrix(2, 2, "99");
  g3.setCellBackColor(2, 2, red);
  LayoutBalanceSheet(g3);
  EXPECT_EQ(g3.TextMatrix(2, 2), "");
  EXPECT_EQ(g3.CellBackColor(2, 2), Grid::DefaultBackColor());
}

class StatementSaveTest : public statementstest::StatementsTest {};
MERIDEX_ON_BACKENDS(StatementSaveTest);

// The cells go in as the grid shows them: nothing recomputed, checked or converted; subtotal rows
// and opening columns are never stored.
TEST_P(StatementSaveTest, SavesAppendTheCellsUnchanged) {
  ctx.CurrentCompany = "U3";
  // Quarter counter 6 is stored as year "2" in every saved row.
  ctx.CurrentTime = "6";
  Grid g1, g2, g3;
  LayoutExpenseStatement(g1);
  LayoutIncomeStatement(g2);
  LayoutBalanceSheet(g3);
  // Row 4 is left empty to show that an empty cell is stored as "".
  for (int r = 1; r <= 10; ++r) g1.setTextMatrix(r, 1, r == 4 ? "" : QString::number(r));
  for (int r = 1; r <= 12; ++r) g2.setTextMatrix(r, 2, QString::number(r * 1.5));
  // Not a number; it is stored as it stands.
  g2.setTextMatrix(3, 2, "12abc");
  for (int r = 1; r <= 13; ++r)
    for (int c = 1; c <= 5; ++c)
      if (c != 3) g3.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
  SaveExpenseStatement(ctx, CellsOfGrid(g1));
  SaveIncomeStatement(ctx, CellsOfGrid(g2));
  SaveBalanceSheet(ctx, CellsOfGrid(g3));
  // Saving the same sheet twice appends two identical rows; nothing is replaced.
  SaveBalanceSheet(ctx, CellsOfGrid(g3));  // each call appends

  common::Database& d = ctx.db();
  EXPECT_EQ(d.query("select * from T综合费用明细表"),
            (common::TextRows{{"U3", "2", "1", "2", "3", "", "5", "6", "7", "8", "9", "10"}}));
  EXPECT_EQ(
      d.query("select * from T利润表"),
      (common::TextRows{{"U3", "2", "1.5", "3", "12abc", "6", "7.5", "9", "10.5", "12", "13.5", "15", "16.5", "18"}}));
  // Holds only closing columns 2 and 5, rows 2 to 6 and 9 to 11; subtotal rows 7 and 12 and total
  // row 13 are left out.
  const common::TextRow balance{"U3",   "2",   "2.2", "3.2", "4.2", "5.2", "6.2", "9.2",  "10.2",
                                "11.2", "2.5", "3.5", "4.5", "5.5", "6.5", "9.5", "10.5", "11.5"};
  EXPECT_EQ(d.query("select * from T资产负债表"), (common::TextRows{balance, balance}));
  // Row 5 of column 5 lands in the column 应交税金.
  EXPECT_EQ(d.scalar("select 应交税金 from T资产负债表 limit 1"), "5.5");  // the cell captioned 应交税费
}

TEST_P(StatementSaveTest, UpdateCompanyEquityAddsTheStoredEquityItems) {
  common::Database& d = ctx.db();
  for (const char* u : {"U1", "U2"})
    d.insertRow("公司信息", {u, u, "", "50", "5", "广告业务", "", "", "", "", "", "", "", "", "", "", "50", ""});
  d.insertRow("T资产负债表", {"U1", "2", "", "", "", "", "", "", "", "", "", "", "", "", "", "50", "11", ""});
  // A year-1 sheet with net profit 99, which must be ignored at quarter counter 5.
  d.insertRow("T资产负债表", {"U1", "1", "", "", "", "", "", "", "", "", "", "", "", "", "", "50", "0", "99"});
  ctx.CurrentCompany = "U1";
  ctx.CurrentTime = "5";
  // U1 takes 50 + 11 + empty = 61 from its year-2 sheet; U2 has no sheet and keeps 50.
  UpdateCompanyEquity(ctx);
  EXPECT_EQ(d.query("select 公司, 当前权益 from 公司信息 where 公司<>'S1' order by 公司"),
            (common::TextRows{{"U1", "61"}, {"U2", "50"}}));
  d.execute("update T资产负债表 set 年度净利='4.5' where 经营年度='2'");
  // With 4.5 as net profit: 50 + 11 + 4.5 = 65.5.
  UpdateCompanyEquity(ctx);
  EXPECT_EQ(d.scalar("select 当前权益 from 公司信息 where 公司='U1'"), "65.5");
  ctx.CurrentTime = "13";  // no sheet of year 4: left as it is
  // Without a sheet for the year, equity is left as it is rather than reset.
  UpdateCompanyEquity(ctx);
  EXPECT_EQ(d.scalar("select 当前权益 from 公司信息 where 公司='U1'"), "65.5");
}

}  // namespace
