/*
 * Opens the two report windows against U1's seeded opening position. ReportAuto must show what
 * ComputeAutoStatements returns for the viewed company, year and step. ReportFirst shows the
 * stored year-0 sheet, derives it again on Command2, refuses an unbalanced sheet on Command1 and
 * writes nothing on Command3. Each window is checked for its own caption bar and saved as an
 * image.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "common/Password.h"
#include "common/ui/CaptionBar.h"
#include "statements/OpeningBalanceSheet.h"
#include "statements/ui/ReportAuto.h"
#include "statements/ui/ReportFirst.h"
#include "statements/ui/StatementGrids.h"
#include "tests/statements/StatementsFixture.h"

using namespace statements;

namespace {

class ReportWindowsTest : public statementstest::StatementsTest {
 protected:
  void SetUp() override {
    StatementsTest::SetUp();
    if (IsSkipped()) return;
    // Every test starts from U1's opening position, whose sheet balances at 105.
    SeedOpeningCompany("U1");
  }
  static void save(QWidget& window, const char* name) {
    // Writes a screenshot into the artifact folder; a failed save fails the test.
    EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath(name)));
  }
  // Drawn without the system's border, the window carries its own bar: caption, close button.
  static void expectCaptionBar(QWidget& window) {
    const auto* bar = window.findChild<common::CaptionBar*>(QStringLiteral("CaptionBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->caption()->text(), window.windowTitle());
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_EQ(bar->width(), window.width());
    // Checks only direct children: each one besides the bar must start below it, so nothing lies
    // under the caption.
    for (const QWidget* part : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (part != bar) EXPECT_GE(part->y(), bar->height()) << part->objectName().toStdString();
  }
};
MERIDEX_ON_BACKENDS(ReportWindowsTest);

TEST_P(ReportWindowsTest, ReportAutoShowsTheCalculatorsStatements) {
  ctx.ViewCompany = "U1";
  ctx.ViewTime = "1";
  ctx.ViewStep = "广告业务";
  ReportAuto window(ctx, book);
  window.show();
  EXPECT_EQ(window.windowTitle(), "自动财务报表");
  expectCaptionBar(window);
  EXPECT_EQ(window.Label1->text(), "U1公司第1年自动财务报表");
  EXPECT_EQ(window.SSTab1->currentWidget(), window.Grid3);
  EXPECT_EQ(window.SSTab1->tabText(0), "综合费用表");

  // Computed directly with the same view settings, to compare with what the grids show after each
  // click and tab change.
  const AutoStatements computed = ComputeAutoStatements(ctx, book, "U1", "1", "广告业务");
  auto expectShown = [&] {
    const AutoStatements shown = window.shown();
    // Compares balance-sheet rows 1 to 13 in the money columns; columns 0 and 3 hold captions and
    // are skipped.
    for (int r = 1; r < 14; ++r)
      for (int c : {1, 2, 4, 5}) EXPECT_EQ(shown.balance.text(r, c), computed.balance.text(r, c)) << r << "," << c;
    for (int r = 1; r < 13; ++r)
      for (int c : {1, 2}) EXPECT_EQ(shown.income.text(r, c), computed.income.text(r, c)) << r << "," << c;
    for (int r = 1; r < 11; ++r) EXPECT_EQ(shown.expense.text(r, 1), computed.expense.text(r, 1)) << r;
  };
  expectShown();
  // Both closing totals are 105, and the 64 on row 12 is equity 50 + 11 + 3.
  EXPECT_EQ(window.Grid3->TextMatrix(13, 2), "105");
  EXPECT_EQ(window.Grid3->TextMatrix(13, 5), "105");
  EXPECT_EQ(window.Grid3->TextMatrix(12, 5), "64");
  EXPECT_EQ(window.Grid3->TextMatrix(1, 2), "");  // heading rows blank
  EXPECT_EQ(window.Grid3->TextMatrix(5, 3), "   应交税费");
  save(window, "ReportAuto.png");

  // Clicks and tab changes recalculate the same numbers; the selection stays in the closing columns.
  window.Grid3_Click();
  window.SSTab1->setCurrentIndex(1);
  window.Grid2_Click();
  save(window, "ReportAuto-income.png");
  window.SSTab1->setCurrentIndex(2);
  expectShown();
  // Picking a caption or opening cell moves the selection to the closing column of that side:
  // column 0 goes to 2, column 4 goes to 5.
  window.Grid3->setCurrentCell(4, 0);
  EXPECT_EQ(window.Grid3->currentColumn(), 2);
  window.Grid3->setCurrentCell(9, 4);
  EXPECT_EQ((std::pair{window.Grid3->currentRow(), window.Grid3->currentColumn()}), (std::pair{9, 5}));
  window.Command2_Click();
  EXPECT_FALSE(window.isVisible());
  // No message box was shown during the whole run.
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_P(ReportWindowsTest, ReportFirstShowsTheStoredSheetAndConfirmsIt) {
  ctx.db().execute("update 公司信息 set 密码=? where 公司='S1'", {common::HashPassword("coach")});
  ReportFirst window(ctx, book);
  window.show();
  EXPECT_EQ(window.windowTitle(), "财务报表初始化");
  expectCaptionBar(window);
  EXPECT_EQ(window.Label1->text(), "财务报表初始化设置");
  EXPECT_EQ(window.Command2->text(), "从初始化中提取数据");
  // The stored year-0 sheet fills opening columns 1 and 4; row 10 of column 4 is the stored 11.
  EXPECT_EQ(window.Grid3->TextMatrix(13, 1), "105");
  EXPECT_EQ(window.Grid3->TextMatrix(13, 4), "105");
  EXPECT_EQ(window.Grid3->TextMatrix(10, 4), "11");
  EXPECT_EQ(window.Grid3->TextMatrix(13, 2), "");  // the closing columns stay empty
  EXPECT_TRUE(window.Grid3->CellEditable(2, 1));
  // Row 7 is the current-asset subtotal and cannot be edited; row 2 can.
  EXPECT_FALSE(window.Grid3->CellEditable(7, 1));
  save(window, "ReportFirst.png");

  // Derived afresh from U1's records: the same sheet (the records are the opening position).
  window.Grid3->setTextMatrix(2, 1, "999");
  // Command2 drops the typed 999 and derives the sheet again from U1's records, which give the
  // same 20 and 50.
  window.Command2_Click();
  EXPECT_EQ(window.Grid3->TextMatrix(2, 1), "20");
  EXPECT_EQ(window.Grid3->TextMatrix(9, 4), "50");
  EXPECT_TRUE(window.Grid3->CellEditable(2, 1));

  // A typed value that unbalances the sheet is refused even before the grid is clicked.
  window.Grid3->setTextMatrix(3, 1, "16");
  // Command1 recalculates before comparing, so 16 instead of 15 yields 106 against 105 and the
  // message, with no Grid3_Click in between.
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{"资产负债表试算不平衡，请重新编写"});
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Grid3->TextMatrix(13, 1), "106");
  // No staff rows means the reset did not run.
  EXPECT_EQ(ctx.db().scalar("select count(*) from 公司员工表"), "0");

  window.Grid3->setTextMatrix(3, 1, "15");
  window.Grid3_Click();
  window.Command1_Click();
  EXPECT_EQ(messages.last(), "财务报表设定完毕");
  EXPECT_EQ(window.result(), QDialog::Accepted);
  // Six companies after the reset, each stored with cash 20 and receivables 15.
  EXPECT_EQ(ctx.db().scalar("select count(*) from T资产负债表 where 经营年度='0' and 现金='20' and 应收款='15'"), "6");
  EXPECT_TRUE(common::CheckPassword(ctx.db().scalar("select 密码 from 公司信息 where 公司='S1'"), "coach"));
}

TEST_P(ReportWindowsTest, ReportFirstCancelWritesNothing) {
  ReportFirst window(ctx, book);
  window.show();
  window.Grid3->setTextMatrix(2, 1, "1");
  window.Command3_Click();
  // Cancelling closes the dialog as rejected; the typed 1 never reaches the table, which keeps
  // U1's stored 20.
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(ctx.db().query("select 现金 from T资产负债表"), (common::TextRows{{"20"}}));
  EXPECT_TRUE(messages.shown.isEmpty());
}

}  // namespace
