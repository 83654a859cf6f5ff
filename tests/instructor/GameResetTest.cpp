// The game reset and the opening position: what every table holds after a reset for each venue,
// what the reset keeps, the order-file question, refusals and a failure half-way.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/Numbers.h"
#include "instructor/init/BusinessChain.h"
#include "instructor/init/FeatureSwitches.h"
#include "instructor/init/GameReset.h"
#include "instructor/init/OpeningPosition.h"
#include "statements/AutoStatements.h"
#include "tests/instructor/InstructorFixture.h"

using namespace instructor;
using common::TextRows;

namespace {

// The helpers below fill tables with the leftovers of an earlier class. The reset tests then check
// which tables a reset empties, which it rebuilds and which it keeps.
class GameResetTest : public testsupport::InstructorTest {
 protected:
  // Leftovers of a previous class in tables the reset must empty or keep.
  void playSomething() {
    // The instructor's row is changed here so the tests can show that the reset keeps it exactly
    // as it was.
    db().execute(QStringLiteral("update 公司信息 set 密码 = 'hash-of-S1', 公司名 = '讲师' where 公司 = 'S1'"));
    // An extra company row. The venue test expects exactly n + 1 rows in 公司信息 after each reset, so
    // this row must not remain as an additional one.
    db().insertRow(QStringLiteral("公司信息"),
                   {"U7", "U7", "", "50", "9", "生产管理2X", "pw", "", "", "", "", "", "", "", "", "", "61", "1"});
    db().insertRow(QStringLiteral("记录应付账款"), {"U2", "1", "3", "12", "2", "5"});
    db().insertRow(QStringLiteral("记录企业交易"), {"原料", "R1", "U1", "U2", "1", "3", "6", ""});
    // One empty value for every column but one, whatever the width of 日志, so the helper does not
    // depend on that table's column list.
    db().insertRow(QStringLiteral("日志"), QVariantList(db().columnNames("select * from 日志").size() - 1, ""));
    db().insertRow(QStringLiteral("记录罚分"), {"U1", "1", "广告超时", 3, 1});
    db().insertRow(QStringLiteral("扣分执行时间"), {"广告", "2024-01-01 08:00:00", "0"});
    // A message row, which the venue test expects the reset to keep.
    db().insertRow(QStringLiteral("记录消息"), QVariantList(db().columnNames("select * from 记录消息").size() - 1, ""));
    lastClassOrders();
    // The switches are moved away from their stored values, so "kept" in the venue test means kept
    // as the class left them.
    db().execute(QStringLiteral("update 规则库_功能可视化 set 强行提交 = '1', 间谍 = '0'"));
  }

  // Orders and forecasts of the last class (one order taken, one of a product that 规则2
  // disables, a forecast of a market that 规则3 disables), and a selection mode of its own.
  void lastClassOrders() {
    // Both tables are emptied first, so every call leaves exactly these rows. The venue loop calls
    // this again before each reset, because the previous reset frees some rows and removes others.
    for (const char* table : {"市场订单", "市场预测"})
      db().execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
    // A taken order: 选择公司, 开始时间 and 到期时间 are filled here, and the venue test expects all three to
    // be empty after the reset.
    db().insertRow(QStringLiteral("市场订单"),
                   {"1LP10106", "P1", 2, 5, 10, "2", "", "本地", "1", "U3", "3", "7", "", "", ""});
    // A P4 order, which must remain only where the level enables P4.
    db().insertRow(QStringLiteral("市场订单"),
                   {"1LP40106", "P4", 2, 8, 16, "2", "", "本地", "1", "", "", "", "", "", ""});
    // Forecast C must remain only where the level enables 国际; forecast L must remain under every
    // level.
    db().insertRow(QStringLiteral("市场预测"), {"1", "C", "P1", "10", "5"});
    db().insertRow(QStringLiteral("市场预测"), {"1", "L", "P1", "10", "5"});
    // The mode is set to 大屏幕竞单 so the reset's own choice of selection mode can be seen.
    db().execute(QStringLiteral("update 规则库_重要参数 set 选单模式 = '大屏幕竞单'"));
  }

  TextRows whole(const char* table) { return rows(QStringLiteral("select * from ") + QString::fromUtf8(table)); }
  // The key column of the rows whose 启用 is 1, ordered by that column. Callers sort the level's
  // list the same way, so the order inside the RuleLevel does not matter.
  QStringList enabled(const char* table, const char* key) {
    QStringList names;
    for (const QStringList& r : rows(QStringLiteral("select %1 from %2 where cast(启用 as integer) = 1 order by %1")
                                         .arg(QString::fromUtf8(key), QString::fromUtf8(table))))
      names << r[0];
    return names;
  }
};
MERIDEX_ON_BACKENDS(GameResetTest);

struct Venue {
  int companies, years;
  const char* mode;
  const char* level;
};

// Six venues cover both modes, all three levels, 6 and 9 companies and 1 to 9 years. Each reset
// runs on the tables the previous one left.
TEST_P(GameResetTest, EveryVenueGivesItsOpeningPosition) {
  const Venue venues[] = {{6, 3, "教学", "规则1"}, {6, 9, "教学", "规则2"}, {9, 6, "教学", "规则3"},
                          {9, 1, "创业", "规则1"}, {6, 4, "创业", "规则3"}, {9, 2, "创业", "规则2"}};
  playSomething();
  // These snapshots are taken before any reset and compared after every one of them.
  const TextRows s1 = rows(QStringLiteral("select * from 公司信息 where 公司 = 'S1'"));
  const TextRows switches = whole("规则库_功能可视化");
  const TextRows messagesTable = whole("记录消息");
  // The chain written is the one the standard database ships; a damaged chain is written anew.
  const TextRows shipped = rows(QStringLiteral("select * from 业务链 order by 序号"));
  ASSERT_EQ(shipped.size(), 33);
  for (int k = 0; k < 33; ++k) EXPECT_EQ(shipped[k], BusinessChainRows()[k]);
  // The chain is damaged by changing a successor and deleting the last row. After each reset the
  // chain must equal the shipped 33 rows again.
  db().execute(QStringLiteral("update 业务链 set 后继 = '广告业务' where 序号 = 5"));
  db().execute(QStringLiteral("delete from 业务链 where 序号 = 33"));
  for (const Venue& v : venues) {
    // Failures are labelled with the venue, because every check below runs six times.
    SCOPED_TRACE(std::to_string(v.companies) + " " + v.mode + " " + v.level);
    const QString mode = QString::fromUtf8(v.mode);
    const bool teaching = mode == kTeaching;
    const int n = v.companies;
    lastClassOrders();
    reset(n, v.years, v.mode, v.level);

    // Row counts per table.
    struct Count {
      const char* table;
      int rows;
    };
    // Counts scale with the venue. With 6 companies and 3 years, 广告费 holds 6 × 3 × 5 = 90 rows,
    // and 公司信息 holds 7 rows with S1. Tables that only a teaching venue fills must be empty under
    // 创业.
    const Count counts[] = {{"公司信息", n + 1},
                            {"公司业务标志信息", n},
                            {"广告费", n * v.years * 5},
                            {"生产线完工情况", n},
                            {"记录产成品", n},
                            {"记录原材料", n},
                            {"记录分数", n},
                            {"记录现金", n},
                            {"记录研发", n},
                            {"广告_市场老大", 5 * n},
                            {"广告_投放时间", 5 * n},
                            {"广告_选单次数", 5 * n},
                            {"广告_销售排名", 5 * n},
                            {"公司员工表", 5 * n},
                            {"记录取消比赛资格", n},
                            {"人机标志", n},
                            {"贷款融资", teaching ? 2 * n : 0},
                            {"记录应收账款", teaching ? n : 0},
                            {"原材料业务", teaching ? n : 0},
                            {"记录厂房", teaching ? 2 * n : 0},
                            {"生产线记录", teaching ? 10 * n : 0},
                            {"T综合费用明细表", teaching ? n : 0},
                            {"T利润表", teaching ? n : 0},
                            {"T资产负债表", n},
                            {"业务链", 33},
                            {"记录应付账款", 0},
                            {"记录企业交易", 0},
                            {"日志", 0},
                            {"记录罚分", 0},
                            {"扣分执行时间", 0},
                            {"记录操作", 0},
                            {"记录其他收支", 0},
                            {"记录费用", 0},
                            {"记录破产", 0},
                            {"项目开发", 0}};
    for (const Count& c : counts) EXPECT_EQ(count(QString::fromUtf8(c.table)), c.rows) << c.table;

    // What the reset keeps: the instructor's row, the switches, the messages.
    EXPECT_EQ(rows(QStringLiteral("select * from 公司信息 where 公司 = 'S1'")), s1);
    EXPECT_EQ(whole("规则库_功能可视化"), switches);
    EXPECT_EQ(whole("记录消息"), messagesTable);

    // Stop point, venue settings, rule level.
    EXPECT_EQ(rows(QStringLiteral("select 年度业务点, 业务停止点 from 系统参数")),
              (TextRows{{"1", teaching ? "广告业务" : "财务报表"}}));
    // Shareholder capital is 50 for 教学 and 65 for 创业. Only more than 8 companies switch the mode
    // to 网络竞单.
    EXPECT_EQ(
        rows(QStringLiteral("select 企业数量, 经营年度, 教学模式, 教学规则, 股东资本, 选单模式 from 规则库_重要参数")),
        (TextRows{{QString::number(n), QString::number(v.years), mode, QString::fromUtf8(v.level),
                   teaching ? "50" : "65", n > 8 ? "网络竞单" : "大屏幕竞单"}}));
    // The level's lists give the rows each rule table must have enabled.
    const RuleLevel& level = *FindRuleLevel(QString::fromUtf8(v.level));
    EXPECT_EQ(value(QStringLiteral("select 厂房上限 from 规则库_重要参数")), level.factoryLimit);
    auto sorted = [](QStringList l) {
      l.sort();
      return l;
    };
    EXPECT_EQ(enabled("规则库_原材料", "原料名称"), sorted(level.materials));
    EXPECT_EQ(enabled("规则库_产品研发", "产品名称"), sorted(level.products));
    EXPECT_EQ(enabled("规则库_生产线", "类型"), sorted(level.lineTypes));
    EXPECT_EQ(enabled("规则库_厂房", "厂房类型"), sorted(level.factories));
    EXPECT_EQ(enabled("规则库_市场开拓", "市场名称"), sorted(level.markets));
    // The rule objects follow the rule book.
    EXPECT_EQ(rules::IsEnabled(book.ProductRules.产品启用, 3), level.products.contains("P3"));
    EXPECT_EQ(rules::IsEnabled(book.MarketRules.市场启用, 5), level.markets.contains("国际"));

    EXPECT_EQ(rows(QStringLiteral("select * from 业务链 order by 序号")), shipped);

    // The context.
    EXPECT_EQ(ctx.CompanyCount, n);
    // There are n + 1 ids and the last one is the highest company: with n = 9, CompanyIds[9] is
    // "U9".
    EXPECT_EQ(ctx.CompanyIds.size(), n + 1);
    EXPECT_EQ(ctx.CompanyIds[n], QStringLiteral("U%1").arg(n));
    EXPECT_EQ(ctx.OperatingYears, QString::number(v.years));
    EXPECT_EQ(ctx.TeachingMode, mode);
    EXPECT_EQ(ctx.CurrentYear, "1");

    // Every company stands at the opening step, and its opening balance sheet balances: as stored
    // for year 0, and as the automatic statements compute it from the company's holdings.
    const ModeValues opening = OpeningValues(mode);
    for (int c = 1; c <= n; ++c) {
      const QString u = CompanyCode(c);
      SCOPED_TRACE(u.toStdString());
      EXPECT_EQ(
          rows(QStringLiteral("select 当前时间, 当前业务, 股本, 当前权益, 回退能力 from 公司信息 where 公司 = ?"), {u}),
          (TextRows{{"1", "广告业务", QString::number(opening.capital), QString::number(opening.capital), "0"}}));
      const TextRows sheet =
          rows(QStringLiteral("select * from T资产负债表 where 公司名称 = ? and 经营年度 = '0'"), {u});
      ASSERT_EQ(sheet.size(), 1);
      double assets = 0, claims = 0;
      // Columns 2 to 9 are summed as assets and columns 10 to 17 as claims, each read through
      // common::LeadingNumber. The two sums must be equal: 105 for 教学 and 65 for 创业.
      for (int i = 2; i <= 9; ++i) assets += common::LeadingNumber(sheet[0][i]);
      for (int i = 10; i <= 17; ++i) claims += common::LeadingNumber(sheet[0][i]);
      EXPECT_EQ(assets, teaching ? 105 : 65);
      EXPECT_EQ(claims, assets);
      // The statements computed from the holdings, at year 1 and step 广告业务, must agree with the
      // stored year-0 sheet.
      const statements::AutoStatements automatic =
          statements::ComputeAutoStatements(ctx, book, u, QStringLiteral("1"), QStringLiteral("广告业务"));
      EXPECT_TRUE(automatic.balances()) << automatic.totalAssets().toStdString() << " / "
                                        << automatic.totalLiabilitiesAndEquity().toStdString();
      EXPECT_EQ(automatic.totalAssets(), teaching ? "105" : "65");
    }

    // Orders of the last class are free again; those the level disables are gone.
    EXPECT_EQ(value(QStringLiteral(
                  "select 选择公司 || '/' || 开始时间 || '/' || 到期时间 from 市场订单 where 订单号 = '1LP10106'")),
              "//");
    EXPECT_EQ(count(QStringLiteral("市场订单"), QStringLiteral("产品 = 'P4'")), level.products.contains("P4") ? 1 : 0);
    EXPECT_EQ(count(QStringLiteral("市场预测"), QStringLiteral("市场 = 'C'")), level.markets.contains("国际") ? 1 : 0);
    EXPECT_EQ(count(QStringLiteral("市场预测"), QStringLiteral("市场 = 'L'")), 1);
  }
}

// Checks the detail rows one teaching company gets under 规则3, then the much smaller opening under
// 创业.
TEST_P(GameResetTest, TeachingRowsOfOneCompany) {
  reset(6, 2, "教学", "规则3");
  const QString u3 = QStringLiteral("U3");
  // Two long-term loans of 20 each, both already paid out (放出标志 "1") and neither repaid.
  EXPECT_EQ(rows(QStringLiteral("select 贷款类型, 数量, 到期时间, 开始时间, 放出标志, 偿还标志 from 贷款融资 where "
                                "公司 = ? order by 序号"),
                 {u3}),
            (TextRows{{"长期贷款", "20", "17", "0", "1", "0"}, {"长期贷款", "20", "21", "0", "1", "0"}}));
  EXPECT_EQ(rows(QStringLiteral(
                     "select 应收账款数量, 应收账款期数, 到期日, 原始金额, 来自订单 from 记录应收账款 where 公司 = ?"),
                 {u3}),
            (TextRows{{"15", "3", "3", "15", "无"}}));
  EXPECT_EQ(
      rows(QStringLiteral("select 材料名称, 数量, 下单时间, 到期时间, 完毕标志 from 原材料业务 where 公司 = ?"), {u3}),
      (TextRows{{"R1", "2", "0", "1", "0"}}));
  EXPECT_EQ(
      rows(QStringLiteral("select 厂房编号, 厂房类型, 厂房状态, 厂房方式 from 记录厂房 where 公司 = ? order by 序号"),
           {u3}),
      (TextRows{{"1", "大厂房", "在用", "购买"}, {"2", "小厂房", "在用", "租用"}}));
  const TextRows lines =
      rows(QStringLiteral("select 厂房编号, 生产线编号, 生产线状态, 净值, 标识, 建成时间 from 生产线记录 "
                          "where 公司 = ? order by 序号"),
           {u3});
  ASSERT_EQ(lines.size(), 10);  // 6 slots in the big factory, 4 in the small one
  EXPECT_EQ(lines[0], (QStringList{"1", "1", "111", "3", "Y", "-1"}));
  EXPECT_EQ(lines[3], (QStringList{"1", "4", "311", "4", "Y", "-1"}));  // 全自动 under 规则3
  EXPECT_EQ(lines[5], (QStringList{"1", "6", "910", "0", "Y", "0"}));
  EXPECT_EQ(lines[6], (QStringList{"2", "1", "910", "0", "Y", "0"}));
  EXPECT_EQ(rows(QStringLiteral("select 本地市场, 区域市场, P1, P2, ISO9000 from 记录研发 where 公司 = ?"), {u3}),
            (TextRows{{"1", "", "1", "", ""}}));
  EXPECT_EQ(
      rows(QStringLiteral("select 广告投放次序, 市场 from 广告_投放时间 where 公司 = ? order by 市场"), {u3}).size(),
      5);
  EXPECT_EQ(rows(QStringLiteral("select 序号, 标志 from 人机标志 where 公司 = ?"), {u3}), (TextRows{{"3", "0"}}));
  EXPECT_EQ(rows(QStringLiteral("select 职务 from 公司员工表 where 公司 = ?"), {u3}),
            (TextRows{{"总经理"}, {"财务主管"}, {"销售主管"}, {"生产主管"}, {"采购主管"}}));
  // 30 is 6 companies times the 5 staff rows listed just above, none of them with a photo.
  EXPECT_EQ(value(QStringLiteral("select count(*) from 公司员工表 where 照片 is null")), "30");

  // 创业: cash and capital only, 本地 and P1 not developed ("0", not "").
  reset(6, 2, "创业", "规则1");
  EXPECT_EQ(rows(QStringLiteral("select 本地市场, P1 from 记录研发 where 公司 = 'U1'")), (TextRows{{"0", "0"}}));
  // The 创业 cash of 65 is the whole 65 of opening assets the venue test expects.
  EXPECT_EQ(rows(QStringLiteral("select 现金 from 记录现金 where 公司 = 'U1'")), (TextRows{{"65"}}));
}

// A big factory with fewer slots gets only the first lines; none at all with no capacity.
TEST_P(GameResetTest, BigFactoryCapacityBoundsTheOpeningLines) {
  db().execute(QStringLiteral("update 规则库_厂房 set 容量 = 2 where 厂房类型 = '大厂房'"));
  db().execute(QStringLiteral("update 规则库_厂房 set 容量 = 0 where 厂房类型 = '小厂房'"));
  // The factory rules are reloaded from the table, so the reset sees the new capacities. This has
  // to happen before the reset runs.
  book.FactoryRules.规则初始化(db());
  reset(6, 1, "教学", "规则1");
  EXPECT_EQ(rows(QStringLiteral("select 厂房编号, 生产线状态 from 生产线记录 where 公司 = 'U1' order by 序号")),
            (TextRows{{"1", "111"}, {"1", "112"}}));
}

TEST_P(GameResetTest, RunningItTwiceGivesTheSameTables) {
  playSomething();
  reset(9, 3, "教学", "规则2");
  // Every table of the game schema is read, with Id columns left out and rows ordered by all the
  // remaining columns, so row order does not count as a difference.
  auto snapshot = [this] {
    QMap<QString, TextRows> tables;
    for (const common::Table& t : common::Schema::game().tables()) {
      QStringList columns;
      for (const common::Column& c : t.columns)
        if (c.kind != common::ColumnKind::Id) columns << c.name;
      tables[t.name] = rows(QStringLiteral("select %1 from %2 order by %1").arg(columns.join(','), t.name));
    }
    return tables;
  };
  const auto first = snapshot();
  reset(9, 3, "教学", "规则2");
  EXPECT_EQ(snapshot(), first);
}

// Each bad venue is refused with one message and false. Declining the reset question also returns
// false. Either way the journal is unchanged and no company cash rows appear.
TEST_P(GameResetTest, RefusalsAndNoChangeNothing) {
  playSomething();
  const int journal = count(QStringLiteral("日志"));
  struct Case {
    VenueSettings venue;
    const char* message;
  };
  // Empty values are refused, and so are 10 years and 25 companies.
  const Case cases[] = {
      {{"6", "", "教学", "规则1"}, "请设定经营时间"}, {{"6", "10", "教学", "规则1"}, "请设定经营时间"},
      {{"", "3", "教学", "规则1"}, "请设定企业数量"}, {{"25", "3", "教学", "规则1"}, "请设定企业数量"},
      {{"6", "3", "", "规则1"}, "请设定教学模式"},    {{"6", "3", "教学", ""}, "请设定教学规则"}};
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_FALSE(ResetGame(ctx, book, c.venue));
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
  }
  messages.clear();
  // The only answer is no, given to the reset question.
  messages.answers = {false};
  EXPECT_FALSE(ResetGame(ctx, book, {"6", "3", "教学", "规则1"}));
  EXPECT_EQ(messages.texts(), QStringList{kResetQuestion});
  EXPECT_EQ(count(QStringLiteral("日志")), journal);
  EXPECT_EQ(count(QStringLiteral("记录现金")), 0);
}

// A failure half-way leaves the database as it was: the reset is one transaction.
TEST_P(GameResetTest, AFailureHalfWayChangesNothing) {
  playSomething();
  // A successful 6-company reset first, plus one journal row, gives a known state. The failed
  // 9-company reset must leave it as it was: 12 记录厂房 rows are 2 factories times 6 companies.
  reset(6, 1, "教学", "规则1");
  db().insertRow(QStringLiteral("日志"), QVariantList(db().columnNames("select * from 日志").size() - 1, ""));
  const TextRows companies = rows(QStringLiteral("select * from 公司信息 order by 序号"));
  const TextRows level = rows(QStringLiteral("select 产品名称, 启用 from 规则库_产品研发 order by 序号"));
  // With 人机标志 dropped, the reset throws common::DbError.
  db().execute(QStringLiteral("drop table 人机标志"));  // the reset fails near its end
  messages.answers = {true};
  EXPECT_THROW(ResetGame(ctx, book, {"9", "3", "创业", "规则3"}), common::DbError);
  EXPECT_EQ(rows(QStringLiteral("select * from 公司信息 order by 序号")), companies);
  EXPECT_EQ(rows(QStringLiteral("select 产品名称, 启用 from 规则库_产品研发 order by 序号")), level);
  EXPECT_EQ(count(QStringLiteral("日志")), 1);
  EXPECT_EQ(count(QStringLiteral("记录厂房")), 12);
  // The context keeps the 6 companies as well, not only the tables.
  EXPECT_EQ(ctx.CompanyCount, 6);
}

// The order file: asked after the reset; a missing file is reported and the reset goes on; an
// importer gets the shipped file, and what it loads is then cut to the rule level.
TEST_P(GameResetTest, OrderFileQuestion) {
  // Two answers: yes to the reset, yes to the import question.
  messages.answers = {true, true};
  ASSERT_TRUE(ResetGame(ctx, book, {"7", "2", "教学", "规则2"}));
  const QString path = QDir(folder.path()).filePath(QStringLiteral("orders/9年_7组_市场订单.csv"));
  EXPECT_EQ(messages.texts(),
            (QStringList{kResetQuestion, QStringLiteral("导入7组市场预测及订单吗？"),
                         kImportFailed + QStringLiteral("：没有找到订单文件 ") + QDir::toNativeSeparators(path),
                         kResetDone}));
  EXPECT_EQ(count(QStringLiteral("记录现金")), 7);

  // An empty file is created at the expected path, so the reset hands that path to the importer
  // instead of reporting the file as missing.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QStringList calls;
  // The importer records the path, the years and the forecast flag, then loads two orders and one
  // 竞拍订单 row. After the cut to 规则2, only 1IP30107 remains and 竞拍订单 is empty.
  const OrderFileImporter importer = [&](common::ProgramContext& c, const QString& p, bool withForecast) {
    calls << p << c.OperatingYears << QString::number(withForecast);
    c.db().insertRow(QStringLiteral("市场订单"),
                     {"1IP30107", "P3", 1, 5, 5, "1", "", "亚洲", "1", "", "", "", "", "", ""});
    c.db().insertRow(QStringLiteral("市场订单"),
                     {"1CP10107", "P1", 1, 5, 5, "1", "", "国际", "1", "", "", "", "", "", ""});
    c.db().insertRow(QStringLiteral("竞拍订单"), {"1LP40107", "本地", "P4", 1, "", "", "", "", 0, "", 1, "1", ""});
  };
  messages.clear();
  messages.answers = {true, true};
  ASSERT_TRUE(ResetGame(ctx, book, {"7", "3", "教学", "规则2"}, importer));
  EXPECT_EQ(calls, (QStringList{path, "3", "1"}));
  EXPECT_EQ(messages.texts(), (QStringList{kResetQuestion, QStringLiteral("导入7组市场预测及订单吗？"), kResetDone}));
  EXPECT_EQ(rows(QStringLiteral("select 订单号 from 市场订单")), (TextRows{{"1IP30107"}}));
  EXPECT_EQ(count(QStringLiteral("竞拍订单")), 0);

  // An importer that fails: its message, and the reset still ends.
  messages.clear();
  messages.answers = {true, true};
  // An importer that throws DbError adds the import-failed text followed by its own message as the
  // third message. ResetGame still returns true and ends with kResetDone.
  ASSERT_TRUE(ResetGame(ctx, book, {"7", "3", "教学", "规则2"},
                        [](common::ProgramContext&, const QString&, bool) { throw common::DbError("第3行：值太多"); }));
  EXPECT_EQ(messages.texts()[2], kImportFailed + QStringLiteral("第3行：值太多"));
  EXPECT_EQ(messages.last(), kResetDone);
}

// What the venue test leaves out: the selection mode at exactly 8 companies (kept; only more than 8
// switch to the networked selection), every one of the feature switches kept, the computer plan
// pending again, and the opening income statement of a teaching venue, whose lines follow from each
// other: 34 − 12 = 22 gross, − 9 overheads = 13, − 5 depreciation = 8, − 4 interest − 0 other = 4
// before tax, − 1 tax = 3 net.
TEST_P(GameResetTest, SelectionModeSwitchesBotPlanAndOpeningIncome) {
  QStringList switchColumns = db().columnNames(QStringLiteral("select * from 规则库_功能可视化"));
  switchColumns.removeAll(QStringLiteral("序号"));
  // After 序号 is removed, 25 columns remain.
  ASSERT_EQ(switchColumns.size(), 25);  // the 24 switches and 备用
  // Each switch gets its own value, v1 to v25, so a reset that rewrote any single column would
  // show in the comparison.
  for (int k = 0; k < switchColumns.size(); ++k)
    db().execute(QStringLiteral("update 规则库_功能可视化 set %1 = ?").arg(switchColumns[k]),
                 {QStringLiteral("v%1").arg(k + 1)});
  const TextRows switches = whole("规则库_功能可视化");
  // Three computer-plan rows. Each reset must set 执行标志 back to "0" and leave the rest of each row
  // as it was.
  db().execute(QStringLiteral("delete from 人机规则"));
  for (int k = 1; k <= 3; ++k)
    db().insertRow(QStringLiteral("人机规则"), {k, QStringLiteral("U%1").arg(k), "1", "广告业务", "1,0,0,0,0", "1"});

  struct Case {
    int companies;
    const char* selection;
  };
  // 8 keeps 大屏幕竞单 and 9 switches to 网络竞单. The mode is set back before every reset, so 7 shows the
  // mode being kept again after a switch.
  for (const Case& c : {Case{8, "大屏幕竞单"}, Case{9, "网络竞单"}, Case{7, "大屏幕竞单"}}) {
    SCOPED_TRACE(c.companies);
    db().execute(QStringLiteral("update 规则库_重要参数 set 选单模式 = '大屏幕竞单'"));
    // The flag is set to "1" before every reset, so each reset has to clear it on its own.
    db().execute(QStringLiteral("update 人机规则 set 执行标志 = '1'"));
    reset(c.companies, 3, "教学", "规则1");
    EXPECT_EQ(value(QStringLiteral("select 选单模式 from 规则库_重要参数")), c.selection);
    EXPECT_EQ(whole("规则库_功能可视化"), switches);
    EXPECT_EQ(rows(QStringLiteral("select 序号, 公司, 执行内容, 执行标志 from 人机规则 order by 序号")),
              (TextRows{{"1", "U1", "1,0,0,0,0", "0"}, {"2", "U2", "1,0,0,0,0", "0"}, {"3", "U3", "1,0,0,0,0", "0"}}));
    const TextRows income = rows(QStringLiteral("select * from T利润表 order by 公司名称"));
    ASSERT_EQ(income.size(), c.companies);
    for (int n = 1; n <= c.companies; ++n)
      EXPECT_EQ(income[n - 1], (QStringList{QStringLiteral("U%1").arg(n), "0", "34", "12", "22", "9", "13", "5", "8",
                                            "4", "0", "4", "1", "3"}));
  }
}

}  // namespace
