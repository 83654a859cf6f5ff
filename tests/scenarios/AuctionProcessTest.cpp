// The order auction between real processes: the instructor's side and four team seats on one
// embedded game database, the auction run twice (the second run takes back the first one's orders
// and refunds their fees). Whatever the timing of the bids, every won order must stand once in the
// market orders, every fee be booked once, and every company's cash agree with its journal.
#include <gtest/gtest.h>

#include <QHash>

#include "common/Numbers.h"
#include "scenario/ScenarioPlayer.h"
#include "selection/AuctionControl.h"
#include "tests/scenarios/DriverProcesses.h"
#include "tests/support/GameDb.h"

namespace {

constexpr int kCompanies = 6;
constexpr int kSeats = 4;
constexpr int kAuctions = 2;
constexpr int kDriverSeconds = 60;
constexpr int kTestSeconds = 75;

double JournalCash(common::Database& db, const QString& company) {
  return common::LeadingNumber(db.scalar(
      QStringLiteral(
          "select coalesce(sum(case when 收付类型 = '收' then TC when 收付类型 = '付' then -TC else 0 end), 0) "
          "from 日志 where 公司 = ?"),
      {company}));
}

TEST(AuctionProcessScenario, TheInstructorAndFourSeatsAuctionTwiceOnOneGameFile) {
  testsupport::GameDb game(common::Backend::Sqlite);
  scenario::CoachSeat coach(game.connect());
  try {
    scenario::ResetClass(coach, kCompanies);
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.what();
  }
  common::Database& db = game.db();
  db.execute(QStringLiteral("update 规则库_重要参数 set 竞拍时间 = 2, 竞拍同拍数 = 2, 竞拍费用 = 1"));
  db.execute(QStringLiteral("delete from 竞拍订单"));
  const struct {
    const char* number;
    const char* product;
    int quantity;
  } orders[] = {
      {"1LP1-1", "P1", 2}, {"1LP1-2", "P1", 4}, {"1LP2-1", "P2", 3}, {"1LP2-2", "P2", 2}, {"1LP1-3", "P1", 1}};
  for (const auto& o : orders)
    db.insertRow(QStringLiteral("竞拍订单"),
                 {QString::fromUtf8(o.number), QStringLiteral("本地"), QString::fromUtf8(o.product), o.quantity, "", "",
                  "", "", 0, "", 0, "1", ""});
  QHash<QString, double> openingCash;
  for (int n = 1; n <= kCompanies; ++n) {
    const QString company = QStringLiteral("U%1").arg(n);
    openingCash[company] = scenario::Cash(db, company) - JournalCash(db, company);
  }
  // The instructor's window is open on year 1 before the seats come.
  coach.ctx.CurrentYear = QStringLiteral("1");
  selection::AuctionControl opened(coach.ctx, coach.rules);
  opened.load();
  opened.chooseYear(QStringLiteral("1"));

  std::vector<testsupport::Driver> drivers;
  const QString file = game.settings().sqliteFile, auctions = QString::number(kAuctions);
  for (int n = 1; n <= kSeats; ++n) {
    const QString company = QStringLiteral("U%1").arg(n);
    testsupport::StartDriver(drivers, company, QStringLiteral(SCENARIO_AUCTION_DRIVER),
                             {"seat", file, company, auctions, QString::number(kDriverSeconds)});
  }
  testsupport::StartDriver(drivers, QStringLiteral("S1"), QStringLiteral(SCENARIO_AUCTION_DRIVER),
                           {"coach", file, auctions, QString::number(kDriverSeconds)});
  testsupport::FinishDrivers(drivers, kTestSeconds);
  if (HasFailure()) return;

  // Every won order stands once, with its winner and price; nothing else came of the auction.
  const common::TextRows won = db.query(
      QStringLiteral("select 订单号, 公司, 总额 from 竞拍订单 where 状态 = '完毕' and 公司 <> '' order by 订单号"));
  EXPECT_GT(won.size(), 0);
  EXPECT_EQ(db.query(QStringLiteral("select 订单号, 选择公司, 总额 from 市场订单 where 订单号 like '1LP%' "
                                    "order by 订单号")),
            won);
  // Each fee once, paid by the winner of the order (the first run's were refunded and removed).
  common::TextRows payers;
  for (const common::TextRow& w : won) payers.push_back({w[0], w[1]});
  EXPECT_EQ(db.query(QStringLiteral("select 业务代号, 公司 from 日志 where 摘要 = '竞拍费用' order by 业务代号")),
            payers);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from 记录费用 where 支出项目 = '竞拍费用'")),
            QString::number(won.size()));
  // Each settlement empties the bids. A seat places its bid as the window last saw its order running,
  // without looking again (the window checks the order once a second): a bid sent in the moment its
  // round was settled stays behind, for a finished order, and takes no part in anything.
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from 竞拍订单池 p where not exists (select 1 from 竞拍订单 o "
                                     "where o.订单号 = p.订单号 and o.状态 = '完毕')")),
            QStringLiteral("0"));
  for (int n = 1; n <= kCompanies; ++n) {
    const QString company = QStringLiteral("U%1").arg(n);
    EXPECT_EQ(scenario::Cash(db, company), openingCash[company] + JournalCash(db, company)) << company.toStdString();
  }
}

}  // namespace
