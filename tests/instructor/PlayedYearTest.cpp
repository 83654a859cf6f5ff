// The instructor's control on a year played through the real operations: the monitor's figures,
// then the year advance, after which the companies play the next year.
#include <gtest/gtest.h>

#include <QDir>

#include "instructor/control/SubmissionMonitor.h"
#include "instructor/control/YearAdvance.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/support/GameDb.h"

namespace {

class PlayedYearTest : public testsupport::BackendTest {};
MERIDEX_ON_BACKENDS(PlayedYearTest);

TEST_P(PlayedYearTest, MonitorAndYearAdvanceBetweenTwoPlayedYears) {
  constexpr int kCompanies = 6;
  try {
    scenario::CoachSeat coach(game().connect());
    scenario::ResetClass(coach, kCompanies);
    std::vector<std::unique_ptr<scenario::TeamSeat>> seats;
    std::vector<std::unique_ptr<scenario::CompanyPlayer>> players;
    QVector<scenario::TeamSeat*> seatList;
    QVector<scenario::CompanyPlayer*> playerList;
    for (int n = 1; n <= kCompanies; ++n) {
      const QString company = QStringLiteral("U%1").arg(n);
      seats.push_back(
          std::make_unique<scenario::TeamSeat>(game().connect(), company, game().tempPath("backup-" + company)));
      players.push_back(std::make_unique<scenario::CompanyPlayer>(*seats.back()));
      seatList << seats.back().get();
      playerList << players.back().get();
    }
    scenario::PlayInRounds(coach, seatList, playerList, 1, {});

    // Year 1 is over: every company advertised and stands at the advertising of year 2.
    coach.ctx.CurrentYear = "1";
    const QVector<instructor::MonitorRow> monitor = instructor::ReadSubmissionMonitor(coach.ctx);
    ASSERT_EQ(monitor.size(), kCompanies);
    for (const instructor::MonitorRow& row : monitor) {
      EXPECT_EQ(row.advertising, "√") << row.company.toStdString();
      EXPECT_EQ(row.position, "第2年1季度  广告业务") << row.company.toStdString();
      EXPECT_EQ(row.online, "N");
    }

    ASSERT_TRUE(QDir().mkpath(game().tempPath("coach-backup")));
    coach.ctx.BackupFolder = game().tempPath("coach-backup");
    coach.messages.answers = {true};
    ASSERT_EQ(instructor::AdvanceYear(coach.ctx, QDateTime::currentDateTime()),
              instructor::YearAdvanceResult::Advanced);
    EXPECT_EQ(db().scalar("select count(*) from 公司业务标志信息 where 广告标志 = '0'"), "6");

    // The companies play year 2 on the opened year.
    scenario::PlayInRounds(coach, seatList, playerList, 2, {});
    for (const instructor::MonitorRow& row : instructor::ReadSubmissionMonitor(coach.ctx))
      EXPECT_EQ(row.position, "第3年1季度  广告业务") << row.company.toStdString();
  } catch (const scenario::ScenarioFailure& f) {
    FAIL() << f.text.toStdString();
  }
}

}  // namespace
