#include <gtest/gtest.h>

#include <cmath>

#include "common/Backup.h"
#include "common/Schema.h"
#include "common/Version.h"
#include "rules/RuleBook.h"
#include "tests/support/GameDb.h"

using namespace rules;
using common::TextRows;
using testsupport::BackendTest;

namespace {

class StandardDatabaseTest : public BackendTest {
 protected:
  QString value(const char* sql) { return db().scalar(QString::fromUtf8(sql)); }
  int count(const QString& table) { return db().scalar(QStringLiteral("select count(*) from ") + table).toInt(); }
};
MERIDEX_ON_BACKENDS(StandardDatabaseTest);

TEST_P(StandardDatabaseTest, EveryTableIsThereWithItsStandardRows) {
  for (const common::Table& t : common::Schema::game().tables()) EXPECT_NO_THROW(count(t.name)) << t.name.toStdString();
  for (const common::View& v : common::Schema::game().views()) EXPECT_NO_THROW(count(v.name)) << v.name.toStdString();
  for (const char* table : {"系统参数", "规则库_重要参数", "规则库_功能可视化", "规则库_取整", "规则库_分数",
                            "规则库_融资2", "规则库_融资3", "规则库_融资4", "规则库_紧急采购", "市场竞单辅助"})
    EXPECT_EQ(count(QString::fromUtf8(table)), 1) << table;
  EXPECT_EQ(db().query(QStringLiteral("select 产品名称 from 规则库_产品研发 order by 序号")),
            (TextRows{{"P1"}, {"P2"}, {"P3"}, {"P4"}, {"P5"}}));
  EXPECT_EQ(db().query(QStringLiteral("select 原料名称 from 规则库_原材料 order by 序号")),
            (TextRows{{"R1"}, {"R2"}, {"R3"}, {"R4"}, {"R5"}}));
  EXPECT_EQ(db().query(QStringLiteral("select 市场编号, 市场名称 from 规则库_市场开拓 order by 序号")),
            (TextRows{{"L", "本地"}, {"R", "区域"}, {"D", "国内"}, {"I", "亚洲"}, {"C", "国际"}}));
  EXPECT_EQ(count(QStringLiteral("规则库_厂房")), 3);
  EXPECT_EQ(count(QStringLiteral("规则库_融资1")), 3);
  EXPECT_EQ(count(QStringLiteral("规则库_资格认证")), 2);
  // Every line type has its depreciation row, numbered 1..5 in the order of the table.
  EXPECT_EQ(
      db().query(QStringLiteral("select g.资产编号, g.类型 from 规则库_生产线 g join 规则库_折旧 z on z.类型 = g.类型 "
                                "order by g.资产编号")),
      (TextRows{{"1", "手工"}, {"2", "半自动"}, {"3", "全自动"}, {"4", "柔性"}, {"5", "超手工"}}));
  // Only the instructor, without a password; no company rows yet.
  EXPECT_EQ(db().query(QStringLiteral("select 公司, 密码, 当前业务 from 公司信息")),
            (TextRows{{"S1", "", "广告业务"}}));
  EXPECT_EQ(value("select 年度业务点 || '/' || 业务停止点 from 系统参数"), "1/广告业务");
  EXPECT_EQ(value("select 数据库版本 from 规则库_重要参数"), common::kProgramVersion);
  EXPECT_EQ(common::CheckBackupFile(testsupport::StandardGameDbPath(), common::kProgramVersion), "");
}

// The chain is one cycle of 33 steps; its position columns match where the settlements fall.
TEST_P(StandardDatabaseTest, BusinessChainIsOneCycleOfThirtyThreeSteps) {
  const TextRows chain = db().query(QStringLiteral(
      "select 序号, 业务名称, 后继, 应收账款位置, 短期贷款位置, 应付账款位置, 真实季度 from 业务链 order by 序号"));
  ASSERT_EQ(chain.size(), 33);
  for (int k = 0; k < 33; ++k) {
    const QStringList& row = chain[k];
    SCOPED_TRACE(row[1].toStdString());
    EXPECT_EQ(row[0], QString::number(k + 1));
    EXPECT_EQ(row[2], chain[(k + 1) % 33][1]);
    EXPECT_FALSE(row.join(QString()).contains(QLatin1Char(' ')));
    const int n = k + 1;
    const int quarter = n <= 9 ? 1 : n >= 31 ? 4 : (n + 4) / 7;
    EXPECT_EQ(row[6], QString::number(quarter));
    const bool shortLoan = n <= 2, payable = n <= 3 || n == 10 || n == 17 || n == 24;
    const bool receivable = n <= 6 || (n >= 10 && n <= 27 && (n - 10) % 7 <= 3);
    EXPECT_EQ(row[3], receivable ? "1" : "0");
    EXPECT_EQ(row[4], shortLoan ? "1" : "0");
    EXPECT_EQ(row[5], payable ? "1" : "0");
  }
}

// The settings hold values the programs know, the switches and rounding rules theirs.
TEST_P(StandardDatabaseTest, SettingsAndSwitchesHoldKnownValues) {
  const QStringList settings = {"计提折旧模式", "市场老大",     "选单模式",     "盘面模式", "选单同选数", "托管设置",
                                "扣分模式",     "广告重投允许", "广告投放倍数", "贴现方式", "教学模式",   "教学规则"};
  const QList<QStringList> allowed = {{"直线法", "余额递减法"},   {"有", "无"},
                                      {"网络竞单", "大屏幕竞单"}, {"Zv", "Kx", "Xq"},
                                      {"1", "2", "3", "4", "5"},  {"有", "无"},
                                      {"自动", "手动"},           {"允许", "不允许"},
                                      {"1", "10", "100"},         {"单笔贴现", "联合贴现"},
                                      {"教学", "创业"},           {"规则1", "规则2", "规则3"}};
  for (int i = 0; i < settings.size(); ++i) {
    const QString v = db().scalar(QStringLiteral("select %1 from 规则库_重要参数").arg(settings[i]));
    EXPECT_TRUE(allowed[i].contains(v)) << settings[i].toStdString() << " = " << v.toStdString();
  }
  for (const char* seconds : {"选单时间", "选单间隔时间", "竞拍时间", "竞拍同拍数"})
    EXPECT_LE(db().scalar(QStringLiteral("select %1 from 规则库_重要参数").arg(QString::fromUtf8(seconds))).toDouble(),
              60);
  const TextRows rounding = db().query(QStringLiteral("select * from 规则库_取整"));
  for (const QString& v : rounding.front())
    EXPECT_TRUE(QStringList({"向上", "向下", "四舍五入"}).contains(v)) << v.toStdString();
  const TextRows switches = db().query(QStringLiteral("select * from 规则库_功能可视化"));
  EXPECT_EQ(switches.front().size(), 25);
  for (const QString& v : switches.front()) EXPECT_TRUE(v == "0" || v == "1") << v.toStdString();
}

// The rule book is that of 规则1 and keeps its own sums: direct costs follow the recipes, line
// prices divide into their build periods, and the editor's limits hold.
TEST_P(StandardDatabaseTest, RuleBookIsConsistent) {
  RuleBook book;
  LoadTeamRules(db(), book);
  EXPECT_EQ(db().query(QStringLiteral("select 类型 from 规则库_生产线 where 启用 = '1' order by 资产编号")),
            (TextRows{{"手工"}, {"半自动"}, {"全自动"}, {"柔性"}}));
  EXPECT_EQ(value("select 厂房上限 from 规则库_重要参数"), "4");

  const 产品规则& p = book.ProductRules;
  const 原材料规则& m = book.MaterialRules;
  MaybeValue 产品规则::*const recipe[5][10] = {
      {&产品规则::P1R1, &产品规则::P1R2, &产品规则::P1R3, &产品规则::P1R4, &产品规则::P1R5, &产品规则::P1P1,
       &产品规则::P1P2, &产品规则::P1P3, &产品规则::P1P4, &产品规则::P1P5},
      {&产品规则::P2R1, &产品规则::P2R2, &产品规则::P2R3, &产品规则::P2R4, &产品规则::P2R5, &产品规则::P2P1,
       &产品规则::P2P2, &产品规则::P2P3, &产品规则::P2P4, &产品规则::P2P5},
      {&产品规则::P3R1, &产品规则::P3R2, &产品规则::P3R3, &产品规则::P3R4, &产品规则::P3R5, &产品规则::P3P1,
       &产品规则::P3P2, &产品规则::P3P3, &产品规则::P3P4, &产品规则::P3P5},
      {&产品规则::P4R1, &产品规则::P4R2, &产品规则::P4R3, &产品规则::P4R4, &产品规则::P4R5, &产品规则::P4P1,
       &产品规则::P4P2, &产品规则::P4P3, &产品规则::P4P4, &产品规则::P4P5},
      {&产品规则::P5R1, &产品规则::P5R2, &产品规则::P5R3, &产品规则::P5R4, &产品规则::P5R5, &产品规则::P5P1,
       &产品规则::P5P2, &产品规则::P5P3, &产品规则::P5P4, &产品规则::P5P5},
  };
  for (int n = 1; n <= 5; ++n) {
    const QString product = QStringLiteral("P%1").arg(n);
    double cost = p.加工费(product).number();
    for (int r = 1; r <= 5; ++r)
      cost += (p.*recipe[n - 1][r - 1]).number() * m.直接成本(QStringLiteral("R%1").arg(r)).number();
    for (int q = 1; q <= 4; ++q)
      cost += (p.*recipe[n - 1][4 + q]).number() * p.直接成本(QStringLiteral("P%1").arg(q)).number();
    EXPECT_EQ(p.直接成本(product), cost) << product.toStdString();
  }
  const 生产线规则& l = book.LineTypeRules;
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(l.类型(i).toStdString());
    EXPECT_GT(l.安装周期(i), 0);
    EXPECT_EQ(l.原值(i) % l.安装周期(i), 0);
    EXPECT_LE(db().scalar(QStringLiteral("select 生产周期 from 规则库_生产线 where 资产编号 = ?"), {i}).toInt(), 3);
    EXPECT_LE(l.转产周期(i), 1);
    EXPECT_LE(l.残值(i), l.原值(i));
  }
}

// The opening position a game starts from in teaching mode holds fixed amounts; they must be what
// this rule book makes of the holdings, and the opening balance sheet must balance.
TEST_P(StandardDatabaseTest, OpeningPositionFollowsFromTheRuleBook) {
  RuleBook book;
  LoadTeamRules(db(), book);
  const double p1 = book.ProductRules.直接成本(QStringLiteral("P1")).number();
  const double r1 = book.MaterialRules.直接成本(QStringLiteral("R1")).number();
  const 生产线规则& l = book.LineTypeRules;
  // Holdings: cash 20, a receivable of 15, 3 P1 and 3 R1 in stock, a bought 大厂房 with three 手工
  // lines at net 3 making P1 in periods 1..3 and a 半自动 line (全自动 under 规则3) at net 4 making
  // P1 in period 1, two long loans of 20.
  const double cash = 20, receivable = 15, finished = 3 * p1, material = 3 * r1;
  const double wip = 4 * p1;  // every line holds one P1 in process
  const double land = book.FactoryRules.厂房买价(QStringLiteral("大厂房")).number();
  const double machines = 3 + 3 + 3 + 4;
  const double longLoans = 20 + 20;
  EXPECT_EQ(finished, 6);
  EXPECT_EQ(material, 3);
  EXPECT_EQ(wip, 8);
  EXPECT_EQ(land, 40);
  EXPECT_GE(book.FactoryRules.厂房容量(QStringLiteral("大厂房")).number(), 4);
  EXPECT_EQ(l.类型(1), "手工");
  EXPECT_EQ(l.类型(2), "半自动");
  EXPECT_EQ(l.类型(3), "全自动");
  for (int type : {1, 2, 3}) {
    const int net = type == 1 ? 3 : 4;
    EXPECT_LE(l.残值(type), net);
    EXPECT_LT(net, l.原值(type));
  }
  EXPECT_EQ(std::fmod(20, book.FinanceRules.T51长贷最小额度.number()), 0);

  // Year 0: sales 34, direct cost 12, expenses 9 (management 4, advertising 1, maintenance 4),
  // depreciation 5, interest 4, tax 1.
  const double management = 4 * book.KeyParameters.T4管理费用.number();
  const double maintenance = 3 * l.维修费(1) + l.维修费(2);
  const double depreciation = 3 * l.折旧费(1) + l.折旧费(2);
  const double interest = longLoans * book.FinanceRules.T61长贷息率.number() / 100;
  EXPECT_EQ(management, 4);
  EXPECT_EQ(maintenance, 4);
  EXPECT_EQ(depreciation, 5);
  EXPECT_EQ(interest, 4);
  const double beforeTax = 34 - 12 - (management + 1 + maintenance) - depreciation - interest;
  EXPECT_EQ(beforeTax, 4);
  const double tax = beforeTax * book.KeyParameters.T2所得税率.number() / 100;
  EXPECT_EQ(tax, 1);

  const double capital = book.KeyParameters.T3股东资本.number();
  EXPECT_EQ(capital, 50);
  const double assets = cash + receivable + wip + finished + material + land + machines;
  const double claims = longLoans + tax + capital + 11 + (beforeTax - tax);
  EXPECT_EQ(assets, 105);
  EXPECT_EQ(claims, assets);
}

// What the instructor's program does on its first start: restore the standard database into the
// game database and load its rule objects.
TEST(StandardDatabaseRestoreTest, RestoresOnEveryBackendAndLoadsTheInstructorsRules) {
  for (common::Backend backend : testsupport::Backends()) {
    testsupport::GameDb game(backend);
    game.db().execute(QStringLiteral("delete from 规则库_产品研发"));
    game.db().close();  // a restore waits for every program to leave the game
    QString error;
    ASSERT_TRUE(common::RestoreGameDatabase(game.settings(), testsupport::StandardGameDbPath(), common::kProgramVersion,
                                            &error))
        << error.toStdString();
    auto db = game.connect();
    RuleBook book;
    LoadBotPlan(*db, book, 6, 6);
    LoadCoachRules(*db, book);
    EXPECT_EQ(book.ProductRules.直接成本(QStringLiteral("P1")), 2);
    EXPECT_EQ(book.KeyParameters.T3股东资本, 50);
  }
}

}  // namespace
