// Two game years of six companies on a rule book of the scenarios' own (scenario/OwnRuleBook.h):
// fees, rates, prices and periods other than the standard ones. After every step every company's
// books must agree with themselves, and what was booked must be the rule book's values, not the
// standard ones.
#include <gtest/gtest.h>

#include <QHash>
#include <ostream>

#include "common/Numbers.h"
#include "scenario/OwnRuleBook.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/support/GameDb.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using scenario::CompanyPlayer;
using scenario::kOwnRules;

class OwnRuleBookTest : public testsupport::BackendTest {
 protected:
  QString Text(int value) { return QString::number(value); }
};
MERIDEX_ON_BACKENDS(OwnRuleBookTest);

TEST_P(OwnRuleBookTest, TwoYearsOnARuleBookOfItsOwnKeepTheBooksAndBookItsValues) {
  constexpr int kCompanies = 6;
  try {
    scenario::CoachSeat coach(game().connect());
    scenario::ResetClassOnOwnRuleBook(coach, kCompanies);
    scenario::TeamClass teams = scenario::SeatTeams(
        kCompanies, [&] { return game().connect(); },
        [&](const QString& company) { return game().tempPath(QStringLiteral("backup-") + company); });
    QHash<QString, double> openingCash;
    for (CompanyPlayer* player : teams.playerList) {
      openingCash[player->company()] = scenario::Cash(db(), player->company());
      EXPECT_EQ(scenario::CheckBooks(coach.ctx, coach.rules, player->company(), openingCash[player->company()]),
                QStringList());
    }
    ASSERT_EQ(teams.seats.front()->rules.ProductRules.加工费(QStringLiteral("P1")).number(), kOwnRules.p1ProcessingFee);

    const int steps = scenario::PlayInRounds(coach, teams.seatList, teams.playerList, scenario::kYears,
                                             [&](CompanyPlayer& player, const QString& step, double) {
                                               scenario::RequireBooksAgree(coach, player.company(), step,
                                                                           openingCash[player.company()]);
                                             });
    EXPECT_EQ(steps, 33 * scenario::kYears);
    for (CompanyPlayer* player : teams.playerList) EXPECT_EQ(player->time(), 4 * scenario::kYears + 1);
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.text.toStdString();
  }

  // What was booked is the rule book's: every batch's labour at its product's fee, the interest of
  // the long loans of 20 and of the short loans, the small factory's rent, the manual line's price
  // and P2's research periods.
  EXPECT_EQ(db().query("select distinct TE, TC from 日志 where 业务类型 = '直接人工' order by TE"),
            (common::TextRows{{"P1", Text(kOwnRules.p1ProcessingFee)}, {"P2", Text(kOwnRules.p2ProcessingFee)}}));
  EXPECT_EQ(db().query("select distinct 费用数量 from 记录费用 where 费用类型 = '长贷利息'"),
            (common::TextRows{{Text(20 * kOwnRules.longLoanRate / 100)}}));
  EXPECT_EQ(db().query("select distinct 费用数量 from 记录费用 where 费用类型 = '租金'"),
            (common::TextRows{{Text(kOwnRules.smallFactoryRent)}}));
  EXPECT_EQ(db().query("select distinct TC from 日志 where 业务类型 = '生产线建设' and TA = '手工'"),
            (common::TextRows{{Text(kOwnRules.manualLinePrice)}}));
  common::TextRows researched;
  for (int n = 1; n <= kCompanies; ++n)
    researched << common::TextRow{QStringLiteral("U%1").arg(n), Text(kOwnRules.p2ResearchPeriods)};
  EXPECT_EQ(db().query("select 公司, count(*) from 记录费用 where 费用类型 = '产品研发' and 支出项目 = 'P2' "
                       "group by 公司 order by 公司"),
            researched);
  // The short loans repaid so far are of 20: 8 % is 1.6, rounded 2 (the standard 5 % gives 1).
  EXPECT_EQ(db().query("select distinct 费用数量 from 记录费用 where 费用类型 = '短贷利息'"),
            (common::TextRows{{"2"}}));
  EXPECT_EQ(db().query("select count(*) from 记录研发 where P2 = '1'"), (common::TextRows{{Text(kCompanies)}}));
}

}  // namespace
