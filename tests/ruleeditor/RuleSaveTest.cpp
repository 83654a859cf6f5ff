// The rule editor's groups headless: each load saved unchanged changes no row, edits come back
// from the database, refusals name the field and write nothing, the direct costs follow the
// recipes, and the line graph is rebuilt exactly when what it is built from changed.
#include <functional>

#include "common/Database.h"
#include "common/Numbers.h"
#include "ruleeditor/RulesetSave.h"
#include "tests/ruleeditor/RuleEditorFixture.h"

using namespace ruleeditor;

namespace {

// Routes every save through SaveRuleGroup with the fixture's context and rule book, so each test
// names only the group's option index and the forms to save.
class RuleSaveTest : public testsupport::RuleEditorTest {
 protected:
  SaveOutcome save(int option, RulesetForms& forms) { return SaveRuleGroup(ctx, book, option, forms); }
};
MERIDEX_ON_BACKENDS(RuleSaveTest);

// Saves each of the kRuleOptions groups straight after loading them, and checks that each one
// reports itself done, adds one operation record and leaves the rule book unchanged.
TEST_P(RuleSaveTest, EveryGroupSavedAsLoadedChangesNoRow) {
  const common::TextRows before = ruleBook();
  for (int option = 0; option < kRuleOptions; ++option) {
    SCOPED_TRACE(OptionCaption(option).toStdString());
    // Cleared each round so the message check sees only this group's message.
    messages.clear();
    RulesetForms forms = LoadRulesetForms(db());
    const int records = operationRecords();
    EXPECT_TRUE(save(option, forms).saved);
    EXPECT_EQ(messages.texts(), QStringList{"《" + OptionCaption(option) + "》 保存完毕"});
    // A successful save appends exactly one row to 记录操作 for S1, so the count rises by one for each
    // group.
    EXPECT_EQ(operationRecords(), records + 1);
    // Comparing after every group, not once at the end, ties a rewritten row to the group named in
    // the scoped trace.
    EXPECT_EQ(ruleBook(), before);
  }
  EXPECT_EQ(value("select 摘要 from 记录操作 where 公司 = 'S1' and 当前窗体 = '规则及参数设置'"), "规则及参数设置成功");
}

// One case: which group to save, a change made to freshly loaded forms, and a query whose single
// text result must match.
struct Edit {
  int option;
  std::function<void(RulesetForms&)> change;
  const char* sql;  // what the database holds afterwards
  // Compared as text, so the value must be written as the database returns it, e.g. the
  // concatenation "41/40" for buy and sale price.
  const char* expected;
};

// Each edit is saved alone and then read back with its own query; a failed save stops the test and
// prints the refusal text.
TEST_P(RuleSaveTest, AnEditOfEveryGroupComesBackFromTheDatabase) {
  const Edit edits[] = {
      {kLineOption, [](RulesetForms& f) { f.lines.rows[1].maintenance = "2.5"; },
       "select 维修费 from 规则库_生产线 where 资产编号 = 2", "2.5"},
      {kLineOption, [](RulesetForms& f) { f.lines.rows[0].colour = 255; },
       "select 颜色 from 规则库_生产线 where 资产编号 = 1", "255"},
      {kDepreciationOption, [](RulesetForms& f) { f.depreciation.rows[2].laterYears = "4"; },
       "select 建成第2年 from 规则库_折旧 where 类型 = '全自动'", "4"},
      {kFinanceOption, [](RulesetForms& f) { f.finance.loans[0].rate = "12"; },
       "select 息率 from 规则库_融资1 where 贷款类型 = '长期贷款'", "12"},
      // Only the long-term loan takes the mode box; the others keep their own.
      {kFinanceOption,
       [](RulesetForms& f) {
         // Both loan rows get the new mode, but the case reads back only the long-term row; the
         // short-term row is checked against its snapshot at the end.
         f.finance.loans[0].mode = "分模式";
         f.finance.loans[1].mode = "分模式";
       },
       "select 贷款模式 from 规则库_融资1 where 贷款类型 = '长期贷款'", "分模式"},
      {kFinanceOption, [](RulesetForms& f) { f.finance.discountRates[3] = "0"; }, "select Q4贴现率 from 规则库_融资2",
       "0"},
      {kFactoryOption, [](RulesetForms& f) { f.factories.rows[0].price = "41"; },
       "select 买价 || '/' || 售价 from 规则库_厂房 where 厂房类型 = '大厂房'", "41/40"},
      {kFactoryOption, [](RulesetForms& f) { f.factories.factoryLimit = " 3 "; },
       "select 厂房上限 from 规则库_重要参数", "3"},
      {kMarketOption,
       [](RulesetForms& f) {
         // A cleared tick is stored as 0, and a fractional duration such as 1.5 is kept as it is.
         f.markets.rows[1].enabled = false;
         f.markets.rows[1].years = "1.5";
       },
       "select 启用 || '/' || 开发时间 from 规则库_市场开拓 where 市场名称 = '区域'", "0/1.5"},
      {kCertificationOption, [](RulesetForms& f) { f.certifications.rows[1].years = "3"; },
       "select 认证时间 from 规则库_资格认证 where 认证类型 = 'ISO14000'", "3"},
      {kScoreOption, [](RulesetForms& f) { f.score.weights[0] = "1.5"; }, "select 手工生产线 from 规则库_分数", "1.5"},
      {kKeyParameterOption, [](RulesetForms& f) { f.keys.numbers[4] = "60"; }, "select 选单时间 from 规则库_重要参数",
       "60"},
      {kRoundingOption, [](RulesetForms& f) { f.rounding.modes[3] = "向上"; }, "select 长贷利息 from 规则库_取整",
       "向上"},
      {kPurchaseOption, [](RulesetForms& f) { f.purchase.productMultiples[4] = "4"; },
       "select P5倍数 from 规则库_紧急采购", "4"},
  };
  // Snapshot taken before any edit, so the final check proves the mode edit never reached the
  // short-term loan row.
  const QString shortLoanMode = value("select 贷款模式 from 规则库_融资1 where 贷款类型 = '短期贷款'");
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.sql);
    // Forms are reloaded for each edit, so each case changes exactly one field on top of what
    // earlier cases stored.
    RulesetForms forms = LoadRulesetForms(db());
    edit.change(forms);
    ASSERT_TRUE(save(edit.option, forms).saved) << messages.last().toStdString();
    EXPECT_EQ(value(QString::fromUtf8(edit.sql)), QString::fromUtf8(edit.expected));
  }
  EXPECT_EQ(value("select 贷款模式 from 规则库_融资1 where 贷款类型 = '短期贷款'"), shortLoanMode);
}

// A hosting value different from the stored one is put in the form; the database keeps its own
// hosting value while the context takes every listed setting.
TEST_P(RuleSaveTest, KeyParametersSetTheProgramSettingsAndLeaveHostingAlone) {
  RulesetForms forms = LoadRulesetForms(db());
  const QString hosting = value("select 托管设置 from 规则库_重要参数");
  // Flips between the two values, so the form always differs from the database whichever value is
  // stored.
  const QString other = hosting == "有" ? "无" : "有";
  forms.keys.lists[3] = "Kx";    // 盘面模式
  forms.keys.lists[5] = other;   // 托管设置
  forms.keys.lists[6] = "自动";  // 扣分模式
  forms.keys.lists[1] = "无";    // 市场老大
  ASSERT_TRUE(save(kKeyParameterOption, forms).saved);
  EXPECT_EQ(value("select 盘面模式 from 规则库_重要参数"), "Kx");
  EXPECT_EQ(value("select 托管设置 from 规则库_重要参数"), hosting);
  EXPECT_EQ(ctx.BoardMode, "Kx");
  EXPECT_EQ(ctx.HostingSetting, other);
  EXPECT_EQ(ctx.PenaltyMode, "自动");
  EXPECT_EQ(ctx.MarketLeaderSetting, "无");
}

// Rows deleted before loading leave their form rows marked not present, and the saves neither
// check those rows nor write them back.
TEST_P(RuleSaveTest, MissingRowsAreLeftOutOfTheirFrames) {
  db().execute("delete from 规则库_厂房 where 厂房类型 = '中厂房'");
  db().execute("delete from 规则库_市场开拓 where 市场名称 = '国际'");
  db().execute("delete from 规则库_资格认证 where 认证类型 = 'ISO14000'");
  db().execute("delete from 规则库_融资1 where 贷款类型 = '高利贷款'");
  // Snapshot after the deletions, so a save that recreated a deleted row would show up as a
  // difference.
  const common::TextRows before = ruleBook();
  RulesetForms forms = LoadRulesetForms(db());
  EXPECT_FALSE(forms.factories.rows[1].present);
  EXPECT_FALSE(forms.markets.rows[4].present);
  forms.factories.rows[1].price = forms.markets.rows[4].fee = forms.certifications.rows[1].fee = "x";  // never checked
  // The high-interest loan row was deleted, so its nonsense rate is never checked either.
  forms.finance.loans[2].rate = "x";
  // All four affected groups must save despite the "x" values, because their rows are absent.
  for (int option : {kFactoryOption, kMarketOption, kCertificationOption, kFinanceOption})
    EXPECT_TRUE(save(option, forms).saved) << messages.last().toStdString();
  EXPECT_EQ(ruleBook(), before);
}

// A refused case: the message text, the name of the box the refusal points at (empty when it names
// none), and a grid cell for grid refusals only.
struct Refused {
  int option;
  std::function<void(RulesetForms&)> change;
  const char* text;
  const char* field;
  // Stay -1 for every refusal that is not in the product grid.
  int row = -1, col = -1;
};

// Each case puts one bad value into freshly loaded forms; the save must fail with exactly that
// message and field, and no case may write a row or an operation record.
TEST_P(RuleSaveTest, RefusalsShowTheirTextNameTheFieldAndWriteNothing) {
  const Refused cases[] = {
      // The time limits stop the save of any group.
      {kMarketOption, [](RulesetForms& f) { f.keys.numbers[4] = "90"; }, "选单或竞拍时间不要超过60秒", ""},
      {kRoundingOption, [](RulesetForms& f) { f.keys.numbers[7] = "61"; }, "选单或竞拍时间不要超过60秒", ""},
      {kKeyParameterOption, [](RulesetForms& f) { f.keys.numbers[5] = "0"; }, "选单间隔时间不能小于1", "U参数(5)"},
      {kKeyParameterOption, [](RulesetForms& f) { f.keys.numbers[6] = "0.5"; }, "竞拍时间不能小于1", "U参数(6)"},
      {kKeyParameterOption, [](RulesetForms& f) { f.keys.numbers[7] = ""; }, "竞拍同拍数必须是数字", "U参数(7)"},
      // The line checks, in row order, disabled rows included.
      {kLineOption,
       [](RulesetForms& f) {
         // The row is disabled yet still checked; its form index 4 appears in the field name as
         // (5), because line boxes count from 1.
         f.lines.rows[4].enabled = false;
         f.lines.rows[4].installPeriods = "0";
       },
       "超手工的安装周期必须大于0", "tb安装周期(5)"},
      {kLineOption, [](RulesetForms& f) { f.lines.rows[0].installPeriods = "0.4"; }, "手工的安装周期必须大于0",
       "tb安装周期(1)"},
      {kLineOption,
       [](RulesetForms& f) {
         // 10 does not divide evenly over 3 installation periods, so the refusal points at the
         // price box rather than the periods box.
         f.lines.rows[1].price = "10";
         f.lines.rows[1].installPeriods = "3";
       },
       "半自动中的安装周期不能被购置费整除", "tb购置费(2)"},
      {kLineOption, [](RulesetForms& f) { f.lines.rows[2].productionPeriods = "4"; },
       "全自动生产线中的生产周期不能大于3", "tb生产周期(3)"},
      {kLineOption, [](RulesetForms& f) { f.lines.rows[3].changeoverPeriods = "2"; }, "柔性生产线中的转产周期不能大于1",
       "tb转产周期(4)"},
      {kLineOption, [](RulesetForms& f) { f.lines.rows[0].residual = "1a"; }, "手工线的残值必须是数字", "tb残值(1)"},
      {kDepreciationOption, [](RulesetForms& f) { f.depreciation.rows[0].firstYear = ""; },
       "手工的建成第1年折旧必须是数字", "tb第1年(1)"},
      {kFinanceOption, [](RulesetForms& f) { f.finance.loans[0].rate = "abc"; }, "长期贷款的年息必须是数字",
       "U长贷年息"},
      {kFinanceOption, [](RulesetForms& f) { f.finance.payables[7] = ""; }, "4 账期应付额必须是数字", "U应付(7)"},
      {kFactoryOption, [](RulesetForms& f) { f.factories.rows[2].rent = "x"; }, "小厂房的年租金必须是数字",
       "U小厂房(1)"},
      {kMarketOption, [](RulesetForms& f) { f.markets.rows[4].fee = ""; }, "国际市场的开发费必须是数字", "U国际费用"},
      {kCertificationOption, [](RulesetForms& f) { f.certifications.rows[0].fee = "-"; }, "ISO9000的认证费用必须是数字",
       "U9K费用"},
      {kScoreOption, [](RulesetForms& f) { f.score.weights[20] = "x"; }, "广告延时扣分的分数必须是数字", "U分数(20)"},
      {kPurchaseOption, [](RulesetForms& f) { f.purchase.materialMultiples[2] = ""; }, "R3的购买倍数必须是数字",
       "U紧急原料(2)"},
      {kProductOption, [](RulesetForms& f) { f.products.rows[1].cells[8] = "two"; }, "P2的耗R3必须是数字", "Grid1", 2,
       8},
      // Text, a negative amount or a zero count or duration in any number box.
      {kPurchaseOption, [](RulesetForms& f) { f.purchase.materials[0].price = "abc"; }, "R1的购买价格必须是数字",
       "U原料(0)"},
      {kPurchaseOption, [](RulesetForms& f) { f.purchase.materials[3].price = "-1"; }, "R4的购买价格不能小于0",
       "U原料(3)"},
      {kPurchaseOption, [](RulesetForms& f) { f.purchase.materialMultiples[0] = "0"; }, "R1的购买倍数必须大于0",
       "U紧急原料(0)"},
      {kPurchaseOption, [](RulesetForms& f) { f.purchase.productMultiples[4] = ""; }, "P5的购买倍数必须是数字",
       "U紧急产品(4)"},
      {kLineOption, [](RulesetForms& f) { f.lines.rows[0].price = "-12"; }, "手工线的购置费不能小于0", "tb购置费(1)"},
      {kLineOption, [](RulesetForms& f) { f.lines.rows[2].productionPeriods = "0"; }, "全自动线的生产周期不能小于1",
       "tb生产周期(3)"},
      {kLineOption, [](RulesetForms& f) { f.lines.rows[1].changeoverFee = "-1"; }, "半自动线的转产费不能小于0",
       "tb转产费(2)"},
      {kDepreciationOption, [](RulesetForms& f) { f.depreciation.rows[1].laterYears = "-2"; },
       "半自动的建成第2-6年折旧不能小于0", "tb第2年(2)"},
      {kFinanceOption, [](RulesetForms& f) { f.finance.loans[1].rate = "-5"; }, "短期贷款的年息不能小于0", "U短贷年息"},
      {kFinanceOption, [](RulesetForms& f) { f.finance.materialDiscount = "-1"; }, "原材料折扣不能小于0", "U原料折扣"},
      {kFactoryOption, [](RulesetForms& f) { f.factories.factoryLimit = "3abc"; }, "厂房上限必须是数字",
       "txt厂房上限"},
      {kFactoryOption, [](RulesetForms& f) { f.factories.factoryLimit = "0"; }, "厂房上限不能小于1", "txt厂房上限"},
      {kFactoryOption, [](RulesetForms& f) { f.factories.rows[0].capacity = "0"; }, "大厂房的容量不能小于1",
       "U大厂房(3)"},
      {kMarketOption, [](RulesetForms& f) { f.markets.rows[0].fee = "-1"; }, "本地市场的开发费不能小于0", "U本地费用"},
      {kMarketOption, [](RulesetForms& f) { f.markets.rows[2].years = "0"; }, "国内市场的开发时间不能小于1",
       "U国内时间"},
      {kCertificationOption, [](RulesetForms& f) { f.certifications.rows[1].years = "0"; },
       "ISO14000的认证时间不能小于1", "U14k时间"},
      {kKeyParameterOption, [](RulesetForms& f) { f.keys.numbers[4] = "0"; }, "选单时间不能小于1", "U参数(4)"},
      {kKeyParameterOption, [](RulesetForms& f) { f.keys.numbers[3] = "-1"; }, "管理费用不能小于0", "U参数(3)"},
      {kProductOption, [](RulesetForms& f) { f.products.rows[0].cells[3] = "0"; }, "P1的开发周期不能小于1", "Grid1",
       1, 3},
      {kProductOption, [](RulesetForms& f) { f.products.rows[2].cells[4] = "-1"; }, "P3的加工费不能小于0", "Grid1", 3,
       4},
  };
  // Taken once before all cases, so the checks after the loop cover every refused save together.
  const common::TextRows before = ruleBook();
  const int records = operationRecords();
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.text);
    messages.clear();
    // A fresh load per case keeps each case down to its single bad value.
    RulesetForms forms = LoadRulesetForms(db());
    c.change(forms);
    const SaveOutcome outcome = save(c.option, forms);
    // Each product-grid case gives its cell as the form's row index plus one and the same column,
    // e.g. rows[1].cells[8] is Grid1 (2, 8).
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.text)});
    EXPECT_EQ(outcome.refusal.field, QString::fromUtf8(c.field));
    EXPECT_EQ(outcome.refusal.row, c.row);
    EXPECT_EQ(outcome.refusal.col, c.col);
  }
  EXPECT_EQ(ruleBook(), before);
  EXPECT_EQ(operationRecords(), records);
  // The limits themselves pass: 60 seconds, and 12 in 3 periods.
  RulesetForms forms = LoadRulesetForms(db());
  // Exactly 60 seconds in both time boxes passes, where 61 and 90 were refused above.
  forms.keys.numbers[4] = forms.keys.numbers[7] = "60";
  forms.lines.rows[1].price = "12";
  forms.lines.rows[1].installPeriods = "3";
  // Production 3 and changeover 1 are the largest values the line checks accept.
  forms.lines.rows[1].productionPeriods = "3";
  forms.lines.rows[1].changeoverPeriods = "1";
  EXPECT_TRUE(save(kLineOption, forms).saved) << messages.last().toStdString();
  // The rebuilt graph charges the price spread over the installation periods: 12 / 3 = 4 for each
  // period.
  EXPECT_EQ(value("select 财务支出 from 生产线规则 where 前接 = '910' and 后继 = '218'"), "4");
}

// Runs without a database; direct costs are worked out row by row from the top, so a product
// needed from above uses its new cost and one from below, or itself, uses its old cost.
TEST(RuleCostTest, DirectCostsFollowTheRecipesInOnePassFromTheTop) {
  // Prepends the name and a "1", so the listed values start at cell 2 and the direct cost lands at
  // kDirectCostColumn, with R1..R5 at cells 6 to 10 and P1..P5 at cells 11 to 15.
  auto row = [](const char* name, QStringList cells) {
    ProductRow r;
    r.cells = QStringList{QString::fromUtf8(name), "1"} + cells;
    return r;
  };
  //                             开发费用 周期 加工费 直接成本 R1..R5 P1..P5
  ProductForm form;
  form.rows << row("P1", {"1", "2", "1", "9", "1", "0", "0", "0", "0", "0", "1", "0", "0", "0"})   // needs P2: old cost
            << row("P2", {"1", "4", "1", "9", "1", "1", "0", "0", "0", "1", "0", "0", "0", "0"})   // needs P1: new cost
            << row("P3", {"2", "6", "1", "7", "0", "2", "1", "0", "0", "0", "0", "1", "0", "0"})   // needs itself: old
            << row("P4", {"3", "6", "1", "0", "0", "1", "1", "2", "0", "0", "0", "0", "0", "5"})   // 耗P5 ignored
            << row("P5", {"3", "6", "1", "0", "0", "0", "x", "0", "2", "0", "0", "0", "0", "0"});  // letters count 0
  // The five material prices are given in order R1 to R5.
  RecalculateCosts(form, {1, 1.5, 2, 3, 0.5});
  QStringList costs;
  for (const ProductRow& r : form.rows) costs << r.cells[kDirectCostColumn];
  // P1 = 1 + 1 + 9 (P2 before); P2 = 1 + 1 + 1.5 + 11 (P1 after); P3 = 1 + 3 + 2 + 7 (itself before);
  // P4 = 1 + 1.5 + 2 + 6; P5 = 1 + 2 × 0.5.
  EXPECT_EQ(costs, (QStringList{"11", "14.5", "13", "10.5", "2"}));

  ProductForm two;  // fewer than four products: the missing ones cost 0
  // P1 needs one R1 and one P4; P4 is absent, so the result is 1 + 1 × 2 + 0 = 3.
  two.rows << row("P1", {"1", "2", "1", "0", "1", "0", "0", "0", "0", "0", "0", "0", "1", "0"});
  RecalculateCosts(two, {2, 0, 0, 0, 0});
  EXPECT_EQ(two.rows[0].cells[kDirectCostColumn], "3");
}

// An empty recipe cell is stored as 0, and the stored tick comes from the enabled flag rather than
// from the cell.
TEST_P(RuleSaveTest, ProductsFillEmptyCellsAndPurchaseRecalculatesTheStoredProducts) {
  RulesetForms forms = LoadRulesetForms(db());
  forms.products.rows[1].cells[8] = "";    // P2's 耗R3
  forms.products.rows[1].enabled = false;  // the tick, whatever the cell says
  ASSERT_TRUE(save(kProductOption, forms).saved);
  EXPECT_EQ(value("select R3 || '/' || 启用 from 规则库_产品研发 where 产品名称 = 'P2'"), "0/0");

  // An unsaved recipe edit stays out of the purchase save; the stored products take the new costs.
  forms = LoadRulesetForms(db());
  // This recipe edit is in the forms but only the purchase group is saved, so R1 for P1 stays 1 in
  // the database.
  forms.products.rows[0].cells[6] = "5";
  forms.purchase.materials[0].price = "2";
  forms.purchase.materials[1].price = "0";
  // The graph is captured before the purchase save, which rewrites product costs but must not
  // rebuild the graph.
  const common::TextRows graph = db().query("select * from 生产线规则 order by 序号");
  ASSERT_TRUE(save(kPurchaseOption, forms).saved);
  EXPECT_EQ(value("select 直接成本 from 规则库_原材料 where 原料名称 = 'R1'"), "2");
  EXPECT_EQ(value("select 直接成本 from 规则库_原材料 where 原料名称 = 'R2'"), "0");
  EXPECT_EQ(value("select R1 from 规则库_产品研发 where 产品名称 = 'P1'"), "1");
  // 1 (加工费) + 1 R1 at the new price of 2 gives 3.
  EXPECT_EQ(value("select 直接成本 from 规则库_产品研发 where 产品名称 = 'P1'"), "3");  // 1 + 1 × 2
  EXPECT_EQ(value("select 直接成本 from 规则库_产品研发 where 产品名称 = 'P2'"), "3");  // 1 + 2 + 0
  EXPECT_EQ(db().query("select * from 生产线规则 order by 序号"), graph);
}

// Saving groups the graph does not read leaves graph and lines alone; a changed line price or
// recipe rebuilds the graph, and first asks before emptying lines that are in use.
TEST_P(RuleSaveTest, TheGraphIsRebuiltOnlyWhenLineTypesOrRecipesChange) {
  // One company line is in use, so a rebuild has something to clear and must ask first.
  putLineInUse();
  const QString graphSql = "select 前接, 后继, 财务支出 from 生产线规则 order by 序号";
  const common::TextRows graph = db().query(graphSql);

  // Depreciation, and a line field the graph does not read: graph and lines stay.
  RulesetForms forms = LoadRulesetForms(db());
  forms.depreciation.rows[0].laterYears = "2";
  ASSERT_TRUE(save(kDepreciationOption, forms).saved);
  forms.lines.rows[0].maintenance = "3";
  // The same forms as the depreciation save, so this save carries only the maintenance change on
  // top of it.
  ASSERT_TRUE(save(kLineOption, forms).saved);
  EXPECT_EQ(db().query(graphSql), graph);
  EXPECT_EQ(count("select count(*) from 生产线记录 where 生产线状态 = '111'"), 1);
  EXPECT_EQ(messages.texts().filter(LineResetQuestion()).size(), 0);

  // A new line price while a company has a line: asked first; No saves nothing.
  messages.clear();
  forms.lines.rows[0].price = "6";
  // The scripted reply to the reset question: No, so the save must be refused with nothing
  // written.
  messages.answers = {false};
  EXPECT_FALSE(save(kLineOption, forms).saved);
  EXPECT_EQ(messages.texts(), QStringList{LineResetQuestion()});
  // The line's purchase price stays at its stored 5, since the answer was No.
  EXPECT_EQ(value("select 原值 from 规则库_生产线 where 资产编号 = 1"), "5");
  EXPECT_EQ(db().query(graphSql), graph);

  // Yes: saved, the graph charges the new price and every line is empty.
  messages.answers = {true};
  // Answered Yes, the save goes through, the graph is rebuilt, and every company slot is reset.
  ASSERT_TRUE(save(kLineOption, forms).saved);
  EXPECT_EQ(value("select 财务支出 from 生产线规则 where 前接 = '910' and 后继 = '118'"), "6");
  // Every slot is back to the empty "910".
  EXPECT_EQ(count("select count(*) from 生产线记录 where 生产线状态 <> '910'"), 0);

  // A recipe change rebuilds it too (no lines in use now: no question).
  messages.clear();
  // Reloaded so the forms hold what the earlier saves stored.
  forms = LoadRulesetForms(db());
  forms.products.rows[0].cells[4] = "2";  // P1's 加工费
  ASSERT_TRUE(save(kProductOption, forms).saved);
  // Only the done message appears, because no line is in use after the reset.
  EXPECT_EQ(messages.texts(), QStringList{"《产品规则》 保存完毕"});
  // The graph now charges the new 加工费 of 2 on this step.
  EXPECT_EQ(value("select 财务支出 from 生产线规则 where 前接 = '911' and 后继 = '111'"), "2");
}

}  // namespace
