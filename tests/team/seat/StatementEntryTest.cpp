// The statement entry's logic: recalculation, loading, the lock, and the interim save.
#include <gtest/gtest.h>

#include "team/seat/StatementEntry.h"
#include "tests/team/seat/StatementEntryFixture.h"

using team::Sheet;
using team::StatementEntryForm;

namespace {

// One cell of one sheet with its text, used both for the typed input and for the expected results.
struct CellText {
  Sheet sheet;
  int row;
  int col;
  const char* text;
};

// Writes each text as it is given, with no parsing, so texts that are not numbers reach the
// recalculation too.
void Type(StatementEntryForm& form, std::initializer_list<CellText> cells) {
  for (const CellText& c : cells) form.sheet(c.sheet).setText(c.row, c.col, QString::fromUtf8(c.text));
}

TEST(StatementEntryRecalculation, EveryDerivedCellFollowsTheTypedCells) {
  StatementEntryForm form;
  // Expense items 1 to 9 hold the values 1 to 9, so the expense total is 45.
  for (int r = 1; r <= 9; ++r) form.expense.setNumber(r, 1, r);  // 1 + 2 + ... + 9 = 45
  Type(form, {
                 {Sheet::Expense, 10, 1, "99"},  // typed into 合计: replaced
                 {Sheet::Income, 1, 2, "100"},
                 {Sheet::Income, 2, 2, "40"},
                 {Sheet::Income, 3, 2, "7"},  // typed into 毛利: replaced
                 {Sheet::Income, 6, 2, "5"},
                 {Sheet::Income, 8, 2, "3"},
                 {Sheet::Income, 9, 2, "abc"},  // no number: counts 0
                 {Sheet::Income, 11, 2, "3"},
                 // last year's closing sheet (opening columns)
                 {Sheet::Balance, 2, 1, "20"},
                 {Sheet::Balance, 3, 1, "15"},
                 {Sheet::Balance, 4, 1, "8"},
                 {Sheet::Balance, 5, 1, "6"},
                 {Sheet::Balance, 6, 1, "3"},
                 {Sheet::Balance, 9, 1, "40"},
                 {Sheet::Balance, 10, 1, "13"},
                 {Sheet::Balance, 2, 4, "40"},
                 {Sheet::Balance, 5, 4, "1"},
                 {Sheet::Balance, 9, 4, "50"},
                 {Sheet::Balance, 10, 4, "11"},
                 {Sheet::Balance, 11, 4, "3"},
                 // this year's closing sheet
                 {Sheet::Balance, 2, 2, "30"},
                 {Sheet::Balance, 3, 2, "10"},
                 {Sheet::Balance, 4, 2, "5"},
                 {Sheet::Balance, 5, 2, "4"},
                 {Sheet::Balance, 6, 2, "2"},
                 {Sheet::Balance, 9, 2, "40"},
                 {Sheet::Balance, 10, 2, "10"},
                 {Sheet::Balance, 2, 5, "40"},
                 {Sheet::Balance, 3, 5, "20"},
                 {Sheet::Balance, 4, 5, "1"},
                 {Sheet::Balance, 5, 5, "9"},  // 应交税费: replaced by 所得税
                 {Sheet::Balance, 9, 5, "50"},
                 {Sheet::Balance, 10, 5, "1"},  // 利润留存: replaced by last year's 利润留存 + 年度净利
                 {Sheet::Balance, 12, 5, "1"},  // a total: replaced
             });
  // Income trace: 100 - 40 gives 毛利 60; 60 - 45 (the expense total) gives 15; 15 - 5 gives 10; 10
  // - 3 - 0 (the "abc" cell counts 0) gives 7; 7 - 3 (所得税) gives 净利 4. In the balance sheet,
  // column 5 row 5 takes 所得税 3, and row 10 takes last year's 11 + 3 = 14.
  team::RecalculateEntry(form);

  // Balance trace for column 2: rows 2-6 give 30+10+5+4+2 = 51, rows 9-10 give 40+10 = 50, and the
  // total is 101. Column 5: 40+20+1+3 = 64 and 50+14+4 = 68, total 132. Column 1: 52 and 53, total
  // 105. Column 4: 40+1 = 41 and 50+11+3 = 64, total 105.
  const CellText expected[] = {
      {Sheet::Expense, 10, 1, "45"},  {Sheet::Income, 3, 2, "60"},  {Sheet::Income, 4, 2, "45"},
      {Sheet::Income, 5, 2, "15"},    {Sheet::Income, 7, 2, "10"},  {Sheet::Income, 10, 2, "7"},
      {Sheet::Income, 12, 2, "4"},    {Sheet::Balance, 5, 5, "3"},  {Sheet::Balance, 10, 5, "14"},
      {Sheet::Balance, 11, 5, "4"},   {Sheet::Balance, 7, 2, "51"}, {Sheet::Balance, 12, 2, "50"},
      {Sheet::Balance, 13, 2, "101"}, {Sheet::Balance, 7, 5, "64"}, {Sheet::Balance, 12, 5, "68"},
      {Sheet::Balance, 13, 5, "132"}, {Sheet::Balance, 7, 1, "52"}, {Sheet::Balance, 12, 1, "53"},
      {Sheet::Balance, 13, 1, "105"}, {Sheet::Balance, 7, 4, "41"}, {Sheet::Balance, 12, 4, "64"},
      {Sheet::Balance, 13, 4, "105"},
  };
  // The output message names the sheet by its enum value and the cell, so a failure points to the
  // derived cell that went wrong.
  for (const CellText& c : expected)
    EXPECT_EQ(form.sheet(c.sheet).text(c.row, c.col), QString::fromUtf8(c.text))
        << "sheet " << static_cast<int>(c.sheet) << " (" << c.row << "," << c.col << ")";
  // The typed cells stay as typed, and a second run changes nothing.
  EXPECT_EQ(form.income.text(9, 2), "abc");
  // The copy made after the first run must equal the result of a second run: the recalculation
  // reads only typed cells, so applying it again changes nothing.
  const StatementEntryForm once = form;
  team::RecalculateEntry(form);
  EXPECT_EQ(form.expense, once.expense);
  EXPECT_EQ(form.income, once.income);
  EXPECT_EQ(form.balance, once.balance);
}

TEST(StatementEntryRecalculation, TheCellsPlayersMayType) {
  // Derived cells such as the expense total and the income's row 12 may be typed; the
  // recalculation then replaces what was typed.
  EXPECT_TRUE(team::IsEnterableCell(Sheet::Expense, 10, 1));
  EXPECT_FALSE(team::IsEnterableCell(Sheet::Expense, 0, 1));
  EXPECT_FALSE(team::IsEnterableCell(Sheet::Income, 3, 1));  // 上年数
  EXPECT_TRUE(team::IsEnterableCell(Sheet::Income, 12, 2));
  // In the balance sheet, the total rows 7 and 12 of the typed columns 2 and 5 can be typed as
  // well as the item rows.
  for (int r : {2, 7, 9, 12})
    for (int c : {2, 5}) EXPECT_TRUE(team::IsEnterableCell(Sheet::Balance, r, c)) << r << "," << c;
  // The header row 1, row 8 and the grand total, row 13, cannot be typed in column 2.
  for (int r : {1, 8, 13}) EXPECT_FALSE(team::IsEnterableCell(Sheet::Balance, r, 2)) << r;
  // Only columns 2 and 5 of the balance sheet take input; the label columns and the opening
  // columns 1 and 4 do not.
  for (int c : {0, 1, 3, 4}) EXPECT_FALSE(team::IsEnterableCell(Sheet::Balance, 2, c)) << c;
}

class StatementEntryDbTest : public seattest::StatementEntryTest {};
MERIDEX_ON_BACKENDS(StatementEntryDbTest);

TEST_P(StatementEntryDbTest, OpensWithThisYearsAndLastYearsStoredStatements) {
  // Nothing stored for year 1 yet: the typed columns are empty, their derived cells "0"; last year
  // (the opening position) fills 上年数 and 期初数.
  StatementEntryForm form = team::LoadStatementEntry(ctx);
  EXPECT_EQ(form.company, "U1");
  EXPECT_EQ(form.year, "1");
  EXPECT_FALSE(form.locked);
  EXPECT_FALSE(form.forcedSubmissionShown);
  EXPECT_EQ(form.expense.text(1, 1), "");
  // An empty typed column still gives a derived total of "0", because the total is recalculated
  // when the form loads.
  EXPECT_EQ(form.expense.text(10, 1), "0");
  EXPECT_EQ(form.income.text(1, 1), "34");
  EXPECT_EQ(form.income.text(12, 1), "3");
  EXPECT_EQ(form.income.text(12, 2), "0");
  EXPECT_EQ(form.balance.text(2, 1), "20");
  EXPECT_EQ(form.balance.text(13, 1), "105");
  EXPECT_EQ(form.balance.text(13, 4), "105");
  EXPECT_EQ(form.balance.text(10, 5), "14");  // 11 + 3
  EXPECT_EQ(form.balance.text(2, 2), "");

  // This year's rows fill the typed columns.
  db().insertRow("T综合费用明细表", {"U1", "1", "4", "1", "", "", "", "", "", "", "", "5"});
  db().insertRow("T利润表", {"U1", "1", "10", "4", "", "", "", "", "", "", "", "", "2", ""});
  db().insertRow("T资产负债表",
                 {"U1", "1", "16", "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "2", "0", "50", "14", "3"});
  form = team::LoadStatementEntry(ctx);
  EXPECT_EQ(form.expense.text(2, 1), "1");
  EXPECT_EQ(form.expense.text(10, 1), "5");
  EXPECT_EQ(form.income.text(11, 2), "2");
  // The stored income row holds sales 10, cost 4 and tax 2; the derived 净利 comes from them and the
  // expense total 5, not from a stored total.
  EXPECT_EQ(form.income.text(12, 2), "-1");  // 10 - 4 - 5 - 2
  EXPECT_EQ(form.balance.text(2, 2), "16");
  EXPECT_EQ(form.balance.text(5, 5), "2");
  // Balance row 11 of column 5 takes the income statement's 净利, -1.
  EXPECT_EQ(form.balance.text(11, 5), "-1");

  // A second stored row for the year: neither is shown.
  db().insertRow("T利润表", {"U1", "1", "99", "", "", "", "", "", "", "", "", "", "", ""});
  form = team::LoadStatementEntry(ctx);
  EXPECT_EQ(form.income.text(1, 2), "");
  EXPECT_EQ(form.income.text(1, 1), "34");
}

TEST_P(StatementEntryDbTest, LocksWhenSubmittedOrInAnotherYearAndShowsForcedSubmissionOnlyWhenSwitchedOn) {
  struct Case {
    const char* flag;
    const char* instructorYear;
    const char* forced;
    bool locked;
    bool forcedShown;
  };
  for (const Case& c :
       {Case{"0", "1", "1", false, true}, Case{"1", "1", "0", true, false}, Case{"0", "2", "", true, false}}) {
    db().execute("update 公司业务标志信息 set 财务标志=? where 公司名称='U1'", {c.flag});
    db().execute("update 系统参数 set 年度业务点=?", {c.instructorYear});
    db().execute("update 规则库_功能可视化 set 强行提交=?", {c.forced});
    const StatementEntryForm form = team::LoadStatementEntry(ctx);
    EXPECT_EQ(form.locked, c.locked) << c.flag << " " << c.instructorYear;
    EXPECT_EQ(form.forcedSubmissionShown, c.forcedShown) << c.forced;
    // A locked form still loads the stored statements for display.
    EXPECT_EQ(form.balance.text(13, 1), "105");  // shown all the same
  }
}

TEST_P(StatementEntryDbTest, InterimSaveReplacesTheYearsRowsWithRecalculatedNumbers) {
  StatementEntryForm form = TypedAutomatic();
  // The spaces around " 4.50 " are accepted as part of a number. The empty cell is stored as 0,
  // and the stale total 1 is replaced by the recalculated one.
  form.expense.setText(1, 1, " 4.50 ");
  form.expense.setText(2, 1, "");
  form.expense.setText(10, 1, "1");  // stale total
  ASSERT_EQ(team::SaveStatementEntry(ctx, form), "");
  form.expense.setText(1, 1, "4");
  // The second save replaces the first year-1 rows and does not add to them, so each table keeps
  // one row for U1 in year 1.
  ASSERT_EQ(team::SaveStatementEntry(ctx, form), "");

  for (const char* table : {"T综合费用明细表", "T利润表", "T资产负债表"})
    EXPECT_EQ(Count(table, "公司名称='U1' and 经营年度='1'"), "1") << table;
  // The stored expense row is 4 followed by zeros and the total 4. The second save's 4 replaced
  // the first save's 4.50.
  EXPECT_EQ(Stored("T综合费用明细表"), (common::TextRows{{"4", "0", "0", "0", "0", "0", "0", "0", "0", "4"}}));
  const statements::AutoStatements a = Automatic();
  QStringList income;
  for (int r = 1; r <= 12; ++r) income << a.income.text(r, 2);
  EXPECT_EQ(Stored("T利润表"), common::TextRows{income});
  // Equity: 股东资本 + 利润留存 + 年度净利 of the saved sheet.
  EXPECT_EQ(db().scalar("select 当前权益 from 公司信息 where 公司='U1'"),
            common::FormatNumber(a.balance.number(12, 5)));
  // The year-0 rows and U2's rows are untouched; nothing flagged, penalised or logged.
  EXPECT_EQ(Count("T资产负债表", "经营年度='0'"), "2");
  EXPECT_EQ(Flag(), "0");
  EXPECT_EQ(Count("记录罚分"), "0");
  EXPECT_EQ(Count("记录操作"), "0");
}

TEST_P(StatementEntryDbTest, InterimSaveRefusesATypedCellThatIsNoNumberOrALockedYear) {
  // A first save gives a stored balance row; the end of the test checks that no later refused save
  // changed it.
  StatementEntryForm saved = TypedAutomatic();
  ASSERT_EQ(team::SaveStatementEntry(ctx, saved), "");
  const common::TextRows before = Stored("T资产负债表");

  struct Case {
    Sheet sheet;
    int row;
    int col;
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           // Each message names the sheet, the item's label and the text as typed. "1,5" is not
           // taken as a number.
           Case{Sheet::Expense, 1, 1, "12abc", "综合费用表“管理费”填写的“12abc”不是数字，请更正后重试"},
           Case{Sheet::Income, 8, 2, "1,5", "利润表“财务收入或支出”填写的“1,5”不是数字，请更正后重试"},
           Case{Sheet::Balance, 2, 5, "x", "资产负债表“长期借款”填写的“x”不是数字，请更正后重试"},
       }) {
    StatementEntryForm form = TypedAutomatic();
    form.sheet(c.sheet).setText(c.row, c.col, QString::fromUtf8(c.text));
    // A valid change made in the same form as the bad cell. The final comparison with before shows
    // that a refused save writes nothing, not even the valid cells.
    form.balance.setText(2, 2, "1");  // a change that must not be stored
    EXPECT_EQ(team::SaveStatementEntry(ctx, form), QString::fromUtf8(c.message));
  }
  // Submitted in the meantime (another seat of the company, or the instructor's year advance).
  db().execute("update 公司业务标志信息 set 财务标志='1' where 公司名称='U1'");
  StatementEntryForm form = TypedAutomatic();
  form.balance.setText(2, 2, "1");
  EXPECT_EQ(team::SaveStatementEntry(ctx, form), team::kEntryLocked);
  EXPECT_EQ(Stored("T资产负债表"), before);
}

}  // namespace
