/*
 * Tests DevelopmentDialog in its three kinds (products, markets and certificates) on the standard
 * game from DialogsFixture. It checks the row layout after Form_Load, refusals that only set the
 * message line, the records and bubbles of an accepted investment, and the cash check on the whole
 * choice. Row indexes are 0-based in the rule book's order of items, and Footprint() before and
 * after proves that a refusal wrote nothing.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/Twips.h"
#include "team/dialogs/ui/DevelopmentDialog.h"
#include "tests/team/dialogs/DialogsFixture.h"

namespace dialogstest {
namespace {

using team::DevelopmentDialog;
using team::DevelopmentKind;

class DevelopmentDialogTest : public DialogsTest {
 protected:
  // Ticks the rows given (0-based) and confirms.
  void Confirm(DevelopmentDialog& window, const std::vector<int>& rows) {
    // Command1_Click is the confirm handler; the ticks must be set first because it reads them.
    for (int n : rows) window.rows[n].check->setChecked(true);
    window.Command1_Click();
  }
  int FilledSquares(const DevelopmentDialog::Row& row) {
    int filled = 0;
    // A square counts as filled when its "Tag" property is non-empty.
    for (QLabel* square : row.squares) filled += square->property("Tag").toString().isEmpty() ? 0 : 1;
    return filled;
  }
  int ShownSquares(const DevelopmentDialog::Row& row) {
    int shown = 0;
    // isVisibleTo(row.panel) counts squares shown inside the panel, whether or not the panel
    // itself is shown.
    for (QLabel* square : row.squares) shown += square->isVisibleTo(row.panel) ? 1 : 0;
    return shown;
  }
};
MERIDEX_ON_BACKENDS(DevelopmentDialogTest);

TEST_P(DevelopmentDialogTest, RowsShowCostsSquaresFinishedMarksAndPackDisabledItems) {
  // P2 gets two investments (times 1 and 2) and P3 one, so the P2 row fills 2 of its 4 squares.
  Invested("产品研发", "P2", "1");
  Invested("产品研发", "P2", "2");
  Invested("产品研发", "P3", "1");
  db().execute("update 记录研发 set P3 = '1' where 公司 = 'U1'");  // finished through investments
  DevelopmentDialog window(ctx, rules, DevelopmentKind::Products);
  window.Form_Load();
  window.show();
  ASSERT_EQ(window.rows.size(), 5);
  // P1 came with the opening position: disabled, marked, "系统初始设定" instead of squares.
  EXPECT_FALSE(window.rows[0].check->isEnabled());
  EXPECT_TRUE(window.rows[0].finished->isVisible());
  EXPECT_FALSE(window.rows[0].panel->isVisible());
  // P2: 4 quarters, 2 invested; P3 finished by investment keeps its squares.
  EXPECT_EQ(window.rows[1].cost->text(), "1W");
  EXPECT_EQ(ShownSquares(window.rows[1]), 4);
  EXPECT_EQ(FilledSquares(window.rows[1]), 2);
  EXPECT_TRUE(window.rows[1].check->isEnabled());
  EXPECT_FALSE(window.rows[2].check->isEnabled());
  EXPECT_TRUE(window.rows[2].panel->isVisible());
  // P5 is disabled in the standard rule book: its row is hidden, P1..P4 stand one under the other.
  EXPECT_FALSE(window.rows[4].pic->isVisible());
  // With P5 hidden at the end, rows 0..3 must be exactly 570 twips apart once converted to pixels.
  for (int n = 1; n < 4; ++n)
    EXPECT_EQ(window.rows[n].pic->y() - window.rows[n - 1].pic->y(), platform::TwipsToPixels(570));

  // With 区域 and 亚洲 disabled and the market rules reloaded, the rows left (0, 2 and 4) pack at
  // 570-twip steps below 本地.
  db().execute("update 规则库_市场开拓 set 启用 = '0' where 市场名称 in ('区域', '亚洲')");
  rules.MarketRules.规则初始化(db());
  DevelopmentDialog markets(ctx, rules, DevelopmentKind::Markets);
  markets.Form_Load();
  markets.show();
  EXPECT_FALSE(markets.rows[1].pic->isVisible());
  EXPECT_EQ(markets.rows[2].pic->y(), markets.rows[0].pic->y() + platform::TwipsToPixels(570));
  EXPECT_EQ(markets.rows[4].pic->y(), markets.rows[0].pic->y() + 2 * platform::TwipsToPixels(570));
  EXPECT_EQ(markets.rows[0].check->text(), "本地");
  EXPECT_FALSE(markets.rows[0].check->isEnabled());  // 本地 opened with the opening position
}

TEST_P(DevelopmentDialogTest, ChecksWriteTheMessageLineAndNothingElse) {
  // These investments share time "1" with the UseCompany call, so ticking the same items again is
  // refused as a repeat.
  for (const char* item : {"P2", "P3"}) Invested("产品研发", item, "1");
  for (const char* item : {"区域", "国际"}) Invested("市场研发", item, "1");
  for (const char* item : {"ISO9000", "ISO14000"}) Invested("ISO认证", item, "1");
  UseCompany("U1", "1", "产品研发1X");
  struct Case {
    DevelopmentKind kind;
    std::vector<int> rows;
    const char* message;
  };
  const QStringList before = Footprint();
  // Only the repeated items are named: {2, 3} ticks P3 and P4 but names P3, and {1, 2, 4} ticks
  // 区域, 国内 and 国际 but names 区域 and 国际.
  for (const Case& c : {Case{DevelopmentKind::Products, {}, "请选择产品"},
                        Case{DevelopmentKind::Products, {1, 2}, "本季度不能重复P2、P3开发！"},
                        Case{DevelopmentKind::Products, {2, 3}, "本季度不能重复P3开发！"},
                        Case{DevelopmentKind::Markets, {}, "请选择要开发的市场"},
                        Case{DevelopmentKind::Markets, {1, 2, 4}, "本季度不能重复区域、国际市场开发！"},
                        Case{DevelopmentKind::Certificates, {}, "请选择要开发的认证类型"},
                        Case{DevelopmentKind::Certificates, {0, 1}, "本季度不能重复ISO9000、ISO14000质量认证开发！"}}) {
    SCOPED_TRACE(c.message);
    DevelopmentDialog window(ctx, rules, c.kind);
    window.Form_Load();
    for (int n : c.rows) window.rows[n].check->setChecked(true);
    window.Command1_Click();
    EXPECT_EQ(window.v错误提示->text(), c.message);
    EXPECT_EQ(window.result(), QDialog::Rejected);
  }
  // Across all the refusals, nothing was written and no bubble was shown.
  EXPECT_EQ(Footprint(), before);
  EXPECT_TRUE(bubbleMessages.shown.isEmpty());
}

TEST_P(DevelopmentDialogTest, AnInvestmentBooksRecordsAndReportsToTheManagers) {
  UseCompany("U1", "1", "产品研发1X");
  struct Case {
    DevelopmentKind kind;
    std::vector<int> rows;
    const char* screen;
    const char* amount;
    const char* summary;
    const char* sales;
    const char* finance;
  };
  // P2 costs 1 and P3 costs 2, so the products case spends 3; each case clears 记录操作 and the
  // bubbles first so only its own rows are compared.
  for (const Case& c : {Case{DevelopmentKind::Products,
                             {1, 2},
                             "产品研发",
                             "3",
                             "进行P2 P3 产品研发，共投入3W",
                             "销售|进行P2 P3 产品研发",
                             "财务|产品研发共投入3W"},
                        Case{DevelopmentKind::Markets,
                             {1, 2},
                             "市场开发",
                             "2",
                             "进行区域 国内 市场研发，共投入2W",
                             "销售|进行区域 国内 市场研发",
                             "财务|市场研发共投入2W"},
                        // The certification dialog records under the market development's label.
                        Case{DevelopmentKind::Certificates,
                             {0, 1},
                             "市场开发",
                             "2",
                             "进行ISO9K ISO14K 认证开发，共投入2W",
                             "销售|进行ISO9K ISO14K 认证开发",
                             "财务|认证开发共投入2W"}}) {
    SCOPED_TRACE(c.summary);
    db().execute("delete from 记录操作");
    bubbleMessages.bubbles.clear();
    const double cash = Cash().toDouble();
    DevelopmentDialog window(ctx, rules, c.kind);
    window.Form_Load();
    Confirm(window, c.rows);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(Operations(), (TextRows{{c.screen, c.amount, c.summary}}));
    EXPECT_EQ(bubbleMessages.bubbles, (QStringList{c.sales, c.finance}));
    EXPECT_EQ(Cash().toDouble(), cash - QString(c.amount).toDouble());
    // Each ticked item adds one 项目开发 row at time 1 under the kind's development type.
    EXPECT_EQ(db().scalar("select count(*) from 项目开发 where 开发时间 = '1' and 开发类型 = ?",
                          {engine::DevelopmentType(c.kind)}),
              QString::number(c.rows.size()));
  }
}

TEST_P(DevelopmentDialogTest, CashMustCoverTheWholeChoice) {
  UseCompany("U1", "1", "产品研发1X");
  // Cash 2 is below the sum of 3, so the choice is refused as a whole and not item by item.
  SetCash(2);  // P2 (1) and P3 (2) cost 3
  const QStringList before = Footprint();
  DevelopmentDialog window(ctx, rules, DevelopmentKind::Products);
  window.Form_Load();
  Confirm(window, {1, 2});
  EXPECT_EQ(bubbleMessages.last(), "现金数量不足，必须紧急筹资！");
  EXPECT_EQ(bubbleMessages.shown.back().icon, platform::Icon::Information);
  EXPECT_EQ(window.result(), QDialog::Rejected);
  // The button stays enabled after the refusal, so the same ticks can be confirmed again.
  EXPECT_TRUE(window.Command1->isEnabled());
  EXPECT_EQ(Footprint(), before);

  SetCash(3);  // exactly the sum
  // With cash at exactly 3, the same ticks are accepted and cash falls to 0.
  window.Command1_Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(Cash(), "0");
}

}  // namespace
}  // namespace dialogstest
