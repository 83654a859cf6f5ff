// The submissions: the check against the automatic statements with its penalty, and the paid
// forced submission.
#include <gtest/gtest.h>

#include "team/seat/StatementSubmission.h"
#include "tests/team/seat/StatementEntryFixture.h"

using team::EntryCell;
using team::Sheet;
using team::StatementEntryForm;

namespace {

class StatementSubmissionTest : public seattest::StatementEntryTest {
 protected:
  // Joins each 记录罚分 row with commas and the rows with "|", in 序号 order, so the text also shows the
  // order and number of penalties.
  QString Penalties() {
    common::TextRows rows = db().query("select 公司, 年度, 超时项目, 分数, count from 记录罚分 order by 序号");
    QStringList lines;
    for (const common::TextRow& row : rows) lines << row.join(',');
    return lines.join('|');
  }
  // What a submission may have written, to compare before and after.
  common::TextRows Written() {
    // Everything a submission or forced submission may write: the three statement tables, the
    // flags, equity, cash, and the row counts of the record tables. Each query is ordered, so two
    // snapshots are equal only if nothing changed.
    common::TextRows all;
    for (const char* sql :
         {"select * from T综合费用明细表 order by 公司名称, 经营年度",
          "select * from T利润表 order by 公司名称, 经营年度", "select * from T资产负债表 order by 公司名称, 经营年度",
          "select 公司名称, 财务标志 from 公司业务标志信息 order by 公司名称",
          "select 公司, 当前权益 from 公司信息 order by 公司", "select 现金 from 记录现金 order by 公司",
          "select count(*) from 记录罚分", "select count(*) from 记录费用", "select count(*) from 日志",
          "select count(*) from 记录操作"})
      all += db().query(sql);
    return all;
  }
};
MERIDEX_ON_BACKENDS(StatementSubmissionTest);

TEST_P(StatementSubmissionTest, TheAutomaticFiguresAreAcceptedEvenWithStaleTotals) {
  // A refused attempt first: it does not stand in the way.
  StatementEntryForm wrong = TypedAutomatic();
  // A figure that differs makes this attempt refused; it leaves its penalty but no statements.
  wrong.balance.setText(3, 2, "99");
  EXPECT_FALSE(team::SubmitStatements(ctx, book, wrong).accepted());

  StatementEntryForm form = TypedAutomatic();
  // Derived cells that are wrong when submitted do not cause a refusal here, so the check does not
  // rest on the derived cells as typed.
  form.income.setText(12, 2, "12345");  // a derived cell not yet recalculated
  form.balance.setText(13, 2, "0");
  const team::SubmissionResult result = team::SubmitStatements(ctx, book, form);
  EXPECT_TRUE(result.accepted());
  EXPECT_EQ(result.refusal, "");
  EXPECT_EQ(result.differences.total(), 0);

  // The only penalty row is the refused attempt's: 5 points and a count of 1.
  EXPECT_EQ(Penalties(), "U1,1,报表错误,5,1");  // the refused attempt's only
  EXPECT_EQ(Flag(), "1");
  EXPECT_EQ(Flag("U2"), "0");
  const statements::AutoStatements a = Automatic();
  QStringList balance;
  for (int c : {2, 5})
    for (int r : statements::kBalanceItemRows) balance << a.balance.text(r, c);
  EXPECT_EQ(Stored("T资产负债表"), common::TextRows{balance});
  EXPECT_EQ(db().query("select 公司, 年度, 当前窗体, 数量, 摘要 from 记录操作"),
            (common::TextRows{{"U1", "1", "报表登记", "0", "通过提交铵钮对报表数据保存成功"}}));
  // Submitted: nothing more may change.
  EXPECT_EQ(team::SubmitStatements(ctx, book, form).refusal, team::kEntryLocked);
}

TEST_P(StatementSubmissionTest, EachWrongLineCountsItsCellsAndTheTotalsItFeeds) {
  // Each case gives the differing-cell counts per sheet and the exact list of differing cells, in
  // the order the result reports them.
  struct Case {
    const char* what;
    Sheet sheet;
    int row;
    int col;
    int expense, income, balance;
    std::vector<EntryCell> cells;
  };
  const Case cases[] = {
      // 现金 feeds 流动资产合计 and 资产合计.
      {"现金",
       Sheet::Balance,
       2,
       2,
       0,
       0,
       3,
       {{Sheet::Balance, 2, 2}, {Sheet::Balance, 7, 2}, {Sheet::Balance, 13, 2}}},
      // 所得税 feeds 净利润, and through them 应交税费 and 年度净利, which cancel in the grand total.
      {"所得税",
       Sheet::Income,
       11,
       2,
       0,
       2,
       4,
       {{Sheet::Income, 11, 2},
        {Sheet::Income, 12, 2},
        {Sheet::Balance, 5, 5},
        {Sheet::Balance, 7, 5},
        {Sheet::Balance, 11, 5},
        {Sheet::Balance, 12, 5}}},
      // 管理费 runs through the whole income statement into the equity.
      {"管理费",
       Sheet::Expense,
       1,
       1,
       2,
       5,
       3,
       {{Sheet::Expense, 1, 1},
        {Sheet::Expense, 10, 1},
        {Sheet::Income, 4, 2},
        {Sheet::Income, 5, 2},
        {Sheet::Income, 7, 2},
        {Sheet::Income, 10, 2},
        {Sheet::Income, 12, 2},
        {Sheet::Balance, 11, 5},
        {Sheet::Balance, 12, 5},
        {Sheet::Balance, 13, 5}}},
  };
  int attempts = 0;
  for (const Case& c : cases) {
    StatementEntryForm form = TypedAutomatic();
    // Adding 1 to one typed figure makes every cell derived from it differ too.
    form.sheet(c.sheet).setNumber(c.row, c.col, form.sheet(c.sheet).number(c.row, c.col) + 1);
    const team::SubmissionResult result = team::SubmitStatements(ctx, book, form);
    ++attempts;
    EXPECT_EQ(result.refusal, "") << c.what;
    EXPECT_EQ((std::vector{result.differences.expense, result.differences.income, result.differences.balance}),
              (std::vector{c.expense, c.income, c.balance}))
        << c.what;
    EXPECT_EQ(result.differences.cells, c.cells) << c.what;
    EXPECT_FALSE(result.accepted());
    // One penalty row per refused attempt, also for the same figures again.
    EXPECT_EQ(Count("记录罚分", "公司='U1' and 年度='1' and 超时项目='报表错误' and 分数=5 and count=1"),
              QString::number(attempts));
  }
  // No refused attempt sets the flag, stores statements or records an operation.
  EXPECT_EQ(Flag(), "0");
  EXPECT_EQ(Count("T利润表", "经营年度='1'"), "0");
  EXPECT_EQ(Count("记录操作"), "0");
}

TEST_P(StatementSubmissionTest, ASubmissionRefusedOrFailingHalfWayWritesNothing) {
  const common::TextRows before = Written();
  StatementEntryForm form = TypedAutomatic();
  form.balance.setText(2, 2, "abc");
  // A cell that is not a number is refused before any check, so no penalty is written and the
  // snapshot is unchanged.
  EXPECT_EQ(team::SubmitStatements(ctx, book, form).refusal, "资产负债表“现金”填写的“abc”不是数字，请更正后重试");
  EXPECT_EQ(Written(), before);

  // The year advanced while the window was open: the statements are closed.
  db().execute("update 系统参数 set 年度业务点='2'");
  form = TypedAutomatic();
  EXPECT_EQ(team::SubmitStatements(ctx, book, form).refusal, team::kEntryLocked);
  EXPECT_EQ(team::ForceSubmission(ctx, book, form), team::kEntryLocked);
  EXPECT_EQ(Written(), before);
  db().execute("update 系统参数 set 年度业务点='1'");

  // The operation record, the last write, fails: the statements, the flag and the fee are undone.
  db().execute("update 规则库_重要参数 set 强行平账收费=5");
  // The rules are loaded again so the book has the fee of 5 that was just set.
  rules::LoadTeamRules(db(), book);
  ctx.AutoStatementTotals = nullptr;
  form = TypedAutomatic();
  // The DbError reaches the caller, and the unchanged snapshot shows that the earlier writes were
  // undone with it.
  EXPECT_THROW(team::SubmitStatements(ctx, book, form), common::DbError);
  EXPECT_THROW(team::ForceSubmission(ctx, book, form), common::DbError);
  EXPECT_EQ(Written(), before);
}

TEST_P(StatementSubmissionTest, ForcedSubmissionPaysItsFeeWhenTheCashCoversIt) {
  struct Case {
    double fee;
    double cash;
    bool done;
  };
  // A forced submission goes through when the cash is equal to the fee or more: 0 covers 0 and 5
  // covers 5, but 4 does not cover 5.
  for (const Case& c : {Case{0, 0, true}, Case{5, 5, true}, Case{5, 4, false}}) {
    SCOPED_TRACE(testing::Message() << "fee " << c.fee << ", cash " << c.cash);
    // All cases share one database, so each case first removes the previous case's year-1
    // statements, fee, journal and flag.
    db().execute("delete from T综合费用明细表 where 经营年度='1'");
    db().execute("delete from T利润表 where 经营年度='1'");
    db().execute("delete from T资产负债表 where 经营年度='1'");
    db().execute("delete from 记录费用 where 费用类型='其他费用'");
    db().execute("delete from 日志");
    db().execute("update 公司业务标志信息 set 财务标志='0'");
    db().execute("update 记录现金 set 现金=? where 公司='U1'", {c.cash});
    db().execute("update 规则库_重要参数 set 强行平账收费=?", {c.fee});
    // Loaded again so the question and the submission see this case's fee.
    rules::LoadTeamRules(db(), book);
    EXPECT_EQ(team::ForcedSubmissionQuestion(book),
              "你确定要由系统帮助，强行提交报表吗？该操作将需要交纳信息费：" + common::FormatNumber(c.fee) + "W");

    StatementEntryForm form = TypedAutomatic();
    // A forced submission ignores the typed figures; afterwards the form holds the automatic 4.
    form.expense.setText(1, 1, "77");  // the players' own figures do not count
    const QString answer = team::ForceSubmission(ctx, book, form);
    if (!c.done) {
      EXPECT_EQ(answer, team::kForcedCashShort);
      EXPECT_EQ(Flag(), "0");
      EXPECT_EQ(Count("T利润表", "经营年度='1'"), "0");
      EXPECT_EQ(Count("日志"), "0");
      // A shortfall leaves the cash at 4; nothing is paid.
      EXPECT_EQ(db().scalar("select 现金 from 记录现金 where 公司='U1'"), "4");
      continue;
    }
    EXPECT_EQ(answer, "");
    EXPECT_EQ(Flag(), "1");
    EXPECT_EQ(db().scalar("select 现金 from 记录现金 where 公司='U1'"), "0");
    // The stored statements are the automatic ones after the fee: 其他 holds it, the cash lacks it.
    const statements::AutoStatements a = Automatic();
    // The automatic statements are computed after the payment, so item 9 holds the fee and the
    // stored expense row matches them.
    EXPECT_EQ(a.expense.text(9, 1), common::FormatNumber(c.fee));
    QStringList expense;
    for (int r = 1; r <= 10; ++r) expense << a.expense.text(r, 1);
    EXPECT_EQ(Stored("T综合费用明细表"), common::TextRows{expense});
    EXPECT_EQ(form.expense.text(1, 1), "4");
    // Paying the fee took all the cash, so 现金 on the form's balance sheet is 0.
    EXPECT_EQ(form.balance.text(2, 2), "0");
    EXPECT_EQ(Count("记录罚分"), "0");
    // Two operation rows with this 摘要 when a fee was paid, one when it was free.
    EXPECT_EQ(Count("记录操作", "摘要='通过强行提交铵钮对报表数据保存成功'"), c.fee == 0 ? "1" : "2");
    if (c.fee == 0) {
      EXPECT_EQ(Count("记录费用", "费用类型='其他费用'"), "0");
      EXPECT_EQ(Count("日志"), "0");
    } else {
      EXPECT_EQ(db().query("select 费用数量, 支出项目 from 记录费用 where 费用类型='其他费用'"),
                (common::TextRows{{"5", "强行平账收费"}}));
      const common::TextRows journal =
          db().query("select 业务类型, 数量, 业务代号, 收付类型, 摘要, TB, TC, TF, length(TE) from 日志");
      EXPECT_EQ(journal, (common::TextRows{{"支付管理费及其他", "5", "U1-延迟报表", "付", "强行平账收费", "C", "5",
                                            "财务报表", "10"}}));
    }
  }
}

}  // namespace
