/*
 * Checks the game-data reset and the opening balance sheet. 其他数据初始化 must wipe the seeded "played
 * game". The year-0 sheet is either read from T资产负债表 or derived from the template company's
 * records. ConfirmOpeningBalanceSheet writes it for every company only when its recalculated
 * totals balance. SeedPlayedGame dirties every table the reset touches and expectResetDone checks
 * each one, so a test can show that a refused sheet left the dirt in place and an accepted one
 * cleared it.
 */
#include <gtest/gtest.h>

#include "common/Password.h"
#include "statements/GameDataReset.h"
#include "statements/OpeningBalanceSheet.h"
#include "tests/statements/StatementsFixture.h"

using namespace statements;

namespace {

class OpeningBalanceSheetTest : public statementstest::StatementsTest {
 protected:
  common::Database& d() { return ctx.db(); }
  // Counts the rows of the table named by the caller; only literal table names are passed here.
  int count(const char* table) { return d().scalar(QStringLiteral("select count(*) from ") + table).toInt(); }
  static QStringList column(const StatementTable& t, int col) {
    QStringList texts;
    // Takes rows 1 to 13 and leaves out heading row 0, so each expected list has 13 entries; rows
    // 1 and 8 are section headings and read empty.
    for (int r = 1; r <= 13; ++r) texts << t.text(r, col);
    return texts;
  }
  // What an earlier class left behind.
  void SeedPlayedGame() {
    SeedOpeningCompany("U1");
    SeedOpeningCompany("U2");
    // Gives both companies a password, a timestamp state, named people and a mid-game step, so
    // expectResetDone can see each one cleared.
    d().execute(
        "update 公司信息 set 密码=?, 状态='2024-01-01 10:00:00', 总经理='张三', 公司名='甲', 当前时间='7', "
        "当前业务='财务报表' where 公司 in ('U1','U2')",
        {common::HashPassword("team")});
    // The instructor row S1 gets its own password, which the reset must keep.
    d().execute("update 公司信息 set 密码=? where 公司='S1'", {common::HashPassword("coach")});
    d().execute("update 公司业务标志信息 set 广告标志='1', 财务标志='1', 广告投递时间=5, 放单标志='1'");
    d().insertRow("T利润表", {"U1", "1", "1", "", "", "", "", "", "", "", "", "", "", ""});
    d().insertRow("T综合费用明细表", {"U1", "1", "1", "", "", "", "", "", "", "", "", ""});
    d().insertRow("T资产负债表", {"U1", "1", "1", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
    // A won and delivered order; after the reset the row stays, but its company and times are
    // blanked and 完毕标志 reads "1".
    d().insertRow("市场订单", {"1LP101", "P1", 4, 5, 20, "2", "", "本地", "1", "U1", "3", "7", "1", "", ""});
    d().insertRow("广告费", {"本地", 1, 2, 3, 4, 5, 1, 1, "U1", "1"});
    d().insertRow("公司员工表", {"U1", "张三", "总经理", "", QByteArray("x"), ""});
    // Seeds rows in tables that the reset empties; expectResetDone counts each of them back to 0.
    for (const char* table : {"Xq_记账凭证", "Xq_销售订单"}) d().insertRow(table, {"U1", "x"});
    d().insertRow("记录企业交易", {"出售", "P1", "U1", "U2", "", "1", "5", ""});
    d().insertRow("日志", {"U1", "1", "1", "贷款", 1, "", "收", "", "", "", 1, "", "", ""});
    d().insertRow("记录费用", {"U1", 1, "1", "广告费", 1, "", 1, ""});
    d().insertRow("记录其他收支", {"U1", "1", "1", "其他收入", 1, "", 1, ""});
    d().insertRow("记录罚分", {"U1", "1", "报表超时", 3, 1});
    d().insertRow("项目开发", {"U1", "产品", "P2", "1", "1", ""});
  }
  void expectResetDone() {
    // Every company, the instructor included, goes back to quarter counter 1 at step 广告业务, with
    // state, manager and name blanked.
    EXPECT_EQ(d().query("select 公司, 当前时间, 当前业务, 状态, 总经理, 公司名 from 公司信息 order by 序号"),
              (common::TextRows{{"S1", "1", "广告业务", "", "", ""},
                                {"U1", "1", "广告业务", "", "", ""},
                                {"U2", "1", "广告业务", "", "", ""}}));
    // The companies log in without a password; the instructor keeps theirs.
    EXPECT_EQ(d().query("select 密码 from 公司信息 where 公司<>'S1'"), (common::TextRows{{""}, {""}}));
    EXPECT_TRUE(common::CheckPassword(d().scalar("select 密码 from 公司信息 where 公司='S1'"), "coach"));
    EXPECT_EQ(d().query("select distinct 广告标志, 财务标志, 广告投递时间, 放单标志 from 公司业务标志信息"),
              (common::TextRows{{"0", "0", "1", "0"}}));
    // Five posts for each of six companies, U1 to U6, although the seed held a single staff row
    // for U1; the reset rebuilds this table itself.
    EXPECT_EQ(count("公司员工表"), 5 * 6);
    QStringList posts;
    for (const common::TextRow& row : d().query("select 职务, 姓名, 描述, 备用 from 公司员工表 where 公司='U6'"))
      posts << row.join(QLatin1Char('/'));
    // Both lists are sorted, so the check does not depend on the order the rows come back in.
    posts.sort();
    QStringList expected{"总经理///", "财务主管///", "销售主管///", "生产主管///", "采购主管///"};
    expected.sort();
    EXPECT_EQ(posts, expected);
    EXPECT_EQ(d().query("select 选择公司, 开始时间, 到期时间, 完毕标志 from 市场订单"),
              (common::TextRows{{"", "", "", "1"}}));
    EXPECT_EQ(d().query("select P1, P4, P5, ISO9000 from 广告费"), (common::TextRows{{"0", "0", "5", "0"}}));
    EXPECT_EQ(d().query("select distinct 经营年度 from T利润表"), (common::TextRows{{"0"}}));
    EXPECT_EQ(d().query("select distinct 经营年度 from T综合费用明细表"), (common::TextRows{{"0"}}));
    for (const char* table :
         {"Xq_记账凭证", "Xq_销售订单", "记录企业交易", "日志", "记录费用", "记录其他收支", "记录罚分", "项目开发"})
      EXPECT_EQ(count(table), 0) << table;
    // Only U1 and U2 have cash rows, so a count of 2 shows the reset leaves this table alone.
    EXPECT_EQ(count("记录现金"), 2);  // the companies' holdings stay
  }
};
MERIDEX_ON_BACKENDS(OpeningBalanceSheetTest);

TEST_P(OpeningBalanceSheetTest, ResetClearsThePlayedGameAndIsRepeatable) {
  SeedPlayedGame();
  // Runs the reset twice: the second run, on an already reset database, must reach the same state.
  其他数据初始化(ctx);
  expectResetDone();
  其他数据初始化(ctx);
  expectResetDone();
}

TEST_P(OpeningBalanceSheetTest, SheetIsReadStoredOrDerivedFromTheTemplateCompany) {
  StatementTable none = BalanceTable();
  // Nothing is stored for kOpeningCompany, so every cell stays as BalanceTable created it.
  ReadStoredOpeningBalance(d(), kOpeningCompany, kOpeningYear, none);
  EXPECT_EQ(none, BalanceTable());  // nothing stored: the grid keeps its empty cells

  // Without a stored row the items only the sheet knows read "0".
  SeedOpeningCompany("U1");
  // Removes the seeded year-0 sheet, so derivation works from the records alone.
  d().execute("delete from T资产负债表");
  StatementTable derived = BalanceTable();
  DeriveOpeningBalance(d(), book, kOpeningCompany, derived);
  RecalculateOpeningTotals(derived);
  // Assets from U1's records: 20+15+8+6+3 = 52 current, plus 40 buildings and 13 machines = 53
  // fixed, 105 in all.
  EXPECT_EQ(column(derived, 1), (QStringList{"", "20", "15", "8", "6", "3", "52", "", "40", "13", "0", "53", "105"}));
  // The two loans of 20 give 40 and share capital is 50. Retained and net profit read 0 without a
  // stored row, so this side totals 90 and does not balance.
  EXPECT_EQ(column(derived, 4), (QStringList{"", "40", "0", "0", "0", "0", "40", "", "50", "0", "0", "50", "90"}));
  // Column 2 is a closing column; neither derivation nor recalculation fills it.
  EXPECT_EQ(column(derived, 2), QStringList(13, ""));

  // With the stored year-0 sheet they come from there, the rest from the records.
  d().insertRow("T资产负债表",
                {"U1", "0", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "0", "1", "11", "3"});
  StatementTable stored = BalanceTable();
  ReadStoredOpeningBalance(d(), kOpeningCompany, kOpeningYear, stored);
  // Reading only copies stored cells: the totals rows 7, 12 and 13 stay empty.
  EXPECT_EQ(column(stored, 4), (QStringList{"", "1", "1", "1", "1", "0", "", "", "1", "11", "3", "", ""}));
  DeriveOpeningBalance(d(), book, kOpeningCompany, derived);
  RecalculateOpeningTotals(derived);
  // Loans and share capital still come from the records; rows 5 (1), 10 (11) and 11 (3) show the
  // stored values. That gives 40+1 = 41 and 50+11+3 = 64, which together reach 105.
  EXPECT_EQ(column(derived, 4), (QStringList{"", "40", "0", "0", "1", "0", "41", "", "50", "11", "3", "64", "105"}));
}

TEST_P(OpeningBalanceSheetTest, ConfirmWritesTheSheetForEveryCompanyAfterTheReset) {
  SeedPlayedGame();
  StatementTable sheet = BalanceTable();
  DeriveOpeningBalance(d(), book, kOpeningCompany, sheet);
  // Raw material 3 is cleared and cash is raised from 20 to 23, so the asset side stays 105 and
  // the sheet is accepted.
  sheet.setText(6, 1, "");  // an empty cell counts 0 and is stored empty
  sheet.setText(2, 1, "23");
  ASSERT_TRUE(ConfirmOpeningBalanceSheet(ctx, sheet));
  expectResetDone();
  // Ordered by company number, so U1 to U6 come back in order.
  const common::TextRows rows =
      d().query("select * from T资产负债表 order by " + d().dialect().companyNumber("公司名称"));
  // Six companies after the reset, each given the same confirmed sheet; the emptied raw-material
  // cell is stored as "".
  ASSERT_EQ(rows.size(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(rows[i], (common::TextRow{QStringLiteral("U%1").arg(i + 1), "0", "23", "15", "8", "6", "", "40", "13",
                                        "0", "40", "0", "0", "1", "0", "50", "11", "3"}));
  EXPECT_EQ(d().query("select distinct 当前权益, 股本 from 公司信息"), (common::TextRows{{"50", "50"}}));
  EXPECT_EQ(d().query("select distinct 经营年度 from T利润表"), (common::TextRows{{"0"}}));
}

// The totals are recomputed before they are compared: a value typed after the last recalculation
// is not stored on stale totals, and a refused sheet writes nothing at all.
TEST_P(OpeningBalanceSheetTest, AnUnbalancedSheetIsRefusedAndNothingIsWritten) {
  SeedPlayedGame();
  StatementTable sheet = BalanceTable();
  DeriveOpeningBalance(d(), book, kOpeningCompany, sheet);
  RecalculateOpeningTotals(sheet);
  // Derived and recalculated, both totals agree, so any later mismatch comes from the typed value.
  ASSERT_EQ(sheet.text(13, 1), sheet.text(13, 4));
  sheet.setText(2, 1, "21");  // typed, totals not yet recalculated
  // Confirmation recalculates first: 21 instead of 20 makes the asset total 106 against 105.
  EXPECT_FALSE(ConfirmOpeningBalanceSheet(ctx, sheet));
  EXPECT_EQ(sheet.text(13, 1), "106");
  // Still the three seeded rows: two year-0 sheets and U1's year-1 sheet, so neither the reset nor
  // the write took place.
  EXPECT_EQ(d().scalar("select count(*) from T资产负债表"), "3");
  EXPECT_EQ(d().scalar("select 当前时间 from 公司信息 where 公司='U1'"), "7");
  EXPECT_EQ(d().scalar("select count(*) from 记录罚分"), "1");

  // Corrected, the same sheet goes through; a second confirmation gives the same result.
  sheet.setText(2, 1, "20");
  // Two confirmations in a row still leave one sheet per company, six in all.
  EXPECT_TRUE(ConfirmOpeningBalanceSheet(ctx, sheet));
  EXPECT_TRUE(ConfirmOpeningBalanceSheet(ctx, sheet));
  expectResetDone();
  EXPECT_EQ(d().scalar("select count(*) from T资产负债表"), "6");
}

}  // namespace
