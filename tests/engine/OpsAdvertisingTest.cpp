/*
 * Tests the engine's advertising step and the order selection that follows it. PlaceAdvertising
 * reads five markets of five product amounts, then pays for and ranks each submission.
 * OrdersReleased and PickMarketOrder check the turn, the order's holder and the certificates.
 * SetUp gives U1 and U2 a zeroed 广告费 row and an 广告_投放时间 row per market, and sets 停止指令 to '1' so a
 * test can see a submission clear it. The last two tests run two programs at once, in two threads
 * on separate connections, to check that simultaneous submissions and picks do not collide.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "engine/OpsAdvertising.h"
#include "tests/engine/EngineFixture.h"

using common::TextRow;
using common::TextRows;

namespace {

// A submission's colon-separated groups map to these markets in this order: the first group is 本地
// and the third is 国内.
const QStringList kMarkets{"本地", "区域", "国内", "亚洲", "国际"};

// U1 and U2 in year 1 with their advertising rows set up and every submission order at the reset
// value 1.
class OpsAdvertisingTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    AddCompany("U2", 50);
    for (const QString& company : {QStringLiteral("U1"), QStringLiteral("U2")})
      for (const QString& market : kMarkets) {
        // Each company starts year 1 with zero amounts, so Ads() reads zeros before any
        // submission.
        db().insertRow("广告费", {market, 0, 0, 0, 0, 0, 0, 0, company, "1"});
        db().insertRow("广告_投放时间", {"", 0, company, market});
      }
    // It is set to '1' so a test can see a successful submission reset it to '0' and a refusal
    // leave it alone.
    db().execute("update 市场竞单辅助 set 停止指令 = '1'");
  }
  QString Place(const QString& argument) { return engine::PlaceAdvertising(engine, argument); }
  // P1..P5 of a company's row of a market.
  TextRow Ads(const QString& company, const QString& market) {
    return db()
        .query("select P1, P2, P3, P4, P5 from 广告费 where 公司 = ? and 市场 = ? and 年度 = '1'", {company, market})
        .value(0);
  }
  // 广告标志, 广告投递时间 and the company's 广告投放次序 values.
  TextRow Order(const QString& company) {
    // The tests expect a submission to take as its place the highest 广告投递时间 of any company, then
    // set its own 广告投递时间 to place+1. For example, with both at 1, U1 gets place 1 and time 2, then
    // U2 gets place 2 and time 3.
    TextRow row =
        db().query("select 广告标志, 广告投递时间 from 公司业务标志信息 where 公司名称 = ?", {company}).value(0);
    row << db().scalar("select min(广告投放次序) from 广告_投放时间 where 公司 = ?", {company})
        << db().scalar("select max(广告投放次序) from 广告_投放时间 where 公司 = ?", {company});
    return row;
  }
  TextRows Journal() {
    return db().query(
        "select 业务类型, 数量, 业务代号, 收付类型, 摘要, TA, TB, TC, TD, TE, TF from 日志 order by 序号");
  }
  TextRows Expenses() { return db().query("select 公司, 费用类型, 费用数量, 支出项目 from 记录费用 order by 序号"); }
  void AddOrder(const QString& number, const QString& company = QString(), const QString& iso9000 = QString(),
                const QString& iso14000 = QString()) {
    // This adds a 本地 P1 order for year 1. `company` fills 选择公司 (empty means the order is free),
    // and the last two values are the order's ISO9000 and ISO14000 demands.
    db().insertRow("市场订单", {number, "P1", 2, 5, 10, "0", "", "本地", "1", company, "", "", "", iso9000, iso14000});
  }
  QString Holder(const QString& number) {
    return db().scalar("select 选择公司 from 市场订单 where 订单号 = ?", {number});
  }
};
MERIDEX_ON_BACKENDS(OpsAdvertisingTest);

TEST_P(OpsAdvertisingTest, ASubmissionPaysTheTotalAndStoresTheAmountsPerMarket) {
  // The values within a group are P1..P5. Here P3 gets 4 in 本地 and 6 in 国内, a total of 10 taken
  // from the cash of 50, leaving 40. An empty answer means the submission was accepted.
  ASSERT_EQ(Place("0,0,4,0,0:0,0,0,0,0:0,0,6,0,0:0,0,0,0,0:0,0,0,0,0"), "");
  EXPECT_EQ(Cash(), "40");
  EXPECT_EQ(Ads("U1", "本地"), (TextRow{"0", "0", "4", "0", "0"}));
  EXPECT_EQ(Ads("U1", "国内"), (TextRow{"0", "0", "6", "0", "0"}));
  EXPECT_EQ(Ads("U1", "区域"), (TextRow{"0", "0", "0", "0", "0"}));
  EXPECT_EQ(Expenses(), (TextRows{{"U1", "广告费", "10", ""}}));
  // One expense is recorded for the total, and one journal line for each product summed over
  // markets: P3's 4 and 6 become a single line of 10.
  EXPECT_EQ(Journal(),
            (TextRows{{"支付广告费", "10", "P3", "付", "支付P3广告费10", "", "C", "10", "", "", "广告业务"}}));
  EXPECT_EQ(Order("U1"), (TextRow{"1", "2", "1", "1"}));
  // A successful submission resets 停止指令 to '0'.
  EXPECT_EQ(db().scalar("select 停止指令 from 市场竞单辅助"), "0");
}

TEST_P(OpsAdvertisingTest, SubmissionsTakeTheirPlacesInTheOrderTheyCome) {
  ASSERT_EQ(Place("1,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"), "");
  UseCompany("U2", "1", "广告业务");
  ASSERT_EQ(Place("0,2,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"), "");
  EXPECT_EQ(Order("U1"), (TextRow{"1", "2", "1", "1"}));
  EXPECT_EQ(Order("U2"), (TextRow{"1", "3", "2", "2"}));
  // Submitting again moves a company behind every earlier submission.
  UseCompany("U1", "1", "广告业务");
  ASSERT_EQ(Place("3,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"), "");
  EXPECT_EQ(Order("U1"), (TextRow{"1", "4", "3", "3"}));
  // The second submission replaces U1's 本地 amounts instead of adding to them. Cash is 50-1-3 = 46
  // for U1 and 50-2 = 48 for U2.
  EXPECT_EQ(Ads("U1", "本地"), (TextRow{"3", "0", "0", "0", "0"}));
  EXPECT_EQ(Cash("U1"), "46");
  EXPECT_EQ(Cash("U2"), "48");
}

TEST_P(OpsAdvertisingTest, AmountsAreWholeNumbersAndZeroAdvertisingIsASubmission) {
  // Fractions are dropped (12.7→12, 1.99→1) and empty or non-numeric values count as 0. That makes
  // a total of 13, leaving 37, with one journal line each for P1 and P5.
  ASSERT_EQ(Place("12.7,,x,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,1.99"), "");
  EXPECT_EQ(Ads("U1", "本地"), (TextRow{"12", "0", "0", "0", "0"}));
  EXPECT_EQ(Cash(), "37");
  EXPECT_EQ(Journal().size(), 2);
  EXPECT_EQ(Journal()[1][4], "支付P5广告费1");

  db().execute("delete from 日志");
  db().execute("delete from 记录费用");
  UseCompany("U2", "1", "广告业务");
  // An all-zero submission still takes a place and records a zero expense, but it pays nothing and
  // writes no journal line.
  ASSERT_EQ(Place("0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"), "");
  EXPECT_EQ(Cash("U2"), "50");
  EXPECT_EQ(Order("U2"), (TextRow{"1", "3", "2", "2"}));
  EXPECT_EQ(Expenses(), (TextRows{{"U2", "广告费", "0", ""}}));
  EXPECT_TRUE(Journal().isEmpty());
}

TEST_P(OpsAdvertisingTest, RefusalsWriteNothing) {
  struct Case {
    const char* argument;
    const char* answer;
  };
  // The cases are: one more than the cash, too few market groups, a group of four values, an empty
  // text, a negative amount, and a total of 60000. The last case would also fail the cash check,
  // so the range check must come before it.
  for (const Case& c : {
           // Cash 50: exactly the total passes (tested below), one more is refused.
           Case{"51,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0", "现金数量不足，必须紧急筹资！"},
           Case{"1,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0", "广告费数据不完整，必须是5个市场各5个产品的金额！"},
           Case{"1,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0", "广告费数据不完整，必须是5个市场各5个产品的金额！"},
           Case{"", "广告费数据不完整，必须是5个市场各5个产品的金额！"},
           Case{"5,0,0,0,0:-3,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0", "广告费不能为负数！"},
           Case{"30000,0,0,0,0:30000,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0", "广告费金额超出范围！"},
       }) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(Place(c.argument), c.answer);
    EXPECT_EQ(Cash(), "50");
    EXPECT_EQ(Ads("U1", "本地"), (TextRow{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(Order("U1"), (TextRow{"0", "1", "0", "0"}));
    EXPECT_TRUE(Expenses().isEmpty());
    EXPECT_EQ(db().scalar("select 停止指令 from 市场竞单辅助"), "1");
  }
  // Exactly the cash, 50 spread over P1..P5 of 本地, is accepted and leaves 0.
  ASSERT_EQ(Place("10,10,10,10,10:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"), "");
  EXPECT_EQ(Cash(), "0");
}

TEST_P(OpsAdvertisingTest, OrdersAreReleasedOnceAnyCompanyIsFlagged) {
  // Orders count as released once any company's 放单标志 is '1', here U2's while U1 is the current
  // company.
  EXPECT_FALSE(engine::OrdersReleased(engine));
  db().execute("update 公司业务标志信息 set 放单标志 = '1' where 公司名称 = 'U2'");
  EXPECT_TRUE(engine::OrdersReleased(engine));
}

TEST_P(OpsAdvertisingTest, APickEndsTheTurnAndTakesOnlyAFreeOrder) {
  // U1 has two pool rows: one on turn (选中) and one waiting (等待).
  for (const char* state : {"选中", "等待"})
    db().insertRow("市场竞单池", {1, "U1", "", "", "", "", 1, 60, state, "1", "P1", "本地", 0, "", "", ""});
  AddOrder("1LP10106");
  AddOrder("1LP10206", "U2");

  // An empty pick takes nothing but still ends the turn: only the 选中 row gets 主动提交 = 是.
  EXPECT_FALSE(engine::PickMarketOrder(engine, "").taken);
  EXPECT_EQ(db().scalar("select 主动提交 from 市场竞单池 where 当前状态 = '选中'"), "是");
  EXPECT_EQ(db().scalar("select 主动提交 from 市场竞单池 where 当前状态 = '等待'"), "");
  EXPECT_EQ(Holder("1LP10106"), "");

  // The next turns (the selection gives the turn again by clearing 主动提交).
  db().execute("update 市场竞单池 set 主动提交 = ''");
  EXPECT_TRUE(engine::PickMarketOrder(engine, "1LP10106").taken);
  EXPECT_EQ(Holder("1LP10106"), "U1");
  db().execute("update 市场竞单池 set 主动提交 = ''");
  // An order whose 选择公司 is already set is refused and keeps its holder.
  EXPECT_EQ(engine::PickMarketOrder(engine, "1LP10206").refusal, "本单已被其它公司选择！");
  EXPECT_EQ(Holder("1LP10206"), "U2");
}

// The engine checks the order's certificates itself: a program that skips its own check takes no
// order it may not hold, and its turn goes on.
TEST_P(OpsAdvertisingTest, APickOfAnOrderAskingForACertificateTheCompanyLacksTakesNothing) {
  db().insertRow("市场竞单池", {1, "U1", "", "", "", "", 1, 60, "选中", "1", "P1", "本地", 0, "", "", ""});
  const struct {
    const char *held9000, *held14000, *iso9000, *iso14000, *refusal;
  } cases[] = {
      {"1", "", "", "1", "你尚未取得ISO14000认证，不能选择此单"},
      {"", "1", "1", "", "你尚未取得ISO9000认证，不能选择此单"},
      {"1", "", "1", "1", "本单需要ISO9000和14000的双认证，你公司尚未取得！"},
      {"", "1", "1", "1", "本单需要ISO9000和14000的双认证，你公司尚未取得！"},
      {"1", "", "1", "", nullptr},
      {"", "1", "", "1", nullptr},
      {"1", "1", "1", "1", nullptr},
      {"", "", "", "", nullptr},
      {"", "", "1", "0", nullptr},  // no certificate label: none asked for, as the order list shows it
  };
  int n = 0;
  for (const auto& c : cases) {
    // The order numbers run 1LP101, 1LP102, …, so each case works on its own order.
    const QString order = QStringLiteral("1LP1%1").arg(++n, 2, 10, QLatin1Char('0'));
    SCOPED_TRACE(order.toStdString());
    db().execute("update 记录研发 set ISO9000 = ?, ISO14000 = ? where 公司 = 'U1'", {c.held9000, c.held14000});
    db().execute("update 市场竞单池 set 主动提交 = ''");
    AddOrder(order, "", c.iso9000, c.iso14000);
    const engine::OrderPick pick = engine::PickMarketOrder(engine, order);
    EXPECT_EQ(pick.taken, c.refusal == nullptr);
    EXPECT_EQ(Holder(order), c.refusal ? "" : "U1");
    EXPECT_EQ(db().scalar("select 主动提交 from 市场竞单池"), c.refusal ? "" : "是");
    EXPECT_EQ(pick.refusal, QString::fromUtf8(c.refusal ? c.refusal : ""));
  }
}

// A pick that arrives after the turn has moved on to another company takes nothing and leaves that
// company's turn running.
TEST_P(OpsAdvertisingTest, AStalePickEndsNoOtherCompanysTurn) {
  // U1's row is waiting while U2's row is on turn.
  db().insertRow("市场竞单池", {1, "U1", "", "", "", "", 1, 60, "等待", "1", "P1", "本地", 0, "", "", ""});
  db().insertRow("市场竞单池", {2, "U2", "", "", "", "", 1, 60, "选中", "1", "P1", "本地", 0, "", "", ""});
  AddOrder("1LP10106");
  for (const char* order : {"1LP10106", ""}) {
    SCOPED_TRACE(order);
    // Both an order and an empty pick from U1 are stale: neither marks any row nor takes the
    // order.
    const engine::OrderPick pick = engine::PickMarketOrder(engine, order);
    EXPECT_FALSE(pick.taken);
    EXPECT_EQ(db().query("select 公司, 主动提交 from 市场竞单池 order by id"), (TextRows{{"U1", ""}, {"U2", ""}}));
    EXPECT_EQ(Holder("1LP10106"), "");
    EXPECT_EQ(pick.refusal, "本公司的选单时间已过，未能选单！");
  }
  // Its own turn taken once; a second pick in the same turn is stale as well.
  db().execute("update 市场竞单池 set 当前状态 = '选中' where 公司 = 'U1'");
  // Once U1's row is 选中, its first pick takes the order and sets 主动提交. That makes the second pick
  // in the same turn stale.
  EXPECT_TRUE(engine::PickMarketOrder(engine, "1LP10106").taken);
  AddOrder("1LP10206");
  EXPECT_FALSE(engine::PickMarketOrder(engine, "1LP10206").taken);
  EXPECT_EQ(Holder("1LP10206"), "");
}

// Runs one engine call for U1 and one for U2 at the same moment, each program on its own connection.
template <typename Call>
void AtOnce(testsupport::GameDb& game, const rules::RuleBook& book, platform::Messages& messages, Call call,
            std::string failure[2]) {
  // The latch holds each thread until both have built their context and engine, so the two calls
  // start as close together as possible.
  std::latch ready(2);
  auto seat = [&](int i) {
    try {
      common::ProgramContext team;
      team.messages = &messages;
      // Each thread makes its own connection inside that thread.
      team.DbConnection = game.connect();
      team.CompanyCount = 6;
      common::BuildCompanyIds(team);
      common::InitMarketNames(team);
      team.CurrentCompany = i == 0 ? QStringLiteral("U1") : QStringLiteral("U2");
      team.CurrentTime = QStringLiteral("1");
      team.CurrentStep = QStringLiteral("广告业务");
      engine::Engine program{team, book};
      ready.arrive_and_wait();
      call(i, program);
    } catch (const common::DbError& e) {
      failure[i] = e.message().toStdString();
    }
  };
  // Seat 0 is U1 and seat 1 is U2. Both threads are joined before returning, so failure and
  // anything the call wrote are complete when AtOnce returns.
  std::thread first(seat, 0), second(seat, 1);
  first.join();
  second.join();
}

// Two submissions at the same moment still get two places, one after the other.
TEST_P(OpsAdvertisingTest, SubmissionsAtTheSameMomentTakeDifferentPlaces) {
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    // Both companies are reset to 广告投递时间 1 each round, so the two places are 1 and 2 again and the
    // times end as 2 and 3.
    db().execute("update 公司业务标志信息 set 广告投递时间 = 1");
    std::string failure[2];
    AtOnce(
        game(), rules, messages,
        [](int, engine::Engine& program) {
          EXPECT_EQ(engine::PlaceAdvertising(program, "1,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0:0,0,0,0,0"), "");
        },
        failure);
    EXPECT_EQ(failure[0], "");
    EXPECT_EQ(failure[1], "");
    QStringList places{Order("U1")[1], Order("U2")[1]};
    // The values are sorted because either thread may take the first place. Two equal values would
    // mean both submissions read the same place.
    places.sort();
    EXPECT_EQ(places, (QStringList{"2", "3"}));
  }
}

// Two companies' programs, each on its own connection, take the same free order at the same moment
// while U1 is on turn: exactly one of them gets it, and it is U1's.
TEST_P(OpsAdvertisingTest, OfTwoProgramsTakingTheSameOrderAtOnceExactlyOneGetsIt) {
  constexpr int kRounds = 12;
  // Each round races for its own fresh order.
  for (int round = 0; round < kRounds; ++round) AddOrder(QStringLiteral("1LP1%1").arg(round, 2, 10, QLatin1Char('0')));
  db().insertRow("市场竞单池", {1, "U1", "", "", "", "", 1, 60, "选中", "1", "P1", "本地", 0, "", "", ""});
  // U2's row has no state, so only U1 is on turn.
  db().insertRow("市场竞单池", {2, "U2", "", "", "", "", 1, 60, "", "1", "P1", "本地", 0, "", "", ""});
  for (int round = 0; round < kRounds; ++round) {
    // Clearing 主动提交 gives U1 its turn back after the previous round's pick.
    db().execute("update 市场竞单池 set 主动提交 = ''");
    const QString order = QStringLiteral("1LP1%1").arg(round, 2, 10, QLatin1Char('0'));
    // winners is atomic because both threads may increment it, while each won[i] is written only
    // by thread i.
    std::atomic<int> winners{0};
    bool won[2] = {false, false};
    std::string failure[2];
    AtOnce(
        game(), rules, messages,
        [&](int i, engine::Engine& program) {
          won[i] = engine::PickMarketOrder(program, order).taken;
          if (won[i]) ++winners;
        },
        failure);
    SCOPED_TRACE(order.toStdString());
    EXPECT_EQ(failure[0], "");
    EXPECT_EQ(failure[1], "");
    // Exactly one take happens per round, and it must be U1's, since U2 is not on turn.
    EXPECT_EQ(winners.load(), 1);
    EXPECT_TRUE(won[0]);
    EXPECT_EQ(Holder(order), "U1");
  }
}

}  // namespace
