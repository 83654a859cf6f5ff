// The real programs' side of the scenario: six team processes and one instructor process play two
// game years on one embedded game database at the same time. Nothing may be lost between them
// (every company's cash agrees with its journal, its books with its statements), no process may
// meet a locked database, and each order of the selection goes to exactly one company.
#include <gtest/gtest.h>

#include <QHash>
#include <ostream>

#include "common/Numbers.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/scenarios/DriverProcesses.h"
#include "tests/support/GameDb.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

constexpr int kCompanies = 6;
// Every wait of a driver ends by this many seconds; the test gives the processes a little longer.
constexpr int kDriverSeconds = 40;
constexpr int kTestSeconds = 50;

TEST(ProcessScenario, SixTeamsAndTheInstructorPlayTwoYearsOnOneGameFileAtOnce) {
  testsupport::GameDb game(common::Backend::Sqlite);
  const QString file = game.settings().sqliteFile;
  scenario::CoachSeat coach(game.connect());
  try {
    scenario::ResetClass(coach, kCompanies);
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.what();
  }
  common::Database& db = game.db();
  QHash<QString, double> openingCash;
  for (int n = 1; n <= kCompanies; ++n)
    openingCash[QStringLiteral("U%1").arg(n)] = scenario::Cash(db, QStringLiteral("U%1").arg(n));

  std::vector<testsupport::Driver> drivers;
  testsupport::StartClassDrivers(drivers, file, kCompanies, kDriverSeconds, [&](const QString& company) {
    return game.tempPath(QStringLiteral("backup-") + company);
  });

  testsupport::FinishDrivers(drivers, kTestSeconds);
  if (HasFailure()) return;

  // Nothing lost: every company has played its two years and its books agree.
  for (int n = 1; n <= kCompanies; ++n) {
    const QString company = QStringLiteral("U%1").arg(n);
    EXPECT_EQ(scenario::CheckBooks(coach.ctx, coach.rules, company, openingCash[company]), QStringList());
    EXPECT_EQ(db.query(QStringLiteral("select 当前时间, 当前业务 from 公司信息 where 公司 = ?"), {company}),
              (common::TextRows{{QString::number(4 * scenario::kYears + 1), QStringLiteral("广告业务")}}));
    // One operation record per step change, none of them unbalanced.
    EXPECT_EQ(
        db.query(QStringLiteral("select count(*), coalesce(sum(case when 报表是否平 = '平' then 1 else 0 end), 0) "
                                "from 记录操作 where 公司 = ? and 当前窗体 = '推进业务'"),
                 {company}),
        (common::TextRows{{QString::number(33 * scenario::kYears), QString::number(33 * scenario::kYears)}}));
  }
  // Every order went to exactly one company, one order of each lot to each: the picks of the
  // teams raced for the same orders. The order U2 left undelivered was taken back when it
  // defaulted.
  for (int year = 1; year <= scenario::kYears; ++year) {
    for (const scenario::Lot& lot : scenario::YearLots(year, kCompanies)) {
      QStringList holders;
      for (const QString& order : lot.orders)
        holders << db.scalar(QStringLiteral("select 选择公司 from 市场订单 where 订单号 = ?"), {order});
      holders.sort();
      QStringList expected;
      for (int n = 1; n <= kCompanies; ++n) expected << QStringLiteral("U%1").arg(n);
      if (year == 1 && lot.orders == scenario::YearLots(1, kCompanies).front().orders) expected.replace(1, QString());
      expected.sort();
      EXPECT_EQ(holders, expected) << "year " << year << " " << lot.market.toStdString() << lot.product.toStdString();
    }
  }
  EXPECT_EQ(db.query(QStringLiteral("select 公司, 罚款金额 from 违约情况")), (common::TextRows{{"U2", "3"}}));
  // The instructor's two records of each year.
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from 记录操作 where 公司 = 'S1'")),
            QString::number(2 * scenario::kYears));
}

}  // namespace
