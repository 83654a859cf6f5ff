// The instructor's corrections: only what was changed is written, against the values stored at
// the apply; the advertising refund; the equity increase with its journal and operation record.
#include <gtest/gtest.h>

#include "common/Password.h"
#include "instructor/control/Corrections.h"
#include "tests/instructor/ControlFixture.h"
#include "tests/support/LockWaits.h"

using namespace instructor;

namespace {

// Each test starts from a reset to 12 companies over 3 years with year "1" current. `loaded` holds
// the window as read at load time and `edited` is the copy a test changes. ApplyCorrections gets
// both, so a field left equal in the two is a field the test did not touch.
class CorrectionsTest : public testsupport::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // A skipped backend has no database to reset, so setup stops here.
    if (IsSkipped()) return;
    resetGame(12, 3);
    ctx.CurrentYear = "1";
    // LoadCorrections reads the rows for the current year, so CurrentYear has to be set before
    // this call.
    loaded = LoadCorrections(ctx, book);
    edited = loaded;
  }
  // Returns a reference into `edited`, so a change made through it goes into the form passed to
  // ApplyCorrections. An unknown code throws, which fails the test instead of silently editing
  // nothing.
  CorrectionRow& row(const char* company) {
    for (CorrectionRow& r : edited.rows)
      if (r.company == QString::fromUtf8(company)) return r;
    throw std::logic_error("no such company");
  }
  double cash(const char* company) {
    return value("select 现金 from 记录现金 where 公司 = ?", {QString::fromUtf8(company)}).toDouble();
  }
  // A paid advertising of 12 this year, as the team's submission books it.
  void advertise(const char* company) {
    const QString co = QString::fromUtf8(company);
    // The bids 7 + 5 + 1 add up to 12, the same amount taken from 现金, booked as 记录费用 and logged in
    // 日志 below.
    db().execute("update 广告费 set P1 = 7, P5 = 5, ISO9000 = 1 where 公司 = ? and 年度 = '1' and 市场 = '本地'", {co});
    db().execute("update 记录现金 set 现金 = 现金 - 12 where 公司 = ?", {co});
    addExpense(co, 1, "广告费", 12, "");
    db().execute("insert into 日志(公司, 年度, 季度, 业务类型, 数量) values(?, '1', '1', '支付广告费', 12)", {co});
    // With 广告标志 at "1", a reload of the window shows the company as advertised.
    setFlag("广告标志", "1", co);
  }

  CorrectionsForm loaded, edited;
};
MERIDEX_ON_BACKENDS(CorrectionsTest);

TEST_P(CorrectionsTest, ListsTheCompaniesInNumberOrderWithoutTheInstructor) {
  QStringList order;
  for (const CorrectionRow& r : loaded.rows) order << r.company;
  // U10 to U12 come after U9, so the order is by number and not by text (as text, "U10" would sort
  // right after "U1"). S1 is not in the list.
  EXPECT_EQ(order, (QStringList{"U1", "U2", "U3", "U4", "U5", "U6", "U7", "U8", "U9", "U10", "U11", "U12"}));
  EXPECT_FALSE(loaded.rows[0].equity.isEmpty());
  EXPECT_EQ(loaded.rows[0].cash, value("select 现金 from 记录现金 where 公司 = 'U1'"));
}

// The changes below are made after `loaded` was filled. Because `edited` equals `loaded`, the
// apply must not write the window's older values over them.
TEST_P(CorrectionsTest, AnApplyWithoutChangesLeavesWhatTeamsAndTheCountdownDidMeanwhile) {
  advertise("U2");  // after the window was filled
  db().execute("update 记录取消比赛资格 set 比赛资格 = '1' where 公司 = 'U5'");
  db().insertRow("记录破产", {"U6", "0"});
  // The 序号 is kept, so the check below shows the bankruptcy row was neither removed nor written
  // again under a new number.
  const QString bankruptNumber = value("select max(序号) from 记录破产");
  ASSERT_EQ(ApplyCorrections(ctx, book, loaded, edited), "");
  EXPECT_EQ(value("select 广告标志 from 公司业务标志信息 where 公司名称 = 'U2'"), "1");
  EXPECT_EQ(count("记录费用", "公司 = 'U2' and 费用类型 = '广告费'"), 1);
  EXPECT_EQ(value("select 比赛资格 from 记录取消比赛资格 where 公司 = 'U5'"), "1");
  EXPECT_EQ(rows("select 序号, 公司 from 记录破产"), (common::TextRows{{bankruptNumber, "U6"}}));
}

TEST_P(CorrectionsTest, ClearingTheAdvertisingMarkRefundsTheYearsAdvertising) {
  advertise("U2");
  advertise("U3");
  // The window is reloaded after advertising, so `loaded` shows U2 as advertised. Clearing the
  // mark then differs from the loaded value, which is what makes the apply act.
  loaded = LoadCorrections(ctx, book);
  edited = loaded;
  row("U2").advertised = false;
  const double before = cash("U2");
  ASSERT_EQ(ApplyCorrections(ctx, book, loaded, edited), "");
  // The refund is the 12 that advertise() took.
  EXPECT_EQ(cash("U2"), before + 12);
  EXPECT_EQ(count("广告费", "公司 = 'U2' and 年度 = '1' and (P1 <> 0 or P5 <> 0 or ISO9000 <> 0)"), 0);
  EXPECT_EQ(count("记录费用", "公司 = 'U2' and 费用类型 = '广告费'"), 0);
  EXPECT_EQ(count("日志", "公司 = 'U2' and 业务类型 = '支付广告费'"), 0);
  EXPECT_EQ(value("select 广告标志 from 公司业务标志信息 where 公司名称 = 'U2'"), "0");
  // The company next to it keeps its advertising.
  EXPECT_EQ(count("记录费用", "公司 = 'U3' and 费用类型 = '广告费'"), 1);
  EXPECT_EQ(value("select 广告标志 from 公司业务标志信息 where 公司名称 = 'U3'"), "1");
}

// The increase is added to the 现金 stored when the apply runs, not to the cash read at load time.
// Starting from 100, for example: 100 − 4 = 96 is stored, and the apply leaves 106.
TEST_P(CorrectionsTest, EquityIncreaseRaisesCapitalAndCashAsStoredNow) {
  CorrectionRow& u3 = row("U3");
  const double equity = u3.equity.toDouble(), capital = u3.capital.toDouble();
  db().execute("update 记录现金 set 现金 = 现金 - 4 where 公司 = 'U3'");  // a team's payment after loading
  const double cashNow = cash("U3");
  u3.increase = "10";
  // The same apply also marks U3 bankrupt. The journal row checked below carries that bankruptcy's
  // 序号 as its 业务代号.
  u3.bankrupt = true;
  // An amount that is not a number still leaves an operation record for U4, with 0 as its
  // quantity.
  row("U4").increase = "abc";
  row("U5").password = "neu pass";
  ASSERT_EQ(ApplyCorrections(ctx, book, loaded, edited), "");

  EXPECT_EQ(value("select 当前权益 from 公司信息 where 公司名称 = 'U3'").toDouble(), equity + 10);
  EXPECT_EQ(value("select 股本 from 公司信息 where 公司名称 = 'U3'").toDouble(), capital + 10);
  EXPECT_EQ(cash("U3"), cashNow + 10);
  const QString bankruptNumber = value("select max(序号) from 记录破产 where 公司 = 'U3'");
  ASSERT_FALSE(bankruptNumber.isEmpty());
  EXPECT_EQ(rows("select 业务代号, 收付类型, 摘要, TC, TF from 日志 where 公司 = 'U3' and 业务类型 = '增加权益'"),
            (common::TextRows{{bankruptNumber, "收", "增加权益10W", "10", "其他业务"}}));
  EXPECT_EQ(rows("select 公司, 数量, 摘要 from 记录操作 where 当前窗体 = '增加公司权益' order by 序号"),
            (common::TextRows{{"S1", "10", "U3公司增加权益10W"}, {"S1", "0", "U4公司增加权益0W"}}));
  EXPECT_TRUE(ctx.CurrentCompany.isEmpty());
  // The new password is stored hashed and logs in.
  const QString stored = value("select 密码 from 公司信息 where 公司名称 = 'U5'");
  EXPECT_NE(stored, "neu pass");
  EXPECT_TRUE(common::CheckPassword(stored, "neu pass"));
}

// U2's increase is out of range, so nothing is written, not even U1's valid increase and
// disqualification, which come earlier in the list.
TEST_P(CorrectionsTest, AnAmountOutsideSixteenBitsWritesNothing) {
  row("U1").increase = "5";
  row("U1").disqualified = true;
  row("U2").increase = "40000";
  const double before = cash("U1");
  EXPECT_EQ(ApplyCorrections(ctx, book, loaded, edited), "U2公司的权益、股本或现金超出范围（-32768～32767），没有修改");
  EXPECT_EQ(cash("U1"), before);
  EXPECT_EQ(count("记录取消比赛资格", "比赛资格 = '1'"), 0);
  EXPECT_EQ(count("日志", "业务类型 = '增加权益'"), 0);
}

TEST_P(CorrectionsTest, MarksRemovedInTheWindowAreRemoved) {
  // Both marks are set before the window is loaded, so `loaded` shows them set and clearing them
  // in `edited` counts as a change.
  db().insertRow("记录破产", {"U6", "0"});
  db().execute("update 记录取消比赛资格 set 比赛资格 = '1' where 公司 = 'U7'");
  loaded = LoadCorrections(ctx, book);
  edited = loaded;
  EXPECT_TRUE(row("U6").bankrupt);
  EXPECT_TRUE(row("U7").disqualified);
  row("U6").bankrupt = false;
  row("U7").disqualified = false;
  ASSERT_EQ(ApplyCorrections(ctx, book, loaded, edited), "");
  EXPECT_EQ(count("记录破产"), 0);
  EXPECT_EQ(count("记录取消比赛资格", "比赛资格 = '1'"), 0);
}

// A team's payment is under way (its transaction open, the cash taken) when the instructor applies
// an increase: the instructor's program waits for it, and the payment and the increase both count.
TEST_P(CorrectionsTest, AnIncreaseAppliedWhileATeamPaysKeepsThePayment) {
  const double before = cash("U3");
  row("U3").increase = "10";
  testsupport::HeldTransaction payment(game(), [](common::ProgramContext& team) {
    team.db().execute("update 记录现金 set 现金 = 现金 - 4 where 公司 = 'U3'");
  });
  // The team's update has run and its transaction is still open when the apply starts.
  payment.waitForWork();
  const QString answer = ApplyCorrections(ctx, book, loaded, edited);
  EXPECT_EQ(payment.release(), "");
  EXPECT_EQ(answer, "");
  // Both changes count: for example, 100 − 4 + 10 = 106.
  EXPECT_EQ(cash("U3"), before - 4 + 10);
}

}  // namespace
