// Whole nine-year games of 6, 12 and 24 companies in one process: the instructor's context resets
// the class for nine years and runs the orders and the stop point, the team contexts play every
// step through the real operations, and the books of a company must agree with themselves after
// its steps. The plan keeps every company solvent and busy to the end: lines running, loans rolled
// over, 亚洲 and 国际 opened, every order delivered but U2's one default of year 1.
#include <gtest/gtest.h>

#include <QHash>
#include <ostream>

#include "common/Numbers.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/support/GameDb.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using scenario::CompanyPlayer;
constexpr int kYears = scenario::kMostYears;

class NineYearsTest : public testsupport::BackendTest {
 protected:
  int Count(const QString& sql, const QVariantList& params = {}) {
    return static_cast<int>(common::LeadingNumber(db().scalar(sql, params)));
  }

  // Plays the nine years; the books of a company are checked after each of its steps when
  // everyStep, else at each year end (leaving 财务报表) and after every fourth step of its own.
  void Play(int companies, bool everyStep) {
    scenario::CoachSeat coach(game().connect());
    scenario::ResetClass(coach, companies, kYears);
    scenario::TeamClass teams = scenario::SeatTeams(
        companies, [&] { return game().connect(); },
        [&](const QString& company) { return game().tempPath(QStringLiteral("backup-") + company); });
    QHash<QString, double> openingCash;
    for (CompanyPlayer* player : teams.playerList)
      openingCash[player->company()] = scenario::Cash(db(), player->company());

    QHash<QString, int> stepsLeft;
    const int rounds = scenario::PlayInRounds(
        coach, teams.seatList, teams.playerList, kYears, [&](CompanyPlayer& player, const QString& step, double) {
          const int left = ++stepsLeft[player.company()];
          if (!everyStep && step != QStringLiteral("财务报表") && left % 4 != 0) return;
          scenario::RequireBooksAgree(coach, player.company(), step, openingCash[player.company()]);
        });
    EXPECT_EQ(rounds, 33 * kYears);
    for (CompanyPlayer* player : teams.playerList) {
      SCOPED_TRACE(player->company().toStdString());
      EXPECT_TRUE(player->finished());
      EXPECT_EQ(player->time(), 4 * kYears + 1);
      EXPECT_GE(scenario::Cash(db(), player->company()), 0);
    }
  }

  // Where the nine years leave the class: solvent and busy to the end.
  void ExpectBusyToTheEnd(int companies) {
    // Every step change's own balance question was answered "平".
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 记录操作 where 报表是否平 <> '平'")), 0);
    // Equity stayed positive: nine years of statements, none below zero.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from T资产负债表 where 经营年度 <> '0'")), kYears * companies);
    EXPECT_EQ(
        Count(QStringLiteral("select count(*) from T资产负债表 where 经营年度 <> '0' and cast(股东资本 as real) + "
                             "cast(利润留存 as real) + cast(年度净利 as real) <= 0")),
        0);
    // One default in nine years: U2's first order of year 1. Every other order was delivered.
    EXPECT_EQ(db().query(QStringLiteral("select 公司, 订单号 from 违约情况")), (common::TextRows{{"U2", "1L02"}}));
    for (int year = 3; year <= kYears; ++year) {
      SCOPED_TRACE("year " + std::to_string(year));
      const int lots = static_cast<int>(scenario::YearLots(year, companies).size());
      EXPECT_EQ(Count(QStringLiteral("select count(*) from 市场订单 where 年度 = ? and coalesce(开始时间, '') <> ''"),
                      {QString::number(year)}),
                lots * companies);
    }
    // Lines ran to the last year: every company delivered a P2 in year 9 (one manual line makes P2).
    EXPECT_EQ(Count(QStringLiteral("select count(distinct 选择公司) from 市场订单 where 年度 = '9' and 产品 = 'P2' "
                                   "and coalesce(开始时间, '') <> ''")),
              companies);
    // Loans rolled over: the long loans due at the starts of years 4, 5 and 6 were repaid, none is
    // overdue, and the short loans of years 3 to 9 were taken and repaid in turn (year 9's is open).
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 贷款融资 where 贷款类型 = '长期贷款' and 偿还标志 = '0' "
                                   "and 到期时间 < ?"),
                    {4 * kYears + 1}),
              0);
    EXPECT_GT(Count(QStringLiteral("select count(*) from 日志 where 业务类型 = '支付到期长贷'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 贷款融资 where 贷款类型 = '短期贷款' and 偿还标志 = '0'")),
              companies);
    // Markets and certificates developed.
    EXPECT_EQ(Count(QStringLiteral(
                  "select count(*) from 记录研发 where 国际市场 = '1' and 亚洲市场 = '1' and ISO14000 = '1'")),
              companies);
  }

  void PlayAndCheck(int companies, bool everyStep) {
    try {
      Play(companies, everyStep);
      ExpectBusyToTheEnd(companies);
    } catch (const scenario::ScenarioFailure& failure) {
      FAIL() << failure.what();
    } catch (const common::DbError& error) {
      FAIL() << error.message().toStdString();
    }
  }
};

// The books after each step of every company for 6 and 12 companies; for 24 (the longest run) at
// each year end and after every fourth step.
TEST_P(NineYearsTest, SixCompanies) { PlayAndCheck(6, true); }
TEST_P(NineYearsTest, TwelveCompanies) { PlayAndCheck(12, true); }
TEST_P(NineYearsTest, TwentyFourCompanies) { PlayAndCheck(24, false); }

MERIDEX_ON_BACKENDS(NineYearsTest);

}  // namespace
