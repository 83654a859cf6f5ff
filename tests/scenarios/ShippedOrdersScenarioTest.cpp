// The years played on the order file shipped for the class size, as a reset offers it: the orders
// come from the file, the live selection hands them out, and every company's books agree after every
// step.
#include <gtest/gtest.h>

#include <QHash>

#include "common/Numbers.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/support/GameDb.h"

namespace {

class ShippedOrdersScenario : public testsupport::BackendTest {};

TEST_P(ShippedOrdersScenario, SixCompaniesPlayAYearOnTheShippedOrderFile) {
  constexpr int kCompanies = 6;
  try {
    scenario::CoachSeat coach(game().connect());
    coach.ctx.ProgramFolder = QStringLiteral(MERIDEX_DATA_DIR);
    scenario::ResetClassWithShippedOrders(coach, kCompanies);
    const QString ownLots = scenario::YearLots(1, kCompanies).front().orders.front();
    ASSERT_EQ(db().scalar("select count(*) from 市场订单 where 订单号 = ?", {ownLots}), "0");

    scenario::TeamClass teams = scenario::SeatTeams(
        kCompanies, [&] { return game().connect(); },
        [&](const QString& company) { return game().tempPath(QStringLiteral("backup-") + company); });
    QHash<QString, double> openingCash;
    for (scenario::CompanyPlayer* player : teams.playerList)
      openingCash[player->company()] = scenario::Cash(db(), player->company());

    scenario::PlayInRounds(coach, teams.seatList, teams.playerList, 1,
                           [&](scenario::CompanyPlayer& player, const QString& step, double) {
                             scenario::RequireBooksAgree(coach, player.company(), step, openingCash[player.company()]);
                           });
    // The selection handed out the file's orders of year 1, and some were delivered.
    EXPECT_GT(common::LeadingNumber(
                  db().scalar("select count(*) from 市场订单 where 年度 = '1' and coalesce(选择公司, '') <> ''")),
              0);
    EXPECT_GT(common::LeadingNumber(
                  db().scalar("select count(*) from 市场订单 where 年度 = '1' and coalesce(开始时间, '') <> ''")),
              0);
    for (scenario::CompanyPlayer* player : teams.playerList) {
      EXPECT_EQ(player->step(), QStringLiteral("广告业务"));
      EXPECT_EQ(player->year(), 2);
    }
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.what();
  }
}

MERIDEX_ON_BACKENDS(ShippedOrdersScenario);

}  // namespace
