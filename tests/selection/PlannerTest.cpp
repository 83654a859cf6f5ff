#include <gtest/gtest.h>

#include "selection/Planner.h"
#include "tests/selection/SelectionFixture.h"

using common::TextRows;

namespace {

TEST(PickCountTest, HalfTheWholeUnitsRoundedUp) {
  struct Case {
    double advertising;
    int unit, picks;
  };
  for (const Case& c :
       {Case{1, 1, 1}, Case{2, 1, 1}, Case{3, 1, 2}, Case{4, 1, 2}, Case{5, 1, 3}, Case{1, 2, 0}, Case{2, 2, 1},
        Case{3, 2, 1}, Case{5, 2, 1}, Case{6, 2, 2}, Case{7, 2, 2}, Case{0, 1, 0}, Case{2.5, 1, 1}, Case{3, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << c.advertising << " / " << c.unit);
    EXPECT_EQ(selection::PickCount(c.advertising, c.unit), c.picks);
  }
}

class PlannerTest : public testsupport::SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    if (IsSkipped()) return;
    SetUpGame(6);
    selection::ReadSelectionSettings(coach);
  }
  QStringList Ranked(const QString& market = "本地", const QString& product = "P1", int unit = 1) {
    selection::ComputePickCounts(coach, "1", market, product, unit, coach.MarketLeaderSetting);
    QStringList companies;
    for (const selection::RankingLine& line : selection::RankAdvertisers(db(), "1", market, product, unit))
      companies << line.company;
    return companies;
  }
  // Year 0's orders of 本地 (the previous year's sales) and a balance sheet of year 0.
  QString LastYearSales(const QString& company, int total, const QString& market = "本地") {
    const QString number = QStringLiteral("0L%1").arg(++serial_);
    AddOrder({.number = number, .market = market, .total = total, .year = "0", .holder = company});
    if (db().scalar("select count(*) from T资产负债表 where 经营年度 = '0'") == "0")
      db().execute("insert into T资产负债表 (公司名称, 经营年度) values ('U1', '0')");
    return number;
  }
  int serial_ = 0;
};
MERIDEX_ON_BACKENDS(PlannerTest);

TEST_P(PlannerTest, TheSequenceFollowsMarketsThenProductsAndLeavesOutP5AndOtherYears) {
  Advertise("U2", "区域", {1});
  Advertise("U1", "本地", {0, 2});
  Advertise("U3", "本地", {1, 0, 0, 0});
  db().execute("update 广告费 set P5 = 4 where 市场 = '国内'");
  db().execute("update 广告费 set P3 = 4 where 市场 = '亚洲' and 年度 = '2'");

  const auto releases = selection::BuildSelectionSequence(db(), "1", 30);
  EXPECT_EQ(db().query("select 序号, 产品, 市场, 滚动时间, 位置, 完毕标志 from 市场竞单秩序 order by 序号"),
            (TextRows{{"1", "P1", "本地", "30", "选中", ""},
                      {"2", "P2", "本地", "30", "", ""},
                      {"3", "P1", "区域", "30", "", ""}}));
  EXPECT_EQ(releases.size(), 3);
  EXPECT_EQ(selection::ReadSelectionSequence(db()).last().market, "区域");
}

TEST_P(PlannerTest, RankingKeysInTheirOrderAndTiesEndedByTheCompanyNumber) {
  // Product advertising first, then P1..P4 of the market, then the submission order, then the number.
  Advertise("U1", "本地", {2, 0}, 3);
  Advertise("U2", "本地", {5, 0}, 5);
  Advertise("U3", "本地", {2, 4}, 6);
  Advertise("U4", "本地", {2, 0}, 1);
  Advertise("U5", "本地", {2, 0}, 3);
  Advertise("U6", "本地", {0, 9}, 2);  // nothing for P1: not in the ranking
  EXPECT_EQ(Ranked(), (QStringList{"U2", "U3", "U4", "U1", "U5"}));

  // Last year's sales come before the submission order.
  LastYearSales("U5", 20);
  EXPECT_EQ(Ranked(), (QStringList{"U2", "U3", "U5", "U4", "U1"}));

  // Below the advertising unit nobody with 2 is ranked, while the release stays in the sequence.
  EXPECT_EQ(Ranked("本地", "P1", 3), (QStringList{"U2"}));
  EXPECT_EQ(Ranked("本地", "P1", 6), QStringList{});
}

TEST_P(PlannerTest, LeaderFirstOnlyWhenSetAndNotDefaultedAndBankruptLastAlways) {
  Advertise("U1", "本地", {5}, 1);
  Advertise("U2", "本地", {1}, 2);
  Advertise("U3", "本地", {3}, 3);
  LastYearSales("U2", 50);
  LastYearSales("U3", 40);
  EXPECT_EQ(Ranked(), (QStringList{"U1", "U3", "U2"})) << "no leader precedence with 无";

  coach.MarketLeaderSetting = "有";
  EXPECT_EQ(Ranked(), (QStringList{"U2", "U1", "U3"}));

  // A default in another market does not count; one in this market does.
  db().insertRow("违约情况", {"U2", "区域", "0", "0R01", "10", "2"});
  EXPECT_EQ(Ranked().first(), "U2");
  db().insertRow("违约情况", {"U2", "本地", "0", "0L99", "10", "2"});
  EXPECT_EQ(Ranked(), (QStringList{"U1", "U3", "U2"}));
  db().execute("delete from 违约情况");

  // Equal top sales name no leader.
  const QString tie = LastYearSales("U3", 10);
  EXPECT_EQ(Ranked(), (QStringList{"U1", "U3", "U2"}));
  db().execute("delete from 市场订单 where 订单号 = ?", {tie});

  // The bankrupt leader goes after every other company.
  db().insertRow("记录破产", {"U2", "0"});
  db().insertRow("记录破产", {"U2", "0"});  // a second mark lists it once
  EXPECT_EQ(Ranked(), (QStringList{"U1", "U3", "U2"}));
  const auto lines = selection::RankAdvertisers(db(), "1", "本地", "P1", 1);
  EXPECT_EQ(lines.last().bankrupt, "是");
  EXPECT_EQ(lines.first().bankrupt, "");
}

TEST_P(PlannerTest, PreparingAReleaseWritesThePoolRankOneOnTurnWithTwiceTheTurn) {
  Advertise("U1", "本地", {3, 1}, 2);
  Advertise("U2", "本地", {5}, 1);
  LastYearSales("U1", 12);
  db().insertRow("违约情况", {"U1", "本地", "0", "0L99", "10", "2"});
  const auto settings = selection::ReadSelectionSettings(coach);
  selection::PrepareRelease(coach, settings, "1", {1, "P1", "本地", "30"});
  EXPECT_EQ(db().query("select id, 公司, 产品广告费, 市场广告费, 上年销售额, 违约, 剩余选单次数, 剩余选单时间, "
                       "当前状态, 年度, 产品, 市场, 时间, 备用, 主动提交, 破产 from 市场竞单池 order by id"),
            (TextRows{{"1", "U2", "5", "5", "0", "", "3", "60", "选中", "1", "P1", "本地", "60", "", "", ""},
                      {"2", "U1", "3", "4", "12", "有", "2", "30", "", "1", "P1", "本地", "30", "", "", ""}}));
  // Only the release's market keeps picks in the working table.
  EXPECT_EQ(db().scalar("select count(*) from 广告_选单次数 where 选单次数 > 0"), "2");
}

TEST_P(PlannerTest, ARebuiltReleaseCountsTheOrdersAlreadyTakenAgainstThePicks) {
  // U1 3 picks, U2 2, U3 1 by advertising; the meeting was broken off after U1 took two orders of
  // the release and U2 one; U3 won an auction order of the same market and product, and U2 holds an
  // order of another product and one of last year.
  Advertise("U1", "本地", {5}, 1);
  Advertise("U2", "本地", {3}, 2);
  Advertise("U3", "本地", {1}, 3);
  for (const char* number : {"1L01", "1L02"}) AddOrder({.number = number, .holder = "U1"});
  AddOrder({.number = "1L03", .holder = "U2"});
  AddOrder({.number = "1L04", .holder = "U3"});
  db().insertRow("竞拍订单", {"1L04", "本地", "P1", 1, "", "", "已拍", "U3", 10, "1", 1, "1", ""});
  AddOrder({.number = "1L05", .product = "P2", .holder = "U2"});
  AddOrder({.number = "0L06", .year = "0", .holder = "U2"});
  AddOrder({.number = "1L07"});  // still free

  EXPECT_EQ(selection::OrdersTakenInMeeting(db(), "1", "本地", "P1"), (QHash<QString, int>{{"U1", 2}, {"U2", 1}}));
  const auto settings = selection::ReadSelectionSettings(coach);
  const auto ranking = selection::PrepareRelease(coach, settings, "1", {1, "P1", "本地", "30"});
  QStringList picks;
  for (const auto& line : ranking) picks << line.company + ":" + line.picks;
  EXPECT_EQ(picks, (QStringList{"U1:1", "U2:1", "U3:1"}));
  EXPECT_EQ(db().query("select id, 公司, 剩余选单次数, 剩余选单时间, 当前状态 from 市场竞单池 order by id"),
            (TextRows{{"1", "U1", "1", "60", "选中"}, {"2", "U2", "1", "30", ""}, {"3", "U3", "1", "30", ""}}));

  // U1 takes its last pick's order: the rebuilt pool leaves it out and U2 is on turn.
  db().execute("update 市场订单 set 选择公司 = 'U1' where 订单号 = '1L07'");
  selection::PrepareRelease(coach, settings, "1", {1, "P1", "本地", "30"});
  EXPECT_EQ(db().query("select id, 公司, 剩余选单次数, 剩余选单时间, 当前状态 from 市场竞单池 order by id"),
            (TextRows{{"2", "U2", "1", "60", "选中"}, {"3", "U3", "1", "30", ""}}));
}

}  // namespace
