// The navigation icons' fees, the extension panel's greying and the packing of the navigation bar.
#include "team/shell/IconFees.h"
#include "team/shell/OfficeState.h"
#include "tests/support/LockWaits.h"
#include "tests/team/TeamFixture.h"

namespace {

using team::ChargedIcon;

class Icons : public teamtest::TeamTest {
 protected:
  // The column name is spliced in because a column cannot be a bound parameter; the rules are
  // reloaded afterwards so that fee reads through rules see the new value, not the one loaded at
  // setup.
  void SetFee(const char* column, int fee) {
    db().execute(QStringLiteral("update 规则库_重要参数 set %1 = ?").arg(QString::fromUtf8(column)), {fee});
    rules.KeyParameters.规则初始化(db());
  }
  int Rows(const QString& sql) { return db().scalar(sql).toInt(); }
};

// Two uses at fee 2 take the cash from 50 to 46, and each use adds its own row to 记录费用, 日志 and
// 记录操作: the second use is charged again, not treated as a repeat.
TEST_P(Icons, EachUseOfAChargedIconBooksItsFeeOnce) {
  SetFee("自动报表收费", 2);
  EXPECT_EQ(team::FeeLabel(rules, "Nav导航报表"), "2/M次");
  EXPECT_EQ(team::UseChargedIcon(engine, ChargedIcon::Statements), "");
  EXPECT_EQ(team::UseChargedIcon(engine, ChargedIcon::Statements), "");
  EXPECT_EQ(Cash(), "46");
  EXPECT_EQ(db().query("select 费用类型, 费用数量, 支出项目 from 记录费用 where 公司 = 'U1'"),
            (common::TextRows{{"其他费用", "2", "自动报表收费"}, {"其他费用", "2", "自动报表收费"}}));
  EXPECT_EQ(db().query("select 业务类型, 数量, 收付类型, 摘要, TB, TC, TF from 日志 where 公司 = 'U1'"),
            (common::TextRows{{"支付管理费及其他", "2", "付", "自动报表收费", "C", "2", "广告业务"},
                              {"支付管理费及其他", "2", "付", "自动报表收费", "C", "2", "广告业务"}}));
  EXPECT_EQ(Rows("select count(*) from 记录操作 where 公司 = 'U1'"), 2);
  // A free icon books nothing.
  EXPECT_EQ(team::FeeLabel(rules, "Nav导航流程"), "免费");
  EXPECT_EQ(team::UseChargedIcon(engine, ChargedIcon::Ledger), "");
  EXPECT_EQ(Rows("select count(*) from 记录费用"), 2);
}

TEST_P(Icons, AfterTheStatementsAChargedIconIsRefusedAndAFreeOneIsNot) {
  // 财务标志 '1' marks U1's statements for the year as submitted.
  db().execute("update 公司业务标志信息 set 财务标志 = '1' where 公司名称 = 'U1'");
  const struct {
    ChargedIcon icon;
    const char* fee;
    QString message;
  } cases[] = {
      {ChargedIcon::Statements, "自动报表收费",
       "该年度的财务报表已经提交完毕，不能使用自动报表功能\n\r因为教师端设置了自动报表功能为收费项目。"},
      {ChargedIcon::Ledger, "流程仿真收费",
       "该年度的财务报表已经提交完毕，不能使用流程仿真功能\n\r因为教师端设置了流程仿真功能为收费项目。"},
      {ChargedIcon::Board, "可视盘面收费",
       "该年度的财务报表已经提交完毕，不能使用可视盘面功能\n\r因为教师端设置了可视盘面功能为收费项目。"},
      {ChargedIcon::Intelligence, "情报中心收费",
       "该年度的财务报表已经提交完毕，不能使用间谍功能\n\r因为教师端设置了间谍功能为收费项目。"},
  };
  for (const auto& c : cases) {
    // The fee is set to 0 before and after each case: a free icon stays usable after the
    // statements, and each icon is tested alone, with every other fee back at zero.
    SetFee(c.fee, 0);
    EXPECT_EQ(team::UseChargedIcon(engine, c.icon), "");
    SetFee(c.fee, 3);
    EXPECT_EQ(team::UseChargedIcon(engine, c.icon), c.message);
    SetFee(c.fee, 0);
  }
  // Cash still 50 and an empty 日志 show that neither the free uses nor the refusals booked
  // anything.
  EXPECT_EQ(Cash(), "50");
  EXPECT_EQ(Rows("select count(*) from 日志"), 0);
}

TEST_P(Icons, AFeeAboveTheCashIsRefusedAndBooksNothing) {
  SetFee("可视盘面收费", 51);
  // A fee of 51 against cash of 50 is refused with kCashShort; a fee equal to the cash is allowed.
  EXPECT_EQ(team::UseChargedIcon(engine, ChargedIcon::Board), team::kCashShort);
  SetFee("可视盘面收费", 50);  // all the cash is enough
  EXPECT_EQ(team::UseChargedIcon(engine, ChargedIcon::Board), "");
  EXPECT_EQ(Cash(), "0");
  EXPECT_EQ(Rows("select count(*) from 记录费用"), 1);
  // The intelligence's fee is booked by its window; the icon only asks.
  SetFee("情报中心收费", 5);
  EXPECT_EQ(team::FeeLabel(rules, "Nav导航间谍"), "需要付费");
  EXPECT_EQ(team::UseChargedIcon(engine, ChargedIcon::Intelligence), "");
  EXPECT_EQ(Rows("select count(*) from 记录费用"), 1);
}

// Another program changes the company's cash (the instructor's correction) and its transaction is
// still open when the icon is clicked: the charge waits for it and weighs the cash it leaves, and
// neither write is lost.
TEST_P(Icons, AChargeWeighsTheCashAnotherProgramIsChanging) {
  SetFee("可视盘面收费", 1);
  const struct {
    const char* change;
    QString answer;
    const char* cash;
  } cases[] = {
      {"update 记录现金 set 现金 = 现金 - 49.5 where 公司 = 'U1'", team::kCashShort, "0.5"},
      {"update 记录现金 set 现金 = 现金 + 10 where 公司 = 'U1'", "", "9.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    testsupport::HeldTransaction correction(game(), [&c](common::ProgramContext& coach) {
      coach.db().execute(QString::fromUtf8(c.change));
    });
    correction.waitForWork();
    team::IconCharges charges(engine);
    EXPECT_EQ(charges.use(ChargedIcon::Board), c.answer);
    EXPECT_EQ(correction.release(), "");
    EXPECT_FALSE(charges.pending());
    EXPECT_EQ(Cash(), c.cash);
  }
  EXPECT_EQ(Rows("select count(*) from 记录费用 where 公司 = 'U1'"), 1);
}

TEST_P(Icons, TheNavigationBarPacksFromTheRightWithThePasswordLast) {
  const struct {
    const char* update;
    QStringList bar;
  } cases[] = {
      {"update 规则库_功能可视化 set 盘面='0',报表='0',手工账='0',间谍='0',动推='0',信息化仿真='0'", {"Nav导航密码"}},
      {"update 规则库_功能可视化 set 盘面='1',报表='0',手工账='1',间谍='0',动推='1',信息化仿真='1'",
       {"Nav导航盘面", "Nav导航流程", "Nav导航动推", "NAV导航信息化", "Nav导航密码"}},
  };
  for (const auto& c : cases) {
    db().execute(QString::fromUtf8(c.update));
    EXPECT_EQ(team::LoadBoardSettings(ctx).navBar, c.bar);
  }
  // Yb borrows Zv's picture and an empty mode falls back to Kx, while ctx.BoardMode keeps the raw
  // value, even when it is empty.
  for (const auto& [mode, picture] :
       std::vector<std::pair<QString, QString>>{{"Xq", "Xq"}, {"Zv", "Zv"}, {"Yb", "Zv"}, {"Kx", "Kx"}, {"", "Kx"}}) {
    db().execute("update 规则库_重要参数 set 盘面模式 = ?", {mode});
    EXPECT_EQ(team::LoadBoardSettings(ctx).bridgePicture, picture) << mode.toStdString();
    EXPECT_EQ(ctx.BoardMode, mode);
  }
  db().execute("update 规则库_功能可视化 set 即时权益 = '0'");
  // The return value is discarded: LoadBoardSettings also writes into ctx, and 即时权益 '0' becomes
  // ShowInstantEquity "不显示".
  team::LoadBoardSettings(ctx);
  EXPECT_EQ(ctx.ShowInstantEquity, "不显示");
}

TEST_P(Icons, TheExtensionPanelGreysBySwitchesAndAfterTheStatements) {
  db().execute("update 规则库_功能可视化 set 网上竞单 = '0', 高利贷款 = '0'");
  QVector<bool> greyed = team::GreyedExtensions(db(), false);
  // With the two switches off and no statements submitted, only icons 2 and 15 of the sixteen are
  // greyed.
  QVector<bool> expected(16, false);
  expected[2] = expected[15] = true;
  EXPECT_EQ(greyed, expected);
  // Once the statements are submitted, only these five captions stay usable, in icon order.
  greyed = team::GreyedExtensions(db(), true);
  QStringList usable;
  for (int i = 0; i < 16; ++i)
    if (!greyed[i]) usable << team::ExtensionIcons()[i].caption;
  EXPECT_EQ(usable, (QStringList{"经营规则", "市场预测", "订单查阅", "成果展示", "数据分析"}));
}

MERIDEX_ON_BACKENDS(Icons);

}  // namespace
