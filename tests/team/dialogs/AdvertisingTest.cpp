/*
 * Tests how company U1 submits its advertising. It covers the cell checks and the submission text,
 * the notice and lock chosen at load from the release flag, the submission flag and the
 * re-submission rule, the fee and refund on a re-submission, and the Form7 window from typing to
 * submit. SetUp seeds one 广告费 row and one 广告_投放时间 row per market for both U1 and U2. Books()
 * snapshots every table a submission touches, so a refused submission can be shown to change
 * nothing. MERIDEX_ON_BACKENDS runs the parameterised tests on each backend.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <array>
#include <tuple>
#include <vector>

#include "common/Numbers.h"
#include "platform/ui/Grid.h"
#include "team/dialogs/AdvertisingSubmission.h"
#include "team/dialogs/ui/Form7.h"
#include "tests/support/RecordingDesk.h"
#include "tests/team/dialogs/MoneyFixture.h"

using common::TextRow;
using common::TextRows;
using team::AdCells;

namespace {

// Market names in row order: index 0 is 本地 and index 2 is 国内, matching the positions of the text
// groups.
const QStringList kMarkets{"本地", "区域", "国内", "亚洲", "国际"};
// A submission text has five colon-separated market groups of five comma-separated product
// amounts; this one puts 10 on the first product of the first market, 10 in total.
const QString kTen = "10,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0";

// U1 and U2 with this year's advertising rows; U1 has developed 本地 only.
class AdvertisingTest : public teamtest::MoneyTest {
 protected:
  void SetUp() override {
    MoneyTest::SetUp();
    // When the base fixture skips, the database is not set up, so nothing is seeded.
    if (IsSkipped()) return;
    for (const QString& company : {QStringLiteral("U1"), QStringLiteral("U2")})
      for (const QString& market : kMarkets) {
        // Year "1" rows start with every product amount at zero for both companies.
        db().insertRow("广告费", {market, 0, 0, 0, 0, 0, 0, 0, company, "1"});
        db().insertRow("广告_投放时间", {"", 0, company, market});
      }
  }
  // The release flag is written on U2's row and the submission flag on U1's; the rule value goes
  // into every row of 规则库_重要参数.
  void SetState(bool released, bool submitted, const QString& allow) {
    db().execute("update 公司业务标志信息 set 放单标志 = ? where 公司名称 = 'U2'", {released ? "1" : "0"});
    db().execute("update 公司业务标志信息 set 广告标志 = ? where 公司名称 = 'U1'", {submitted ? "1" : "0"});
    db().execute("update 规则库_重要参数 set 广告重投允许 = ?", {allow});
  }
  TextRow Ads(const QString& market) {
    // Returns the first row of the query: U1's five product amounts for the market in year 1, as
    // text.
    return db()
        .query("select P1, P2, P3, P4, P5 from 广告费 where 公司 = 'U1' and 市场 = ? and 年度 = '1'", {market})
        .value(0);
  }
  // Everything a submission or its refund touches, to compare before and after.
  TextRows Books() {
    // Each query is ordered by 序号 or 市场 so two snapshots compare row for row; cash is appended as
    // a final one-column row.
    TextRows all = db().query("select 公司, 费用类型, 费用数量, 支出项目 from 记录费用 order by 序号");
    all += Journal();
    all += db().query("select 市场, P1, P2, P3, P4, P5 from 广告费 where 公司 = 'U1' order by 市场");
    all += db().query("select 广告标志, 广告投递时间 from 公司业务标志信息 where 公司名称 = 'U1'");
    all << TextRow{Cash()};
    return all;
  }
};
MERIDEX_ON_BACKENDS(AdvertisingTest);

// CheckAdCells returns "" when every cell passes, else the refusal of the first bad cell in
// market-then-product order. In case four, (0,0) "-1" comes before (0,1) "abc", so the
// positive-amount refusal wins; case five reverses the order and gets the numeric refusal. "12.7"
// is sent as 12 and " 3 " as 3.
TEST(AdvertisingCells, TheFirstOffendingCellDecidesAndTheTextAlwaysHasFiveGroupsOfFive) {
  struct Case {
    std::vector<std::tuple<int, int, const char*>> typed;  // market, product, text
    const char* refusal;
    const char* text;  // with 本地 and 国内 shown
  };
  // The shown mask marks 本地 and 国内 visible and the other three hidden.
  const std::array<bool, 5> shown{true, false, true, false, false};
  for (const Case& c : {
           Case{{}, "", "0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"},
           Case{{{0, 0, "12.7"}, {0, 4, " 3 "}, {2, 1, "0"}}, "", "12,0,0,0,3:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"},
           // A hidden market sends zeros whatever its cells hold.
           Case{{{1, 0, "9"}, {2, 2, "4"}}, "", "0,0,0,0,0:0,0,0,0,0:0,0,4,0,0:0,0,0,0,0:0,0,0,0,0"},
           Case{{{0, 0, "-1"}, {0, 1, "abc"}}, "输入的广告费必须大于零", ""},
           Case{{{0, 1, "abc"}, {1, 0, "-1"}}, "输入的广告费必须是数字", ""},
           // Hidden cells are checked as well.
           Case{{{4, 4, "12x"}}, "输入的广告费必须是数字", ""},
       }) {
    AdCells cells;
    // Only the listed cells are filled; every other cell keeps AdCells' default.
    for (const auto& [i, j, text] : c.typed) cells[i][j] = QString::fromUtf8(text);
    EXPECT_EQ(team::CheckAdCells(cells), QString::fromUtf8(c.refusal));
    // An empty refusal means the cells were accepted, so only then is the text compared.
    if (*c.refusal == 0) {
      EXPECT_EQ(team::AdvertisingText(cells, shown), QString::fromUtf8(c.text));
    }
  }
}

// Each row gives the expected notice and lock for a combination of release, submission and rule. A
// locked case is also submitted, and must be refused with Books() unchanged.
TEST_P(AdvertisingTest, TheStateAtLoadAndAtSubmitFollowsReleaseSubmissionAndTheRule) {
  struct Case {
    bool released, submitted;
    const char* allow;
    const char* notice;
    bool locked;
  };
  for (const Case& c : {
           Case{false, false, "允许", "", false},
           Case{false, true, "允许", "本年度投放完毕，在放单前可以更改！", false},
           Case{false, true, "不允许", "本年度投放完毕！", true},
           Case{true, false, "允许", "本年度已经放单，广告费不能更改！", true},
           Case{true, true, "允许", "本年度投放完毕，在放单前可以更改！", true},
           Case{true, true, "不允许", "本年度投放完毕！", true},
       }) {
    SCOPED_TRACE(testing::Message() << c.released << c.submitted << c.allow);
    SetState(c.released, c.submitted, QString::fromUtf8(c.allow));
    const team::AdvertisingForm form = team::LoadAdvertising(engine);
    EXPECT_EQ(form.notice, QString::fromUtf8(c.notice));
    EXPECT_EQ(form.locked, c.locked);
    // Unlocked cases are not submitted here; the accepted path is covered by the later tests.
    if (!c.locked) continue;
    // The lock holds at submit as well, when it came after the window opened.
    const TextRows before = Books();
    EXPECT_NE(team::SubmitAdvertising(engine, kTen), "");
    EXPECT_EQ(Books(), before);
  }
  // Released while the window was open: the submission is refused with the lock's message.
  SetState(false, false, "允许");
  ASSERT_FALSE(team::LoadAdvertising(engine).locked);
  SetState(true, false, "允许");
  EXPECT_EQ(team::SubmitAdvertising(engine, kTen), "本年度已经放单，广告费不能更改！");
}

// A stored 7 shows as "7" and a stored 0 as empty; setting 国内市场 in 记录研发 makes index 2 shown next
// to 本地.
TEST_P(AdvertisingTest, LoadingShowsDevelopedMarketsAndZeroAsEmpty) {
  db().execute("update 广告费 set P1 = 7, P3 = 0 where 公司 = 'U1' and 市场 = '本地'");
  db().execute("update 记录研发 set 国内市场 = '1' where 公司 = 'U1'");
  const team::AdvertisingForm form = team::LoadAdvertising(engine);
  EXPECT_EQ(form.company, "U1");
  EXPECT_EQ(form.year, "1");
  EXPECT_EQ(form.marketNames[2], "国内");
  EXPECT_EQ(form.amounts[0][0], "7");
  EXPECT_EQ(form.amounts[0][2], "");
  EXPECT_EQ(form.marketShown, (std::array<bool, 5>{true, false, true, false, false}));
}

// A re-submission pays its fee, takes the earlier advertising back and places the new one; a fee of
// 0 books nothing.
TEST_P(AdvertisingTest, AReSubmissionPaysTheFeeAndRefundsTheEarlierAdvertising) {
  // The loop runs once with fee 3 and once with fee 0; the tables are cleared and cash reset to 50
  // each round.
  for (double fee : {3.0, 0.0}) {
    SCOPED_TRACE(fee);
    db().execute("delete from 记录费用");
    db().execute("delete from 日志");
    SetCash(50);
    SetState(false, false, "允许");
    rules.KeyParameters.T广告重投收费 = fee;
    ASSERT_EQ(team::SubmitAdvertising(engine, kTen), "");
    // The first submission of 10 takes cash from 50 to 40.
    EXPECT_EQ(Cash(), "40");
    ASSERT_EQ(team::SubmitAdvertising(engine, "0,5,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"), "");
    // The 10 comes back and the new 5 is paid, so cash is 50 − fee − 5: 42 for fee 3 and 45 for
    // fee 0.
    EXPECT_EQ(Cash(), common::FormatNumber(50 - fee - 5));
    EXPECT_EQ(Ads("本地"), (TextRow{"0", "5", "0", "0", "0"}));
    TextRows expenses{{"1", "1", "广告费", "5", "", "1"}};
    TextRows journal{{"支付广告费", "5", "P2", "付", "支付P2广告费5", "", "C", "5", "", "", "广告业务"}};
    if (fee > 0) {
      // The fee rows are prepended because they are booked before the new advertising rows.
      expenses.prepend({"1", "1", "其他费用", "3", "广告重投收费", "1"});
      journal.prepend({"支付管理费及其他", "3", "U1", "付", "广告重投收费", "", "C", "3", "", "", "广告业务"});
    }
    EXPECT_EQ(Expenses(), expenses);
    EXPECT_EQ(Journal(), journal);
  }
  EXPECT_EQ(Operations().back(),
            (TextRow{"新广告投入", "0",
                     "广告投入：本地 0,5,0,0,0，区域 0,0,0,0,0，国内 0,0,0,0,0，亚洲 0,0,0,0,0，国际 0,0,0,0,0"}));
}

// Cash short once the refund is back and the fee paid: the earlier advertising and the money stay
// as they were.
TEST_P(AdvertisingTest, ARefusedReSubmissionLeavesEverythingAsBefore) {
  // The first submission of 10 at fee 3 leaves cash at 40.
  SetState(false, false, "允许");
  rules.KeyParameters.T广告重投收费 = 3;
  ASSERT_EQ(team::SubmitAdvertising(engine, kTen), "");
  const TextRows before = Books();
  // 40 + 10 back − 3 fee = 47 < 48.
  EXPECT_EQ(team::SubmitAdvertising(engine, "48,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"),
            "现金数量不足，必须紧急筹资！");
  EXPECT_EQ(Books(), before);
  EXPECT_EQ(Ads("本地"), (TextRow{"10", "0", "0", "0", "0"}));
  // 47 equals exactly what is available, so it is accepted and cash falls to 0.
  EXPECT_EQ(team::SubmitAdvertising(engine, "47,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"), "");
  EXPECT_EQ(Cash(), "0");
}

TEST_P(AdvertisingTest, TheWindowSubmitsWhatIsTypedAndOpensTheSeat) {
  // Grid row 1 is 本地 and columns 1..5 are P1..P5, so this 4 shows at (1, 2).
  db().execute("update 广告费 set P2 = 4 where 公司 = 'U1' and 市场 = '本地'");
  db().execute("update 规则库_产品研发 set 启用 = 0 where 产品名称 = 'P5'");
  // The product rules are reloaded so the window sees P5 disabled and hides column 5.
  rules.ProductRules.规则初始化(db());
  testsupport::RecordingDesk desk;
  team::Form7 window(engine, desk);
  EXPECT_EQ(window.Label4->text(), "U1");
  EXPECT_EQ(window.Label3->text(), "1");
  EXPECT_EQ(window.Grid1->TextMatrix(1, 0), "本地");
  EXPECT_EQ(window.Grid1->TextMatrix(1, 2), "4");
  EXPECT_EQ(window.Grid1->TextMatrix(1, 1), "");
  EXPECT_FALSE(window.Grid1->isRowHidden(1));
  EXPECT_TRUE(window.Grid1->isRowHidden(2));
  EXPECT_TRUE(window.Grid1->isColumnHidden(5));
  EXPECT_TRUE(window.Grid1->CellEditable(1, 1));
  Grab(window, "team-Form7");  // the instructor's Form7 is another window

  // Everything emptied: the question, answered No, writes nothing.
  window.Grid1->setTextMatrix(1, 2, "");
  // Queued answers for the confirmation question; false is No.
  bubbleMessages.answers = {false};
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"广告没有投放，确认要提交吗？"});
  EXPECT_EQ(Cash(), "50");

  bubbleMessages.clear();
  // "6.9" is submitted as 6, so cash goes from 50 to 44 and the desk opens Netorder.
  window.Grid1->setTextMatrix(1, 1, "6.9");
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList{"本年度广告数据，提交完毕！"});
  EXPECT_EQ(desk.opened, QStringList{"Netorder"});
  EXPECT_EQ(Ads("本地"), (TextRow{"6", "0", "0", "0", "0"}));
  EXPECT_EQ(Cash(), "44");

  // Opened again after the release: read-only.
  SetState(true, true, "允许");
  team::Form7 again(engine, desk);
  EXPECT_FALSE(again.Command1->isEnabled());
  EXPECT_FALSE(again.Grid1->CellEditable(1, 1));
  EXPECT_EQ(again.Grid1->TextMatrix(1, 1), "6");
}

}  // namespace
