// The window ReportInsert: typing recalculates, a refused submission marks and counts, an accepted
// or forced one closes it; a submitted year opens locked.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "team/seat/StatementSubmission.h"
#include "team/seat/ui/ReportInsert.h"
#include "tests/team/seat/StatementEntryFixture.h"

using team::ReportInsert;
using team::StatementEntryForm;

namespace {

// kYellow is the background a submission gives a cell it found different from the automatic
// statements; kWhite is the plain background a cell has without a mark, or once its mark is
// cleared.
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

class ReportInsertTest : public seattest::StatementEntryTest {
 protected:
  // Grabs the window as it is rendered and writes a PNG into the artifact folder; a failed write
  // fails the test without stopping it.
  static void save(QWidget& window, const char* name) {
    EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath(name)));
  }
  // The players type the automatic figures into the cells they fill, one cell at a time.
  void typeAutomatic(ReportInsert& w) {
    const statements::AutoStatements a = Automatic();
    // Row 10 of the expense grid, its total, is not typed here: the window's recalculation fills
    // it, and the test later checks that it did.
    for (int r = 1; r <= 9; ++r) w.Grid1->setTextMatrix(r, 1, a.expense.text(r, 1));
    // These row sets are the same as those in the fixture's TypedAutomatic, so the window and the
    // logic tests type the same cells.
    for (int r : {1, 2, 6, 8, 9, 11}) w.Grid2->setTextMatrix(r, 2, a.income.text(r, 2));
    for (int r : {2, 3, 4, 5, 6, 9, 10, 11}) w.Grid3->setTextMatrix(r, 2, a.balance.text(r, 2));
    for (int r : {2, 3, 4, 6, 9}) w.Grid3->setTextMatrix(r, 5, a.balance.text(r, 5));
  }
  // Counts over every row and column, header row 0 included, so the totals below also show that no
  // header cell can be edited.
  static int editableCells(const platform::Grid& g) {
    int n = 0;
    for (int r = 0; r < g.Rows(); ++r)
      for (int c = 0; c < g.Cols(); ++c) n += g.CellEditable(r, c) ? 1 : 0;
    return n;
  }
};
MERIDEX_ON_BACKENDS(ReportInsertTest);

TEST_P(ReportInsertTest, TypedFiguresRecalculateAndASubmissionMarksTheDifferences) {
  // With 强行提交 set to '1', the form shows the forced-submission button, which is why Command3 is
  // expected to be visible below.
  db().execute("update 规则库_功能可视化 set 强行提交='1'");
  ReportInsert w(ctx, book);
  w.show();
  EXPECT_EQ(w.windowTitle(), "财务报表申报");
  EXPECT_EQ(w.Label1->text() + w.Label13->text() + w.Label11->text() + w.Label12->text(), "U1公司第1年财务报表申报");
  EXPECT_EQ(w.Label10->text(), "");
  EXPECT_EQ(w.Label9->text(), "0处错误");
  EXPECT_TRUE(w.Command3->isVisible());
  EXPECT_TRUE(w.Command2->isEnabled());
  EXPECT_EQ(w.SSTab1->tabText(2), "资产负债表");
  EXPECT_EQ(editableCells(*w.Grid1), 10);
  EXPECT_EQ(editableCells(*w.Grid2), 12);
  EXPECT_EQ(editableCells(*w.Grid3), 20);
  // Column 1 of the income grid is loaded from the year-0 statements of the opening position, so
  // it is filled before anything is typed.
  EXPECT_EQ(w.Grid2->TextMatrix(1, 1), "34");  // last year's statement

  typeAutomatic(w);
  // Every typed value was followed by the derived cells.
  const statements::AutoStatements a = Automatic();
  EXPECT_EQ(w.Grid1->TextMatrix(10, 1), a.expense.text(10, 1));
  EXPECT_EQ(w.Grid2->TextMatrix(12, 2), a.income.text(12, 2));
  EXPECT_EQ(w.Grid3->TextMatrix(11, 5), a.balance.text(11, 5));
  EXPECT_EQ(w.Grid3->TextMatrix(13, 2), a.balance.text(13, 2));

  // One figure wrong: 现金 and the two totals it feeds.
  w.Grid3->setTextMatrix(2, 2, common::FormatNumber(a.balance.number(2, 2) + 1));
  w.Command2_Click();
  EXPECT_EQ(messages.texts(), QStringList{team::kSubmissionWrong});
  EXPECT_EQ(QStringList({w.Label6->text(), w.Label7->text(), w.Label8->text(), w.Label9->text()}),
            QStringList({"0", "0", "3", "3"}));
  // Exactly the differing cells turn yellow; row 3, a neighbour that matches, stays white.
  for (int r : {2, 7, 13}) EXPECT_EQ(w.Grid3->CellBackColor(r, 2), kYellow) << r;
  EXPECT_EQ(w.Grid3->CellBackColor(3, 2), kWhite);
  // Row 13 of column 5 has no difference, so it keeps the grid's own colour; it is compared with
  // column 4 of the same row instead of with white.
  EXPECT_EQ(w.Grid3->CellBackColor(13, 5), w.Grid3->CellBackColor(13, 4));  // the layout's colour
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.Command2->isEnabled());
  // The refused attempt writes one penalty row, and the window stays open so the players can
  // correct it.
  EXPECT_EQ(Count("记录罚分"), "1");
  w.SSTab1->setCurrentIndex(2);
  save(w, "ReportInsert.png");

  // Corrected: the marks go, the statements are taken and the window closes.
  messages.clear();
  // Putting back the exact automatic figure removes the only difference.
  w.Grid3->setTextMatrix(2, 2, a.balance.text(2, 2));
  w.Command2_Click();
  EXPECT_EQ(messages.texts(), QStringList{team::kSubmissionDone});
  EXPECT_EQ(w.Grid3->CellBackColor(2, 2), kWhite);
  EXPECT_EQ(w.Label9->text(), "0");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(Flag(), "1");
  // An accepted submission adds no penalty, so the count is still the 1 from the refused attempt.
  EXPECT_EQ(Count("记录罚分"), "1");
}

TEST_P(ReportInsertTest, InterimSaveAndForcedSubmissionFromTheButtons) {
  db().execute("update 规则库_功能可视化 set 强行提交='1'");
  ReportInsert w(ctx, book);
  w.show();
  typeAutomatic(w);
  // A value with a unit is not a number, so the interim save refuses it with a message naming the
  // sheet, the item and the typed text, and stores nothing for year 1.
  w.Grid1->setTextMatrix(1, 1, "4元");
  w.Command1_Click();
  EXPECT_EQ(messages.last(), "综合费用表“管理费”填写的“4元”不是数字，请更正后重试");
  EXPECT_EQ(Count("T利润表", "经营年度='1'"), "0");
  w.Grid1->setTextMatrix(1, 1, "4");
  // Once the value is a number, the save stores exactly one row for year 1 and leaves the window
  // open and usable.
  w.Command1_Click();
  EXPECT_EQ(messages.last(), team::kEntrySaved);
  EXPECT_EQ(Count("T利润表", "经营年度='1'"), "1");
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.Command1->isEnabled());

  // The fee question answered No: nothing happens; Yes: the automatic statements are submitted.
  messages.clear();
  // The answers are used in order: the first fee question gets No, the second gets Yes.
  messages.answers = {false, true};
  w.Command3_Click();
  // After No only the question itself was shown, and the flag is still 0, so nothing was
  // submitted.
  EXPECT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].caption, team::kForcedCaption);
  EXPECT_EQ(Flag(), "0");
  // The typed 7 does not survive: the forced submission puts the automatic figure, 0, back into
  // the grid.
  w.Grid1->setTextMatrix(2, 1, "7");
  w.Command3_Click();
  EXPECT_EQ(messages.last(), team::kForcedDone);
  EXPECT_EQ(w.Grid1->TextMatrix(2, 1), "0");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Flag(), "1");
  // A forced submission writes no penalty row.
  EXPECT_EQ(Count("记录罚分"), "0");
}

TEST_P(ReportInsertTest, ASubmittedYearOpensLockedShowingTheStoredStatements) {
  // The statements are submitted through the logic directly before the window is built, so the
  // window opens on a year that is already submitted.
  StatementEntryForm form = TypedAutomatic();
  ASSERT_TRUE(team::SubmitStatements(ctx, book, form).accepted());
  ReportInsert w(ctx, book);
  w.show();
  EXPECT_EQ(w.Label10->text(), "报表提交完毕,不能再修改报表的任何数据！");
  for (QPushButton* b : {w.Command1, w.Command2, w.Command3}) EXPECT_FALSE(b->isEnabled());
  // This test does not set 强行提交, so Command3 stays hidden, while Command1 is shown but disabled.
  EXPECT_FALSE(w.Command3->isVisible());  // the switch is off
  EXPECT_TRUE(w.Command1->isVisible());
  for (const platform::Grid* g : {w.Grid1, w.Grid2, w.Grid3}) EXPECT_EQ(editableCells(*g), 0);
  const statements::AutoStatements a = Automatic();
  EXPECT_EQ(w.Grid3->TextMatrix(2, 2), a.balance.text(2, 2));
  // The grand total was not stored; the window computes it from the stored item rows when it loads
  // them.
  EXPECT_EQ(w.Grid3->TextMatrix(13, 5), a.balance.text(13, 5));  // derived from the stored items
  EXPECT_EQ(w.Grid2->TextMatrix(12, 2), a.income.text(12, 2));
  w.SSTab1->setCurrentIndex(1);
  save(w, "ReportInsert-locked.png");
}

}  // namespace
