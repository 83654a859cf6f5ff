/*
 * Tests the rule objects of RuleBook. MaybeValue is a value that is either unset, a number or
 * text, and each loader fills the book's objects from the 规则库_ tables of the standard database.
 * The tests cover reads by exact name, rows missing from a table, text read by its leading number,
 * and line-type values that are rounded and range-checked, where a refused load changes nothing.
 * They also check that LoadTeamRules, LoadCoachRules and ReloadCoachRules each fill only their own
 * objects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "rules/RuleBook.h"
#include "tests/support/GameDb.h"

using namespace rules;
using testsupport::BackendTest;

namespace {

const MaybeValue kEmpty;

class RuleObjectsTest : public BackendTest {};
MERIDEX_ON_BACKENDS(RuleObjectsTest);

// An unset value reads as 0 and as empty text. A text value converts through its leading number:
// "4账期" gives 4, and "现金", with no leading digits, gives 0.
TEST(MaybeValueTest, EmptyReadsAsZeroAndAsEmptyText) {
  const MaybeValue empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.number(), 0);
  EXPECT_EQ(empty, 0.0);
  EXPECT_EQ(empty, QString());
  EXPECT_EQ(empty.text(), "");
  EXPECT_EQ(MaybeValue(2.5).text(), "2.5");
  EXPECT_EQ(MaybeValue(2.5).number() * 2, 5);
  EXPECT_EQ(MaybeValue::Text(QStringLiteral("4账期")).number(), 4);
  EXPECT_EQ(MaybeValue::Text(QStringLiteral("现金")).number(), 0);
  EXPECT_FALSE(MaybeValue(0.0) == kEmpty);  // same number, but only one of them was ever set
  // In every loaded array, index 0 is an unset placeholder and index 1 is the first item. An
  // element that is unset or 0 does not enable.
  EXPECT_FALSE(IsEnabled({}, 1));           // an array not loaded yet enables nothing
  EXPECT_FALSE(IsEnabled({kEmpty, kEmpty}, 1));
  EXPECT_TRUE(IsEnabled({kEmpty, 1.0}, 1));
}

// Line-type reads answer "" and 0 before loading, while the other objects answer unset values.
TEST(RuleBookBeforeLoadTest, EveryMemberIsEmptyAndNoEnableArrayExists) {
  const RuleBook book;
  EXPECT_EQ(book.ProductRules.P1开发费用, kEmpty);
  EXPECT_EQ(book.ProductRules.直接成本(QStringLiteral("P1")), kEmpty);
  EXPECT_TRUE(book.ProductRules.产品启用.empty());
  EXPECT_EQ(book.FactoryRules.厂房买价(QStringLiteral("大厂房")), kEmpty);
  EXPECT_EQ(book.FactoryRules.厂房名称(1), kEmpty);
  EXPECT_TRUE(book.MaterialRules.原材料启用.empty());
  EXPECT_TRUE(book.MarketRules.市场启用.empty());
  EXPECT_EQ(book.ScoreRules.T25大厂房, kEmpty);
  EXPECT_EQ(book.KeyParameters.T1违约扣款率, kEmpty);
  EXPECT_EQ(book.FinanceRules.T61长贷息率, kEmpty);
  EXPECT_EQ(book.EmergencyRules.倍数(QStringLiteral("R1")), kEmpty);
  EXPECT_EQ(book.CertificationRules.T19K认证时间, kEmpty);
  EXPECT_EQ(book.LineTypeRules.类型(1), "");
  EXPECT_EQ(book.LineTypeRules.原值(1), 0);
  EXPECT_EQ(book.BotPlan.广告业务(1, 1), "");
}

// Every object of the standard database answers by name, by index and through its members.
TEST_P(RuleObjectsTest, TeamProgramLoadsEveryRuleObject) {
  RuleBook book;
  LoadTeamRules(db(), book);

  const 产品规则& p = book.ProductRules;
  // P5 is disabled by a stored 0, so its element is a set 0.0, not unset.
  EXPECT_EQ(p.产品启用, (EnableArray{kEmpty, 1.0, 1.0, 1.0, 1.0, 0.0}));
  EXPECT_EQ(p.直接成本(QStringLiteral("P1")), 2);
  EXPECT_EQ(p.直接成本(QStringLiteral("P5")), 6);
  EXPECT_EQ(p.加工费(QStringLiteral("P3")), 1);
  EXPECT_EQ(p.P2开发费用, 1);
  EXPECT_EQ(p.P4开发周期, 6);
  EXPECT_EQ(p.P3R2, 2);
  EXPECT_EQ(p.P4R4, 2);
  EXPECT_EQ(p.P5P1, 1);  // every recipe member holds the column of its own name
  EXPECT_EQ(p.P5R5, 2);
  EXPECT_EQ(p.P5直接成本, p.直接成本(QStringLiteral("P5")));

  const 厂房规则& f = book.FactoryRules;
  EXPECT_EQ(f.厂房启用, (EnableArray{kEmpty, 1.0, 0.0, 1.0}));
  // Indexes 0 and 4 lie outside the three factory types, so they give unset values.
  EXPECT_EQ(f.厂房名称(0), kEmpty);
  EXPECT_EQ(f.厂房名称(1), "大厂房");
  EXPECT_EQ(f.厂房名称(3), "小厂房");
  EXPECT_EQ(f.厂房名称(4), kEmpty);
  EXPECT_EQ(f.厂房买价(QStringLiteral("大厂房")), 40);
  EXPECT_EQ(f.厂房容量(QStringLiteral("大厂房")), 6);
  EXPECT_EQ(f.厂房买价(QStringLiteral("中厂房")), 35);  // a disabled type still answers its prices
  EXPECT_EQ(f.厂房租金(QStringLiteral("小厂房")), 3);
  EXPECT_EQ(f.厂房账期(QStringLiteral("小厂房")), "4账期");
  EXPECT_EQ(f.小厂房售价, 30);

  const 原材料规则& m = book.MaterialRules;
  EXPECT_EQ(m.原材料启用, (EnableArray{kEmpty, 1.0, 1.0, 1.0, 1.0, 0.0}));
  EXPECT_EQ(m.直接成本(QStringLiteral("R1")), 1);
  EXPECT_EQ(m.直接成本(QStringLiteral("R5")), 1);  // disabled, still priced
  EXPECT_EQ(m.R3成本, m.直接成本(QStringLiteral("R3")));

  const 市场规则& k = book.MarketRules;
  EXPECT_EQ(k.市场启用, (EnableArray{kEmpty, 1.0, 1.0, 1.0, 1.0, 1.0}));
  EXPECT_EQ(k.本地时间, 1);
  EXPECT_EQ(k.国际时间, 4);
  EXPECT_EQ(k.亚洲费用, 1);

  const 分数规则& s = book.ScoreRules;
  EXPECT_EQ(s.T1手工生产线, 5);
  EXPECT_EQ(s.T13P4产品开发, 15);
  EXPECT_EQ(s.T24高利贷扣分, 2);
  EXPECT_EQ(s.T26小厂房, 10);
  EXPECT_EQ(s.T1超手工生产线, 5);
  EXPECT_EQ(s.中厂房, 12);
  EXPECT_EQ(s.T13P5产品开发, 15);

  const 重要参数& kp = book.KeyParameters;
  EXPECT_EQ(kp.T1违约扣款率, 25);
  EXPECT_EQ(kp.T2所得税率, 25);
  EXPECT_EQ(kp.T3股东资本, 50);
  EXPECT_EQ(kp.T4管理费用, 1);
  EXPECT_EQ(kp.T8竞拍同拍数, 3);
  EXPECT_EQ(kp.T竞拍费用, 0);
  // 企业数量 keeps its stored text "6", and compares equal to that text.
  EXPECT_TRUE(kp.T16企业数量.isText());  // the stored text, not a number
  EXPECT_EQ(kp.T16企业数量, "6");
  EXPECT_EQ(kp.T19盘面模式, "Kx");
  EXPECT_EQ(kp.T14动态推盘收费, kEmpty);

  const 融资规则& fin = book.FinanceRules;
  EXPECT_EQ(fin.T1贷款类型, "高利贷款");
  EXPECT_EQ(fin.T31长贷模式, "和模式");
  EXPECT_TRUE(fin.T61长贷息率.isNumber());
  EXPECT_EQ(fin.T61长贷息率, 10);
  EXPECT_EQ(fin.T61短贷息率, 5);
  EXPECT_EQ(fin.T43高贷最大额度, 60);
  EXPECT_EQ(fin.T51长贷最小额度, 10);
  EXPECT_EQ(fin.T21长贷时间, "年初");
  EXPECT_EQ(fin.W3Q3贴现率, 12.5);
  EXPECT_EQ(fin.W5贴现模式, "允许拆分");
  EXPECT_EQ(fin.K1原料折扣率, 80);
  EXPECT_EQ(fin.Y2Q1到, 10);
  EXPECT_EQ(fin.Y6应付模式, "不使用");

  EXPECT_EQ(book.EmergencyRules.倍数(QStringLiteral("R2")), 2);
  EXPECT_EQ(book.EmergencyRules.P5倍数, 3);
  EXPECT_EQ(book.CertificationRules.T19K认证时间, 2);
  EXPECT_EQ(book.CertificationRules.T29K认证费用, 1);
  EXPECT_EQ(book.CertificationRules.T314K认证时间, 3);
  EXPECT_EQ(book.CertificationRules.T414K认证费用, 1);

  const 生产线规则& l = book.LineTypeRules;
  EXPECT_EQ(l.类型(0), "");  // index 0 carries no type
  EXPECT_EQ(l.原值(0), 0);
  EXPECT_EQ(l.类型(1), "手工");
  EXPECT_EQ(l.类型(2), "半自动");
  EXPECT_EQ(l.原值(2), 8);
  EXPECT_EQ(l.安装周期(3), 4);
  EXPECT_EQ(l.转产周期(3), 1);
  EXPECT_EQ(l.转产费(3), 2);
  EXPECT_EQ(l.折旧费(4), 6);
  EXPECT_EQ(l.残值(4), 6);
  EXPECT_EQ(l.维修费(1), 1);
  EXPECT_EQ(l.启用(5), 0);
  EXPECT_EQ(l.类型(6), "");  // outside 0..5
  EXPECT_EQ(l.残值(-1), 0);
}

// A read by name compares exactly: any other text, a near miss included, gives the empty value.
TEST_P(RuleObjectsTest, ReadsByNameAnswerOnlyTheExactNames) {
  RuleBook book;
  LoadTeamRules(db(), book);
  struct Reader {
    const char* what;
    std::function<MaybeValue(const QString&)> read;
    QString name;
    double expected;
    QStringList others;
  };
  // Added to every reader's misses: a null string, a single space, and a name from another table.
  const QStringList common = {QString(), QStringLiteral(" "), QStringLiteral("现金")};
  const std::vector<Reader> readers = {
      {"产品 直接成本",
       [&](const QString& n) { return book.ProductRules.直接成本(n); },
       QStringLiteral("P3"),
       4,
       {QStringLiteral("p3"), QStringLiteral("P3 "), QStringLiteral(" P3"), QStringLiteral("P6"),
        QStringLiteral("R3")}},
      {"产品 加工费",
       [&](const QString& n) { return book.ProductRules.加工费(n); },
       QStringLiteral("P3"),
       1,
       {QStringLiteral("p3"), QStringLiteral("P3 "), QStringLiteral("P0")}},
      {"厂房买价",
       [&](const QString& n) { return book.FactoryRules.厂房买价(n); },
       QStringLiteral("大厂房"),
       40,
       {QStringLiteral("大厂房 "), QStringLiteral("厂房"), QStringLiteral("大")}},
      {"厂房租金",
       [&](const QString& n) { return book.FactoryRules.厂房租金(n); },
       QStringLiteral("大厂房"),
       5,
       {QStringLiteral("大厂房 ")}},
      {"厂房售价",
       [&](const QString& n) { return book.FactoryRules.厂房售价(n); },
       QStringLiteral("小厂房"),
       30,
       {QStringLiteral(" 小厂房")}},
      {"厂房容量",
       [&](const QString& n) { return book.FactoryRules.厂房容量(n); },
       QStringLiteral("小厂房"),
       4,
       {QStringLiteral("小厂房\t")}},
      {"厂房账期",
       [&](const QString& n) { return book.FactoryRules.厂房账期(n); },
       QStringLiteral("大厂房"),
       4,
       {QStringLiteral("大厂房 ")}},
      {"原材料 直接成本",
       [&](const QString& n) { return book.MaterialRules.直接成本(n); },
       QStringLiteral("R4"),
       1,
       {QStringLiteral("r4"), QStringLiteral("R4 "), QStringLiteral("P1"), QStringLiteral("R6")}},
      {"紧急采购 倍数",
       [&](const QString& n) { return book.EmergencyRules.倍数(n); },
       QStringLiteral("P3"),
       3,
       {QStringLiteral("p3"), QStringLiteral("P3 "), QStringLiteral("R0")}},
  };
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.read(r.name), r.expected);
    for (const QString& other : r.others + common) {
      SCOPED_TRACE(other.toStdString());
      // Case, leading or trailing spaces, a tab, a shorter name or a name from another group all
      // miss.
      EXPECT_TRUE(r.read(other).isEmpty());
    }
  }
}

// A row the table lacks leaves its values empty (products: as the previous load left them) and
// its enable element empty; the other items load as usual.
TEST_P(RuleObjectsTest, MissingRowsLeaveEmptyValues) {
  RuleBook book;
  LoadTeamRules(db(), book);
  // Single rows go from the item tables, and every row goes from 分数, 重要参数 and 紧急采购, whose values
  // sit in one row.
  for (const char* sql :
       {"delete from 规则库_产品研发 where 产品名称 = 'P4'", "delete from 规则库_厂房 where 厂房类型 = '中厂房'",
        "delete from 规则库_原材料 where 原料名称 = 'R3'", "delete from 规则库_市场开拓 where 市场名称 = '亚洲'",
        "delete from 规则库_资格认证 where 认证类型 = 'ISO14000'",
        "delete from 规则库_融资1 where 贷款类型 = '短期贷款'", "delete from 规则库_分数",
        "delete from 规则库_重要参数", "delete from 规则库_紧急采购"})
    db().execute(QString::fromUtf8(sql));
  // The second load runs on the same book, so product values from the first load stay to be seen.
  LoadTeamRules(db(), book);

  EXPECT_TRUE(book.ProductRules.产品启用[4].isEmpty());
  EXPECT_EQ(book.ProductRules.产品启用[3], 1);
  // Only the products' values survive a missing row, but even there the enable element is unset.
  EXPECT_EQ(book.ProductRules.P4开发周期, 6);  // kept from the load before
  EXPECT_TRUE(book.FactoryRules.厂房启用[2].isEmpty());
  EXPECT_TRUE(book.FactoryRules.中厂房买价.isEmpty());
  EXPECT_TRUE(book.FactoryRules.厂房名称(2).isEmpty());
  EXPECT_EQ(book.FactoryRules.大厂房买价, 40);
  EXPECT_TRUE(book.MaterialRules.原材料启用[3].isEmpty());
  EXPECT_TRUE(book.MaterialRules.直接成本(QStringLiteral("R3")).isEmpty());
  EXPECT_TRUE(book.MarketRules.市场启用[4].isEmpty());
  EXPECT_TRUE(book.MarketRules.亚洲费用.isEmpty());
  EXPECT_EQ(book.MarketRules.国际费用, 1);
  EXPECT_TRUE(book.CertificationRules.T314K认证时间.isEmpty());
  EXPECT_EQ(book.CertificationRules.T19K认证时间, 2);
  EXPECT_TRUE(book.FinanceRules.T61短贷息率.isEmpty());
  EXPECT_EQ(book.FinanceRules.T61长贷息率, 10);
  EXPECT_TRUE(book.ScoreRules.T1手工生产线.isEmpty());
  EXPECT_TRUE(book.ScoreRules.中厂房.isEmpty());
  EXPECT_TRUE(book.KeyParameters.T1违约扣款率.isEmpty());
  EXPECT_TRUE(book.KeyParameters.T16企业数量.isEmpty());
  EXPECT_TRUE(book.EmergencyRules.R1倍数.isEmpty());
}

// Stored texts go through the leading-number conversion; a null text setting stays empty.
TEST_P(RuleObjectsTest, StoredTextsAreReadByTheirLeadingNumber) {
  // '1 台' reads as 1, while 售出账期 keeps the text '现金' itself.
  db().execute(QStringLiteral("update 规则库_厂房 set 启用 = '1 台', 售出账期 = '现金' where 厂房类型 = '大厂房'"));
  // An empty text loads as a set number 0, not as unset, unlike the null setting below.
  db().execute(QStringLiteral("update 规则库_厂房 set 启用 = '' where 厂房类型 = '小厂房'"));
  // 'x' has no leading number, so R1 reads as disabled (0).
  db().execute(QStringLiteral("update 规则库_原材料 set 启用 = 'x' where 原料名称 = 'R1'"));
  db().execute(QStringLiteral("update 规则库_产品研发 set 开发费用 = 1.5 where 产品名称 = 'P2'"));
  db().execute(QStringLiteral("update 规则库_重要参数 set 市场老大 = null"));
  RuleBook book;
  LoadTeamRules(db(), book);
  EXPECT_EQ(book.FactoryRules.厂房启用[1], 1);
  EXPECT_TRUE(book.FactoryRules.厂房启用[3].isNumber());
  EXPECT_EQ(book.FactoryRules.厂房启用[3], 0);
  EXPECT_EQ(book.FactoryRules.厂房账期(QStringLiteral("大厂房")), "现金");
  EXPECT_EQ(book.MaterialRules.原材料启用[1], 0);
  EXPECT_EQ(book.ProductRules.P2开发费用, 1.5);
  EXPECT_TRUE(book.KeyParameters.T17市场老大.isEmpty());
}

TEST_P(RuleObjectsTest, LineTypesRoundToWholeNumbersAndRefuseWhatSixteenBitsCannotHold) {
  db().execute(QStringLiteral("update 规则库_生产线 set 残值 = 2.5, 维修费 = 3.5 where 类型 = '手工'"));
  db().execute(QStringLiteral("delete from 规则库_折旧 where 类型 = '柔性'"));
  RuleBook book;
  LoadTeamRules(db(), book);
  // 2.5 rounds to 2 and 3.5 rounds to 4: halves go to the even neighbour.
  EXPECT_EQ(book.LineTypeRules.残值(1), 2);  // halves to the even neighbour
  EXPECT_EQ(book.LineTypeRules.维修费(1), 4);
  // Without its depreciation row, type 4 is not loaded at all: no name and a price of 0.
  EXPECT_EQ(book.LineTypeRules.类型(4), "");  // no depreciation row: not loaded
  EXPECT_EQ(book.LineTypeRules.原值(4), 0);

  // A type renamed in the line table only: its index keeps the earlier load.
  db().execute(QStringLiteral("update 规则库_生产线 set 类型 = '半自动X', 原值 = 10 where 类型 = '半自动'"));
  book.LineTypeRules.规则初始化(db());
  EXPECT_EQ(book.LineTypeRules.类型(2), "半自动");
  EXPECT_EQ(book.LineTypeRules.原值(2), 8);

  // Two rows with one 资产编号: the later one wins; an 资产编号 outside 0..5 is left out.
  db().execute(QStringLiteral("update 规则库_生产线 set 资产编号 = 0 where 类型 = '全自动'"));
  db().execute(QStringLiteral("update 规则库_生产线 set 资产编号 = 7 where 类型 = '超手工'"));
  // 全自动 now lands at index 0. 超手工's number 7 is outside 0..5, so index 5 keeps what the first load
  // gave it.
  book.LineTypeRules.规则初始化(db());
  EXPECT_EQ(book.LineTypeRules.类型(0), "全自动");
  EXPECT_EQ(book.LineTypeRules.类型(5), "超手工");  // from the first load, untouched

  // 40000 lies above 32767, the largest signed 16-bit value, so the load throws RuleError naming
  // the type and the column.
  db().execute(QStringLiteral("update 规则库_生产线 set 原值 = 40000 where 类型 = '手工'"));
  try {
    book.LineTypeRules.规则初始化(db());
    FAIL() << "a purchase price of 40000 was loaded";
  } catch (const RuleError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("手工"))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QStringLiteral("原值"))) << e.message().toStdString();
  }
  // The load is refused as a whole. Both 手工's price and the index-0 entry from the load before are
  // kept.
  EXPECT_EQ(book.LineTypeRules.原值(1), 5);  // the refused load changed nothing
  EXPECT_EQ(book.LineTypeRules.类型(0), "全自动");
}

// coachdesk holds eight objects and reloads six of them after a rule save; teamdesk holds ten.
TEST_P(RuleObjectsTest, EachProgramLoadsItsOwnObjects) {
  RuleBook coach;
  // The coach loader fills key parameters and line types, but leaves finance, emergency purchase
  // and certification rules unset.
  LoadCoachRules(db(), coach);
  EXPECT_EQ(coach.KeyParameters.T1违约扣款率, 25);
  EXPECT_EQ(coach.LineTypeRules.类型(1), "手工");
  EXPECT_TRUE(coach.FinanceRules.T61长贷息率.isEmpty());
  EXPECT_TRUE(coach.EmergencyRules.P1倍数.isEmpty());
  EXPECT_TRUE(coach.CertificationRules.T29K认证费用.isEmpty());

  db().execute(QStringLiteral("update 规则库_重要参数 set 违约扣款率 = 10"));
  db().execute(QStringLiteral("update 规则库_产品研发 set 启用 = 0 where 产品名称 = 'P3'"));
  db().execute(QStringLiteral("update 规则库_市场开拓 set 开发费用 = 2 where 市场名称 = '国际'"));
  // The reload picks up the new product enable value and market fee, but not the changed 违约扣款率.
  ReloadCoachRules(db(), coach);
  EXPECT_EQ(coach.ProductRules.产品启用[3], 0);
  EXPECT_EQ(coach.MarketRules.国际费用, 2);
  EXPECT_EQ(coach.KeyParameters.T1违约扣款率, 25);  // key parameters follow only at the next start

  RuleBook team;
  // A fresh team load sees the updated 违约扣款率 of 10 and also fills the finance rules. Its bot plan
  // answers empty here.
  LoadTeamRules(db(), team);
  EXPECT_EQ(team.KeyParameters.T1违约扣款率, 10);
  EXPECT_EQ(team.FinanceRules.T63高贷息率, 20);
  EXPECT_EQ(team.BotPlan.广告业务(1, 1), "");
}

}  // namespace
