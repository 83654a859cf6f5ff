// The random order generator with scripted and seeded chance.
#include <gtest/gtest.h>

#include <QQueue>
#include <cmath>
#include <functional>

#include "common/Database.h"
#include "orders/OrderMake.h"
#include "tests/orders/OrdersFixture.h"

using namespace orders;

namespace {

// Chance as the test writes it: normal draws z and percentile draws d turned into the uniform
// numbers that give them.
class ScriptedSource : public UniformSource {
 public:
  double next() override { return queue.isEmpty() ? 0.5 : queue.dequeue(); }
  ScriptedSource& z(double value) {
    if (value == 0) {
      queue << 0.5 << 0.25;  // cos(π/2) = 0
    } else {
      queue << std::exp(-value * value / 2) << (value > 0 ? 0.0 : 0.5);
    }
    return *this;
  }
  ScriptedSource& d(int percentile) {
    queue << (percentile - 1) / 100.0 + 0.005;
    return *this;
  }
  QQueue<double> queue;
};

// One order of a row with one company: quantity z 0, the price's z, and the four percentiles.
GeneratedOrder One(const ForecastRow& row, const GeneratorSettings& s, double priceZ, int delivery, int term, int iso9,
                   int iso14) {
  ScriptedSource source;
  source.z(0).z(priceZ).d(delivery).d(term).d(iso9).d(iso14);
  QString refusal;
  const QVector<GeneratedOrder> orders = OrdersOfRow(row, 1, s, source, &refusal);
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(orders.size(), 1);
  return orders.value(0);
}

TEST(OrderMakeRowTest, SplitSerialsAndPrices) {
  // Q 5 among 8: the even share 0.625 rounds to 1; three companies draw below and get nothing.
  ScriptedSource source;
  for (double z : {0.0, 0.0, 0.0, 0.0, 0.0, -1.0, -1.0, -1.0}) source.z(z);
  for (double z : {0.0, 1.0, -1.0, 0.5, 0.25, 0.0, 0.0, 0.0}) source.z(z);
  QString refusal;
  const QVector<GeneratedOrder> orders = OrdersOfRow({2, "R", "P3", "5", "4.5"}, 8, {}, source, &refusal);
  ASSERT_EQ(refusal, "");
  ASSERT_EQ(orders.size(), 5);
  QStringList numbers;
  QVector<int64_t> prices, totals;
  for (const GeneratedOrder& o : orders) {
    numbers << o.number;
    prices << o.priceTenths;
    totals << o.total;
    EXPECT_EQ(o.quantity, 1);
    EXPECT_EQ(o.market, "区域");
    EXPECT_EQ(o.window, "");  // every delivery share 0: the whole year
  }
  EXPECT_EQ(numbers, (QStringList{"2RP30108", "2RP30208", "2RP30308", "2RP30408", "2RP30508"}));
  EXPECT_EQ(prices, (QVector<int64_t>{45, 47, 43, 46, 46}));  // 4.5 + 0.25 × 0.2 = 4.55 → 4.6 (half away)
  EXPECT_EQ(totals, (QVector<int64_t>{4, 5, 4, 5, 5}));       // 4.5 → 4 (half to even)
}

TEST(OrderMakeRowTest, EvenShareAndAmountsRoundHalfToEven) {
  GeneratorSettings noSpread;
  noSpread.quantitySpread = "0";
  noSpread.priceSpread = "0";
  struct Case {
    const char* quantity;
    int companies;
    const char* price;
    int64_t each, total;
  };
  for (const Case& c : {Case{"12", 6, "4.5", 2, 9}, Case{"3", 1, "4.5", 3, 14}, Case{"5", 1, "4.5", 5, 22},
                        Case{"5", 1, "4.3", 5, 22}, Case{"7", 1, "1.5", 7, 10}}) {
    ScriptedSource source;
    QString refusal;
    const QVector<GeneratedOrder> orders =
        OrdersOfRow({1, "L", "P1", c.quantity, c.price}, c.companies, noSpread, source, &refusal);
    ASSERT_EQ(orders.size(), c.companies) << c.quantity;
    EXPECT_EQ(orders[0].quantity, c.each);
    EXPECT_EQ(orders[0].total, c.total) << c.quantity << " × " << c.price;
  }
  // 15 among 6 and 9 among 6 both have the even share 2 (2.5 and 1.5 to even): without spread
  // they never add up, and are refused at once.
  for (const char* q : {"15", "9"}) {
    ScriptedSource source;
    QString refusal;
    EXPECT_TRUE(OrdersOfRow({1, "L", "P1", q, "5"}, 6, noSpread, source, &refusal).isEmpty());
    EXPECT_EQ(refusal, QStringLiteral("第1年本地市场P1产品：订单数量凑不足产量%1，请修改量差").arg(q));
  }
}

TEST(OrderMakeRowTest, DeliveryTermAndCertificateBands) {
  GeneratorSettings s;
  s.delivery = {"10", "0", "0", "0", "20", "0"};  // 全年 70
  EXPECT_EQ(WholeYearShare(s), "70");
  const ForecastRow year4{4, "D", "P2", "1", "6.0"};
  struct Case {
    int delivery, term;
    const char *window, *termCode;
  };
  for (const Case& c :
       {Case{1, 1, "1", "0"}, Case{10, 10, "1", "0"}, Case{11, 11, "1-2", "1"}, Case{30, 21, "1-2", "2"},
        Case{31, 51, "", "3"}, Case{100, 81, "", "4"}, Case{55, 100, "", "4"}}) {
    const GeneratedOrder o = One(year4, s, 0, c.delivery, c.term, 100, 100);
    EXPECT_EQ(o.window, c.window) << c.delivery;
    EXPECT_EQ(o.term, c.termCode) << c.term;
  }
  // Year 4 thresholds are 10 %: only orders priced above the mean, and only draws up to 10.
  EXPECT_EQ(One(year4, s, 0, 1, 1, 1, 1).iso9000, "");  // priced at the mean
  GeneratedOrder above = One(year4, s, 1, 1, 1, 10, 11);
  EXPECT_EQ(above.iso9000, "1");
  EXPECT_EQ(above.iso14000, "");
  s.aboveMeanOnly = false;
  above = One(year4, s, -1, 1, 1, 11, 10);
  EXPECT_EQ(above.iso9000, "");
  EXPECT_EQ(above.iso14000, "1");
  // Years 1 to 3 have thresholds 0: never a certificate.
  EXPECT_EQ(One({3, "D", "P2", "1", "6.0"}, s, 1, 1, 1, 1, 1).iso9000, "");
}

TEST(OrderMakeRowTest, RefusalsAndZeroDraw) {
  ScriptedSource source;
  QString refusal;
  EXPECT_TRUE(OrdersOfRow({1, "L", "P1", "0", "5"}, 6, {}, source, &refusal).isEmpty());
  EXPECT_EQ(refusal, "");
  EXPECT_TRUE(source.queue.isEmpty());
  for (const char* q : {"2.5", "-3"}) {
    refusal.clear();
    EXPECT_TRUE(OrdersOfRow({1, "L", "P1", q, "5"}, 6, {}, source, &refusal).isEmpty());
    EXPECT_TRUE(refusal.contains(QStringLiteral("不是正整数"))) << q;
  }
  // A spread too small for the quantities ever to add up: refused after the attempt limit.
  GeneratorSettings narrow;
  narrow.quantitySpread = "0.1";
  auto seeded = SeededSource(7);
  refusal.clear();
  EXPECT_TRUE(OrdersOfRow({1, "L", "P1", "1000", "5"}, 6, narrow, *seeded, &refusal).isEmpty());
  EXPECT_TRUE(refusal.contains(QStringLiteral("凑不足")));
  // u1 = 0 has no logarithm: it is drawn again.
  ScriptedSource zero;
  zero.queue << 0.0;
  zero.z(0).z(0);
  refusal.clear();
  EXPECT_EQ(OrdersOfRow({1, "L", "P1", "4", "5"}, 1, {}, zero, &refusal).value(0).quantity, 4);
}

TEST(OrderMakeRowTest, SettingsChecks) {
  GeneratorSettings s;
  EXPECT_EQ(CheckGeneratorSettings(s), "");
  s.terms = {"10", "10", "30", "30", "19"};
  EXPECT_EQ(CheckGeneratorSettings(s), kTermsNot100);
  s = {};
  s.delivery = {"50", "51", "0", "0", "0", "0"};
  EXPECT_EQ(CheckGeneratorSettings(s), kDeliveryOver100);
  s.delivery = {"-5", "105", "0", "0", "0", "0"};  // negative shares pass; only the totals count
  EXPECT_EQ(CheckGeneratorSettings(s), "");

  // A share that is no whole number is refused by its field's name, before the totals are looked at.
  const struct {
    std::function<void(GeneratorSettings&)> type;
    const char* field;
  } notWhole[] = {
      {[](GeneratorSettings& g) { g.delivery[0] = "x"; }, "1季度"},
      {[](GeneratorSettings& g) { g.delivery[5] = "1.5"; }, "1-3季度"},
      {[](GeneratorSettings& g) { g.terms[0] = "1O"; }, "0账期"},  // a letter O among the digits
      {[](GeneratorSettings& g) { g.terms[4] = ""; }, "4账期"},
      {[](GeneratorSettings& g) { g.iso9000[0] = "a"; }, "1年质量认证"},
      {[](GeneratorSettings& g) { g.iso14000[8] = "8O"; }, "9年环境认证"},
  };
  for (const auto& c : notWhole) {
    s = {};
    c.type(s);
    EXPECT_EQ(CheckGeneratorSettings(s), QString::fromUtf8(c.field) + "的百分比必须是整数，请修改") << c.field;
  }
  s = {};
  s.terms = {" 10", "10 ", "30", "30", "20"};  // blanks around a number are no letters
  EXPECT_EQ(CheckGeneratorSettings(s), "");
}

// The chance of one split attempt, by hand: without spread the even shares add up or never do;
// 2 among 2 with spread 0.5 is 1 + 1 (0.6827²) or 0 + 2 either way (2 × 0.1587 × 0.1573).
TEST(OrderMakeSpreads, SplitChance) {
  EXPECT_EQ(SplitChance(5, 1, 0), 1);
  EXPECT_EQ(SplitChance(12, 6, 0), 1);
  EXPECT_EQ(SplitChance(15, 6, 0), 0);
  EXPECT_NEAR(SplitChance(2, 2, 0.5), 0.68269 * 0.68269 + 2 * 0.15866 * 0.15731, 1e-4);
  EXPECT_NEAR(SplitChance(2, 2, -0.5), SplitChance(2, 2, 0.5), 1e-12);
  // 90 among 60: every even share is 2 (1.5 to even), so the shares must fall by 30 in all: never
  // within the attempts with spread 0.5, often enough with 2.
  EXPECT_LT(SplitChance(90, 60, 0.5) * kSplitAttempts, 1e-3);
  EXPECT_GT(SplitChance(90, 60, 2) * kSplitAttempts, 21);
}

class OrderMakeTest : public testsupport::OrdersTest {};
MERIDEX_ON_BACKENDS(OrderMakeTest);

// A seeded run over the forecast: each row's orders add up to its quantity, serials without gaps,
// only enabled products and markets, the same orders for the same seed.
TEST_P(OrderMakeTest, SeededRun) {
  db().execute(QStringLiteral("update 规则库_市场开拓 set 启用 = 0 where 市场编号 = 'C'"));
  db().execute(QStringLiteral("update 规则库_产品研发 set 启用 = 0 where 产品名称 = 'P5'"));
  forecast("1", "L", "P1", "40", "5.0");
  forecast("2", "R", "P2", "23", "7.5");
  forecast("5", "I", "P4", "61", "10.2");
  forecast("3", "D", "P3", "0", "8.0");
  forecast("2", "L", "P5", "10", "9.0");  // product disabled
  forecast("6", "C", "P1", "10", "5.0");  // market disabled
  forecast("0", "L", "P1", "10", "5.0");  // no such year
  order("9LP10106", "P1", 1, 5, 5, "1", "", "本地", "9");
  QStringList statuses;
  auto source = SeededSource(42);
  ASSERT_EQ(GenerateOrders(db(), 8, {}, *source,
                           [&](int index, int count, const QString& status) {
                             statuses << QStringLiteral("%1/%2 %3").arg(index).arg(count).arg(status);
                           }),
            kGenerated);
  EXPECT_EQ(statuses, (QStringList{"1/4 第1年本地市场P1产品", "2/4 第2年区域市场P2产品", "3/4 第3年国内市场P3产品",
                                   "4/4 第5年亚洲市场P4产品"}));
  EXPECT_EQ(rows("select 年度, 市场, 产品, sum(数量) from 市场订单 group by 年度, 市场, 产品 order by 年度"),
            (common::TextRows{{"1", "本地", "P1", "40"}, {"2", "区域", "P2", "23"}, {"5", "亚洲", "P4", "61"}}));
  for (const char* prefix : {"1LP1", "2RP2", "5IP4"}) {
    const common::TextRows numbers =
        rows("select 订单号 from 市场订单 where 订单号 like ? order by 订单号", {QString::fromLatin1(prefix) + "%"});
    ASSERT_LE(numbers.size(), 8);
    for (int k = 0; k < numbers.size(); ++k)
      EXPECT_EQ(
          numbers[k][0],
          QStringLiteral("%1%2%3").arg(QString::fromLatin1(prefix)).arg(k + 1, 2, 10, QLatin1Char('0')).arg("08"));
  }
  EXPECT_EQ(rows("select count(*) from 市场订单 where 年度 < '4' and (条件2 <> '' or 条件3 <> '')")[0][0], "0");
  EXPECT_EQ(rows("select count(*) from 市场订单 where 选择公司 <> '' or 开始时间 <> '' or 完毕标志 <> ''")[0][0], "0");
  EXPECT_EQ(rows("select count(*) from 市场订单 where 选择公司 is null or 开始时间 is null or 到期时间 is null or "
                 "完毕标志 is null "
                 "or 条件1 is null or 条件2 is null or 条件3 is null")[0][0],
            "0");
  const common::TextRows first = rows("select * from 市场订单 order by 订单号");
  auto again = SeededSource(42);
  ASSERT_EQ(GenerateOrders(db(), 8, {}, *again), kGenerated);
  EXPECT_EQ(rows("select * from 市场订单 order by 订单号"), first);
}

// Orders of total 1 or less are removed at the end; refusals leave the orders as they were.
TEST_P(OrderMakeTest, RemovalAndRefusals) {
  GeneratorSettings s;
  s.priceSpread = "0";
  forecast("1", "L", "P1", "6", "1.0");   // one unit each at 1.0: removed
  forecast("1", "R", "P1", "12", "1.0");  // two units each: total 2, kept
  auto source = SeededSource(1);
  s.quantitySpread = "0";
  ASSERT_EQ(GenerateOrders(db(), 6, s, *source), kGenerated);
  EXPECT_EQ(rows("select count(*), min(总额) from 市场订单"), (common::TextRows{{"6", "2"}}));

  const common::TextRows before = rows("select * from 市场订单 order by 订单号");
  s.terms = {"10", "10", "30", "30", "19"};
  EXPECT_EQ(GenerateOrders(db(), 6, s, *source), kTermsNot100);
  s = {};
  s.delivery = {"0", "0", "0", "0", "101", "0"};
  EXPECT_EQ(GenerateOrders(db(), 6, s, *source), kDeliveryOver100);
  s = {};
  forecast("2", "L", "P2", "7.5", "6.0");  // a row that cannot be split, after rows that can
  EXPECT_TRUE(GenerateOrders(db(), 6, s, *source).startsWith(QStringLiteral("第2年本地市场P2产品")));
  EXPECT_EQ(rows("select * from 市场订单 order by 订单号"), before);
}

// The orders companies have won are counted per year for the question, and counted again in the
// run: a run replaces them only when they are still those the instructor was asked about.
TEST_P(OrderMakeTest, WonOrdersAreReplacedOnlyAsAccepted) {
  forecast("1", "L", "P1", "12", "5.0");
  order("10LP10106", "P1", 1, 5, 5, "1", "", "本地", "10", "U1");
  order("2LP10106", "P1", 1, 5, 5, "1", "", "本地", "2", "U2");
  order("2LP10206", "P1", 1, 5, 5, "1", "", "本地", "2", "U3");
  order("2LP10306", "P1", 1, 5, 5, "1", "", "本地", "2");
  const WonOrders won = CountWonOrders(db());
  EXPECT_EQ(won.perYear, (QVector<std::pair<QString, int>>{{"2", 2}, {"10", 1}}));
  EXPECT_EQ(WonOrdersQuestion(won),
            "企业已经取得的订单共3张（第2年2张、第10年1张）将被全部删除。\n确定要重新生成全部市场订单吗？");

  const common::TextRows before = market();
  for (const WonOrders& accepted : {WonOrders{}, WonOrders{{{"2", 2}}}}) {
    auto source = SeededSource(1);
    EXPECT_EQ(GenerateOrders(db(), 6, {}, *source, {}, accepted), kWonOrdersChanged);
    EXPECT_EQ(market(), before);
  }
  auto source = SeededSource(1);
  EXPECT_EQ(GenerateOrders(db(), 6, {}, *source, {}, won), kGenerated);
  EXPECT_TRUE(CountWonOrders(db()).isEmpty());
  EXPECT_EQ(rows("select sum(数量) from 市场订单"), common::TextRows{{"12"}});
}

}  // namespace
