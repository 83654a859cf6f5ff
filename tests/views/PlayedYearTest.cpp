// Every company view on a game of six companies that played its years through the real
// operations: what the views show agrees with the stored rows, and each window is grabbed.
#include <QComboBox>

#include "common/Numbers.h"
#include "platform/ui/Grid.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/support/RecordingDesk.h"
#include "tests/views/ViewsFixture.h"
#include "views/LedgerSheet.h"
#include "views/ui/ReportHistory.h"
#include "views/ui/ViewAccounts.h"
#include "views/ui/ViewLog.h"
#include "views/ui/ViewOrder.h"
#include "views/ui/ViewReportAll.h"
#include "views/ui/ViewReportAllYear.h"
#include "views/ui/companyinfor.h"

namespace {

// This test builds its own game rather than using the views fixture.
class PlayedYearTest : public testsupport::BackendTest {};
MERIDEX_ON_BACKENDS(PlayedYearTest);

TEST_P(PlayedYearTest, ViewsOfAPlayedYear) {
  constexpr int kCompanies = 6;
  scenario::CoachSeat coach(game().connect());
  try {
    // Six companies are reset. Each team gets its own connection and backup path, and all years
    // are played. A scenario failure fails the test with its text.
    scenario::ResetClass(coach, kCompanies);
    const scenario::TeamClass teams = scenario::SeatTeams(
        kCompanies, [this] { return game().connect(); },
        [this](const QString& company) { return game().tempPath(QStringLiteral("backup-") + company); });
    scenario::PlayInRounds(coach, teams.seatList, teams.playerList, scenario::kYears, {});
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.text.toStdString();
  }
  // The context is set up as the instructor's, with no current company, so the views show every
  // company.
  common::ProgramContext& ctx = coach.ctx;
  ctx.CompanyCount = kCompanies;
  common::BuildCompanyIds(ctx);
  ctx.OperatingYears = QString::number(scenario::kYears);
  ctx.CurrentYear = QStringLiteral("1");
  ctx.BoardMode = QStringLiteral("Kx");
  ctx.CurrentCompany.clear();
  common::Database& d = ctx.db();
  coach.messages.clear();
  testsupport::RecordingDesk desk;
  const auto grab = [](QWidget& w, const char* name) {
    EXPECT_TRUE(w.grab().save(QDir(testsupport::ArtifactFolder()).filePath(QStringLiteral("played-%1.png").arg(name))));
  };

  views::companyinfor chooser(ctx, desk);
  chooser.show();
  chooser.Combo1->setCurrentText(QStringLiteral("历史报表"));
  chooser.Combo1_Click();
  // The year combo holds kYears + 1 entries.
  EXPECT_EQ(chooser.Combo3->count(), scenario::kYears + 1);
  grab(chooser, "companyinfor");

  // The stored sheets balance, so both totals of every filled column agree.
  views::ReportHistory history(ctx, "U1", "1");
  history.show();
  // Row 13 holds the totals. In a balancing sheet, closing column 2 equals 5 and opening column 1
  // equals 4.
  EXPECT_NE(history.Grid3->TextMatrix(13, 2), "");
  EXPECT_EQ(history.Grid3->TextMatrix(13, 2), history.Grid3->TextMatrix(13, 5));
  EXPECT_EQ(history.Grid3->TextMatrix(13, 1), history.Grid3->TextMatrix(13, 4));
  grab(history, "ReportHistory");

  views::ViewReportAll all(ctx);
  all.show();
  all.Combo1->setCurrentIndex(1);
  all.Combo1_Click();
  // Rows 13 and 26 are the two totals of each company's balance sheet column.
  for (int c = 1; c <= kCompanies; ++c) EXPECT_EQ(all.Grid1->TextMatrix(13, c), all.Grid1->TextMatrix(26, c)) << c;
  grab(all, "ViewReportAll");
  views::ViewReportAllYear years(ctx);
  years.show();
  years.Option1_Click(1);
  grab(years, "ViewReportAllYear");

  views::ViewOrder orders(ctx, coach.rules, desk);
  orders.show();
  for (int k = 1; k <= kCompanies; ++k) {
    const double held = common::LeadingNumber(
        d.scalar("select sum(总额) from 市场订单 where 选择公司 = ? and 年度 = '1'", {QStringLiteral("U%1").arg(k)}));
    // Company k's 总额 row is 4k − 1 and column 33 is the total column. It must equal the sum of the
    // year-1 order totals.
    EXPECT_EQ(common::LeadingNumber(orders.Grid1->TextMatrix(4 * k - 1, 33)), held) << k;
  }
  grab(orders, "ViewOrder");

  views::ViewLog log(ctx, "U1");
  log.show();
  EXPECT_GT(log.Grid1->Rows(), 1);
  log.Grid1_Click(1);
  grab(log, "ViewLog");

  views::ViewAccounts ledger(ctx, "U1", "1", "0");
  ledger.show();
  // Grid column 5 is quarter 4. Row 34 repeats row 32's closing cash there.
  EXPECT_EQ(ledger.Grid1->TextMatrix(34, 5), ledger.Grid1->TextMatrix(32, 5));
  ledger.ShowLedgerDetail(23, 2);
  grab(ledger, "ViewAccounts");
  // None of the views may show a message.
  EXPECT_TRUE(coach.messages.texts().isEmpty()) << coach.messages.texts().join('\n').toStdString();
}

}  // namespace
