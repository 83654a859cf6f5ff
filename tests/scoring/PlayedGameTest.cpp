// After two played years of six companies: the results board and every analysis open, and what they
// show agrees with the statements the companies stored.
#include <QComboBox>
#include <memory>
#include <vector>

#include "rules/RuleBook.h"
#include "scenario/ScenarioPlayer.h"
#include "scoring/AnalysisChoice.h"
#include "scoring/CostStructure.h"
#include "scoring/DuPont.h"
#include "scoring/FiveForce.h"
#include "scoring/MarketCharts.h"
#include "scoring/ResultsBoard.h"
#include "scoring/StatementRow.h"
#include "scoring/ui/Form4.h"
#include "scoring/ui/analyze1.h"
#include "tests/scoring/ScoringFixture.h"

namespace {

// Adds nothing to BackendTest; the test reaches the shared game database only through game().
class PlayedGameTest : public testsupport::BackendTest {};
MERIDEX_ON_BACKENDS(PlayedGameTest);

// Plays a whole class through the scenario players, then reloads the board and each analysis from
// the database and checks them against the stored statement rows.
TEST_P(PlayedGameTest, BoardAndAnalysesAgreeWithTheStoredStatements) {
  constexpr int kCompanies = 6;
  // The coach seat has its own connection; the board, analyses and windows below all read through
  // coach.ctx.
  scenario::CoachSeat coach(game().connect());
  std::vector<std::unique_ptr<scenario::TeamSeat>> seats;
  std::vector<std::unique_ptr<scenario::CompanyPlayer>> players;
  // A ScenarioFailure becomes a fatal gtest failure with its text, and FAIL() returns from the
  // test, so nothing below runs on a game that did not finish.
  try {
    scenario::ResetClass(coach, kCompanies);
    QVector<scenario::TeamSeat*> seatList;
    QVector<scenario::CompanyPlayer*> playerList;
    for (int n = 1; n <= kCompanies; ++n) {
      const QString company = QStringLiteral("U%1").arg(n);
      // The raw pointers put in seatList and playerList stay valid while the vectors grow, because
      // only the unique_ptrs move, not the objects they own.
      seats.push_back(std::make_unique<scenario::TeamSeat>(game().connect(), company,
                                                           game().tempPath(QStringLiteral("backup-") + company)));
      // Each player keeps a reference to the seat just pushed; players is declared after seats, so
      // the players are destroyed first.
      players.push_back(std::make_unique<scenario::CompanyPlayer>(*seats.back()));
      seatList << seats.back().get();
      playerList << players.back().get();
    }
    scenario::PlayInRounds(coach, seatList, playerList, scenario::kYears, {});
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.text.toStdString();
  }
  common::ProgramContext& ctx = coach.ctx;
  // "有" turns leader scoring on; with "无" the leader rows stay empty and leaders earn no bonus.
  ctx.MarketLeaderSetting = QStringLiteral("有");
  common::Database& d = ctx.db();

  // Cleared so the last check sees only messages raised by the board and the windows.
  coach.messages.clear();

  // The board: each shown equity is the stored sheet's; the working year's only once submitted.
  const auto board = scoring::LoadResultsBoard(ctx, coach.rules.ScoreRules);
  // Empty means every stored statement found a cell on the board.
  EXPECT_TRUE(board.skipped.isEmpty()) << board.skipped.join('\n').toStdString();
  for (int i = 1; i <= kCompanies; ++i) {
    const QString code = QStringLiteral("U%1").arg(i);
    const bool submitted = d.scalar(QStringLiteral("select 财务标志 from 公司业务标志信息 where 公司名称 = ?"),
                                    {code}) == QStringLiteral("1");
    int lastShown = 0;
    for (int y = 0; y <= scenario::kYears; ++y) {
      const auto sheet = scoring::ExactlyOneStatementRow(d, "T资产负债表", code, y);
      ASSERT_TRUE(sheet.has_value()) << code.toStdString() << " " << y;
      const double equity = scoring::Item(sheet, 15) + scoring::Item(sheet, 16) + scoring::Item(sheet, 17);
      // Every year shows except the working year while its 财务标志 is not "1".
      const bool shown = y != board.workingYear || submitted;
      // The last shown year must be the end year the score is computed from.
      if (shown) lastShown = y;
      // Row i is company Ui and year y sits in column y + 2; equity is items 15 to 17 (capital,
      // retained, profit), e.g. 50 + 11 + 3 shows "64".
      EXPECT_EQ(board.grid.text(i, y + 2), shown ? common::FormatNumber(equity) : QString())
          << code.toStdString() << " " << y << " working year " << board.workingYear;
    }
    EXPECT_EQ(scoring::ScoreInputsOfRow(board, i).endYear, lastShown);
    // The total is the score rounded by the "#" pattern.
    EXPECT_EQ(board.grid.text(i, board.totalColumn()), common::FormatPattern(board.scores[i - 1].total, "#"));
  }

  // The analyses of the last played year from the same statements.
  const int y = scenario::kYears;
  const auto five = scoring::FiveForceTable(ctx, y);
  for (int i = 1; i <= kCompanies; ++i) {
    const QString code = QStringLiteral("U%1").arg(i);
    const auto income = scoring::ExactlyOneStatementRow(d, "T利润表", code, y);
    ASSERT_TRUE(income.has_value());
    const double sales = scoring::Item(income, 2);
    // A positive sales figure keeps the margin and cost share below from dividing by zero.
    ASSERT_GT(sales, 0) << code.toStdString();
    // Row 1, column i + 2 is Ui's gross margin: sales 50 and cost 20 give (50 − 20) / 50 =
    // "60.0%".
    EXPECT_EQ(five.text(1, i + 2), common::FormatPattern((sales - scoring::Item(income, 3)) / sales, "0.0%"));
    EXPECT_DOUBLE_EQ(scoring::CostShares(d, code, y)[0], scoring::Item(income, 3) / sales);
    const auto dupont = scoring::DuPontFigures(d, code, y);
    const auto sheet = scoring::ExactlyOneStatementRow(d, "T资产负债表", code, y);
    double current = 0;
    // Current assets are balance items 2 to 6.
    for (int p = 2; p <= 6; ++p) current += scoring::Item(sheet, p);
    EXPECT_EQ(dupont["L销售收入3"], common::FormatNumber(sales));
    EXPECT_EQ(dupont["L流动资产"], common::FormatNumber(current));
  }
  // The shares of all markets add up to the whole year.
  const auto share = scoring::MarketShare(ctx, y, "全部");
  double sum = 0;
  for (double v : share.values.value(0)) sum += v;
  EXPECT_NEAR(sum, 1.0, 1e-9);
  EXPECT_EQ(scoring::AdvertisingReturn(ctx, y).columnLabels.size(), kCompanies);

  // The windows open on the played game without a message.
  ctx.CurrentYear = QString::number(y + 1);
  scoring::Form4 window(ctx, coach.rules);
  // The window must build the same grid as LoadResultsBoard.
  EXPECT_EQ(window.board().grid, board.grid);
  scoring::analyze1 chooser(ctx);
  int opened = 0;
  // Counting instead of showing keeps the modal dialogs from blocking the test.
  chooser.openModal = [&](QDialog*) { ++opened; };
  for (int k = 0; k < scoring::AnalysisKinds().size(); ++k) {
    chooser.Combo1->setCurrentIndex(k);
    chooser.Combo1_Click();
    chooser.Command8_Click();
  }
  // Each of the six kinds opens exactly one window.
  EXPECT_EQ(opened, 6);
  EXPECT_TRUE(coach.messages.texts().isEmpty()) << coach.messages.texts().join('\n').toStdString();
}

}  // namespace
