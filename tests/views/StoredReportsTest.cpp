// The stored statements as the past-statements window and the comparison grids show them.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "platform/ui/Grid.h"
#include "tests/views/ViewsFixture.h"
#include "views/StoredReports.h"
#include "views/ui/ReportHistory.h"
#include "views/ui/ViewReportAll.h"
#include "views/ui/ViewReportAllYear.h"

using namespace views;

namespace {

class StoredReportsTest : public viewstest::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    if (IsSkipped()) return;
    // All three statement tables are emptied before each test.
    for (const char* table : {"T资产负债表", "T利润表", "T综合费用明细表"})
      ctx.db().execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
  }
};
MERIDEX_ON_BACKENDS(StoredReportsTest);

TEST_P(StoredReportsTest, BalanceSheetSubtotalsOfBothForms) {
  storeExampleBalanceSheet("U3", 2);
  const auto s = LoadStoredStatements(ctx.db(), "U3", "5");  // year 2
  EXPECT_EQ(s.title(), "U3公司第2年自动财务报表");
  const struct {
    int row, col;
    const char* text;
  } closing[] = {{7, 2, "52"},   {12, 2, "53"}, {13, 2, "105"}, {7, 5, "41"}, {12, 5, "64"},
                 {13, 5, "105"}, {6, 5, ""},    {3, 5, "0"},    {11, 2, "0"}};
  for (const auto& c : closing) EXPECT_EQ(s.balance.text(c.row, c.col), c.text) << c.row << "," << c.col;
  // No sheet of year 1: the opening columns stay empty, totals included.
  for (int r = 2; r <= 13; ++r)
    for (int c : {1, 4}) EXPECT_EQ(s.balance.text(r, c), "") << r << "," << c;

  // The comparison grid: one column, stored zeros blanked.
  const QStringList column = ComparisonColumn(ctx.db(), Statement::Balance, "U3", 2);
  ASSERT_EQ(column.size(), 27);
  const QStringList expected = {"", "",   "20", "15", "8", "6", "3",  "52", "",   "40", "13", "",   "53", "105",
                                "", "40", "",   "",   "1", "",  "41", "",   "50", "11", "3",  "64", "105"};
  EXPECT_EQ(column, expected);
  EXPECT_EQ(ComparisonColumn(ctx.db(), Statement::Balance, "U3", 1), QStringList(27, QString()));
}

TEST_P(StoredReportsTest, StatementsAreShownAsStoredAndDuplicatesAsThePartSays) {
  // Income statements of years 0 and 1 with a 毛利 that is not 销售收入 − 直接成本; two of year 2.
  store("T利润表", "U1", 0, {"10", "4", "9", "1", "5", "1", "4", "0", "0", "4", "1", "3"});
  store("T利润表", "U1", 1, {"30", "12", "18", "5", "13", "2", "11", "1", "0.0", "10", "2", "8"});
  store("T利润表", "U1", 2, {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
  store("T利润表", "U1", 2, {"2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2"});
  // Two expense statements of year 1 (the first is shown, its 合计 as stored) and two balance sheets.
  store("T综合费用明细表", "U1", 1, {"4", "1", "", "", "", "", "", "", "", "99"});
  store("T综合费用明细表", "U1", 1, {"7", "7", "7", "7", "7", "7", "7", "7", "7", "7"});
  storeExampleBalanceSheet("U1", 1);
  storeExampleBalanceSheet("U1", 1);

  auto s = LoadStoredStatements(ctx.db(), "U1", "1");
  EXPECT_EQ(s.income.text(3, 1), "9");
  EXPECT_EQ(s.income.text(3, 2), "18");
  EXPECT_EQ(s.income.text(9, 2), "0.0");
  EXPECT_EQ(s.expense.text(1, 1), "4");
  EXPECT_EQ(s.expense.text(10, 1), "99");
  // Duplicates are handled per statement. Expense shows its first row, while the balance sheet and
  // the income statement of a duplicated year show nothing.
  EXPECT_EQ(s.balance.text(13, 2), "");  // two sheets of one year: none shown
  s = LoadStoredStatements(ctx.db(), "U1", "5");
  EXPECT_EQ(s.income.text(1, 2), "");              // two of year 2
  // Column 1 holds the year before, here year 1's last item, 8.
  EXPECT_EQ(s.income.text(12, 1), "8");            // last year's beside it
  s = LoadStoredStatements(ctx.db(), "U1", "-3");  // the opening position: nothing before it
  EXPECT_EQ(s.title(), "U1公司第0年自动财务报表");
  // Year 0 fills the closing column and leaves the opening one empty.
  EXPECT_EQ(s.income.text(1, 2), "10");
  EXPECT_EQ(s.income.text(1, 1), "");

  // The comparison grids take the first row, blank exactly "0" and keep every other text.
  const QStringList income = ComparisonColumn(ctx.db(), Statement::Income, "U1", 1);
  EXPECT_EQ(income.mid(1, 3), (QStringList{"30", "12", "18"}));
  EXPECT_EQ(income[9], "0.0");
  EXPECT_EQ(ComparisonColumn(ctx.db(), Statement::Income, "U1", 0)[8], "");
  EXPECT_EQ(ComparisonColumn(ctx.db(), Statement::Expense, "U1", 1)[10], "99");
  EXPECT_EQ(ComparisonColumn(ctx.db(), Statement::Balance, "U1", 1)[26], "105");
}

TEST_P(StoredReportsTest, ComparisonWindowsLayOutAndFillTheGrid) {
  storeExampleBalanceSheet("U2", 0);
  store("T利润表", "U2", 0, {"10", "4", "6", "1", "5", "1", "4", "0", "0", "4", "1", "3"});
  store("T利润表", "U2", 3, {"40", "4", "36", "1", "5", "1", "4", "0", "0", "4", "1", "3"});
  // Twelve companies make a header column plus twelve company columns.
  ctx.CompanyCount = 12;
  common::BuildCompanyIds(ctx);

  ViewReportAll all(ctx);
  all.show();
  EXPECT_EQ(all.Combo1->count(), 7);
  EXPECT_EQ(all.Label2->text(), "初始年度---资产负债表");
  EXPECT_EQ(all.Grid1->Cols(), 13);
  EXPECT_EQ(all.Grid1->Rows(), 27);
  EXPECT_EQ(all.Grid1->TextMatrix(0, 12), "U12");
  // The width is checked within 15 twips, one pixel at 96 dpi.
  EXPECT_NEAR(all.Grid1->ColWidthTwips(12), 1000, 15);  // whole pixels
  EXPECT_EQ(all.Grid1->TextMatrix(13, 2), "105");
  EXPECT_EQ(all.Grid1->CellBackColor(1, 3), QColor(128, 128, 128));
  EXPECT_EQ(all.Grid1->CellForeColor(26, 1), QColor(255, 0, 0));
  grab(all, "ViewReportAll");
  all.Option1_Click(1);  // the statement changes, the year stays
  EXPECT_EQ(all.Label2->text(), "初始年度---利润表");
  EXPECT_EQ(all.Grid1->Rows(), 13);
  EXPECT_EQ(all.Grid1->TextMatrix(1, 2), "10");
  // Switching statement lays out the colours again, so the grey of the balance sheet is gone.
  EXPECT_EQ(all.Grid1->CellBackColor(1, 3), platform::Grid::DefaultBackColor());  // colours laid out afresh
  all.Combo1->setCurrentIndex(3);                                                 // 第3年
  all.Combo1_Click();
  EXPECT_EQ(all.Label2->text(), "第3年---利润表");
  EXPECT_EQ(all.Grid1->TextMatrix(1, 2), "40");

  ViewReportAllYear years(ctx);
  years.show();
  EXPECT_EQ(years.Label2->text(), "U1公司---资产负债表");
  // A header column plus years 0 to 9.
  EXPECT_EQ(years.Grid1->Cols(), 11);
  EXPECT_EQ(years.Grid1->TextMatrix(0, 1), "第0年");
  EXPECT_EQ(years.Grid1->TextMatrix(0, 10), "第9年");
  years.Option1_Click(1);
  EXPECT_EQ(years.Label2->text(), "U1---利润表");
  years.Combo1->setCurrentIndex(1);
  years.Combo1_Click();
  EXPECT_EQ(years.Label2->text(), "U2公司---利润表");
  // Years 0 and 3 have an income statement (毛利 6 and 36). Year 2 has none and stays empty.
  EXPECT_EQ(years.Grid1->TextMatrix(3, 1), "6");
  EXPECT_EQ(years.Grid1->TextMatrix(3, 4), "36");
  EXPECT_EQ(years.Grid1->TextMatrix(3, 3), "");
  grab(years, "ViewReportAllYear");
}

TEST_P(StoredReportsTest, ReportHistoryShowsTheYearAndKeepsTheCursorInTheClosingColumns) {
  storeExampleBalanceSheet("U3", 0);
  storeExampleBalanceSheet("U3", 1);
  store("T利润表", "U3", 1, {"30", "12", "18", "5", "13", "2", "11", "1", "0", "10", "2", "8"});
  ctx.CurrentCompany = "U1";
  ReportHistory window(ctx, "U3", "1");
  window.show();
  EXPECT_EQ(window.Label1->text(), "U3公司第1年自动财务报表");
  EXPECT_EQ(window.SSTab1->currentWidget(), window.Grid3);
  EXPECT_EQ(window.Grid3->TextMatrix(13, 1), "105");
  EXPECT_EQ(window.Grid3->TextMatrix(12, 5), "64");
  EXPECT_EQ(window.Grid2->TextMatrix(1, 2), "30");
  // A cursor set in column 3 is moved to 5, a closing column.
  window.Grid3->setCurrentCell(4, 3);
  EXPECT_EQ(window.Grid3->currentColumn(), 5);
  // Opening another company's history changes neither the current nor the viewed company of the
  // context.
  EXPECT_EQ(ctx.CurrentCompany, "U1");
  EXPECT_EQ(ctx.ViewCompany, "");
  grab(window, "ReportHistory");
}

}  // namespace
