// The statement entry after a year played through the real operations: a team that types the
// automatic figures into ReportInsert submits them without a penalty; a team with one figure wrong
// is refused and penalised.
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <memory>
#include <vector>

#include "common/Numbers.h"
#include "scenario/ScenarioPlayer.h"
#include "statements/AutoStatements.h"
#include "team/seat/StatementSubmission.h"
#include "team/seat/ui/ReportInsert.h"
#include "tests/support/GameDb.h"

namespace {

using scenario::CompanyPlayer;

class StatementEntryScenarioTest : public testsupport::BackendTest {};
MERIDEX_ON_BACKENDS(StatementEntryScenarioTest);

// Thrown to stop the play once every company stands at 财务报表, before any has acted there.
struct AtStatements {};

// The players type the automatic figures of their company into the cells they fill.
void TypeAutomatic(scenario::TeamSeat& seat, team::ReportInsert& w) {
  const statements::AutoStatements a = statements::ComputeAutoStatements(seat.ctx, seat.rules, seat.ctx.CurrentCompany,
                                                                         seat.ctx.CurrentTime, seat.ctx.CurrentStep);
  for (int r = 1; r <= 9; ++r) w.Grid1->setTextMatrix(r, 1, a.expense.text(r, 1));
  for (int r : {1, 2, 6, 8, 9, 11}) w.Grid2->setTextMatrix(r, 2, a.income.text(r, 2));
  for (int r : {2, 3, 4, 5, 6, 9, 10, 11}) w.Grid3->setTextMatrix(r, 2, a.balance.text(r, 2));
  for (int r : {2, 3, 4, 6, 9}) w.Grid3->setTextMatrix(r, 5, a.balance.text(r, 5));
}

TEST_P(StatementEntryScenarioTest, TheYearsAutomaticFiguresPassAndOneWrongFigureIsPenalised) {
  constexpr int kCompanies = 6;
  scenario::CoachSeat coach(game().connect());
  std::vector<std::unique_ptr<scenario::TeamSeat>> seats;
  std::vector<std::unique_ptr<CompanyPlayer>> players;
  QVector<scenario::TeamSeat*> seatList;
  QVector<CompanyPlayer*> playerList;
  try {
    scenario::ResetClass(coach, kCompanies);
    for (int n = 1; n <= kCompanies; ++n) {
      const QString company = QStringLiteral("U%1").arg(n);
      seats.push_back(
          std::make_unique<scenario::TeamSeat>(game().connect(), company, game().tempPath("backup-" + company)));
      players.push_back(std::make_unique<CompanyPlayer>(*seats.back()));
      seatList << seats.back().get();
      playerList << players.back().get();
    }
    scenario::PlayInRounds(coach, seatList, playerList, 1, [&](CompanyPlayer&, const QString&, double) {
      if (std::all_of(players.begin(), players.end(), [](const auto& p) { return p->step() == "财务报表"; }))
        throw AtStatements{};
    });
    FAIL() << "the year ended without a stop at 财务报表";
  } catch (const AtStatements&) {
  } catch (const scenario::ScenarioFailure& f) {
    FAIL() << f.text.toStdString();
  }
  ASSERT_EQ(seats[0]->ctx.CurrentTime, "4");

  // U1 types the figures as the system computes them and submits.
  {
    scenario::TeamSeat& u1 = *seats[0];
    team::ReportInsert w(u1.ctx, u1.rules);
    w.show();
    TypeAutomatic(u1, w);
    u1.messages.clear();
    w.Command2_Click();
    EXPECT_EQ(u1.messages.texts(), QStringList{team::kSubmissionDone});
    EXPECT_EQ(w.Label9->text(), "0");
  }
  // U2 types one figure wrong: 销售收入 runs down the income statement into the equity.
  {
    scenario::TeamSeat& u2 = *seats[1];
    team::ReportInsert w(u2.ctx, u2.rules);
    w.show();
    TypeAutomatic(u2, w);
    ASSERT_NE(common::LeadingNumber(w.Grid2->TextMatrix(1, 2)), 0);  // the year brought sales
    w.Grid2->setTextMatrix(1, 2, common::FormatNumber(common::LeadingNumber(w.Grid2->TextMatrix(1, 2)) + 10));
    u2.messages.clear();
    w.Command2_Click();
    EXPECT_EQ(u2.messages.texts(), QStringList{team::kSubmissionWrong});
    EXPECT_EQ(QStringList({w.Label6->text(), w.Label7->text(), w.Label8->text(), w.Label9->text()}),
              QStringList({"0", "6", "3", "9"}));
    EXPECT_TRUE(w.isVisible());
  }
  const QString points = common::FormatNumber(seats[1]->rules.ScoreRules.T23报表错误扣分.number());
  EXPECT_NE(points, "0");
  EXPECT_EQ(db().query("select 公司, 年度, 超时项目, 分数, count from 记录罚分"),
            (common::TextRows{{"U2", "1", "报表错误", points, "1"}}));
  EXPECT_EQ(db().query("select 公司名称, 财务标志 from 公司业务标志信息 where 财务标志 = '1'"),
            (common::TextRows{{"U1", "1"}}));
}

}  // namespace
