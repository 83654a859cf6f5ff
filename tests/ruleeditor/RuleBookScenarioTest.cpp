// A rule book changed in the rule editor before the class starts (another long-loan rate, another
// price of the manual line) is the one a whole game plays by, and every company's books agree
// after every step.
#include <gtest/gtest.h>

#include <QHash>
#include <memory>
#include <ostream>
#include <vector>

#include "common/Numbers.h"
#include "ruleeditor/RulesetSave.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/support/GameDb.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using scenario::CompanyPlayer;

class RuleBookScenarioTest : public testsupport::BackendTest {};
MERIDEX_ON_BACKENDS(RuleBookScenarioTest);

TEST_P(RuleBookScenarioTest, AChangedRuleBookPlaysByItsRulesAndTheBooksBalance) {
  constexpr int kCompanies = 6;
  try {
    scenario::CoachSeat coach(game().connect());
    ruleeditor::RulesetForms forms = ruleeditor::LoadRulesetForms(coach.ctx.db());
    forms.finance.loans[0].rate = QStringLiteral("15");  // 长期贷款
    ASSERT_TRUE(ruleeditor::SaveRuleGroup(coach.ctx, coach.rules, ruleeditor::kFinanceOption, forms).saved);
    forms.lines.rows[0].price = QStringLiteral("6");  // 手工: one build period
    ASSERT_TRUE(ruleeditor::SaveRuleGroup(coach.ctx, coach.rules, ruleeditor::kLineOption, forms).saved);
    EXPECT_EQ(db().scalar("select 财务支出 from 生产线规则 where 前接 = '910' and 后继 = '118'"), "6");
    scenario::ResetClass(coach, kCompanies);

    std::vector<std::unique_ptr<scenario::TeamSeat>> seats;
    std::vector<std::unique_ptr<CompanyPlayer>> players;
    QVector<scenario::TeamSeat*> seatList;
    QVector<CompanyPlayer*> playerList;
    QHash<QString, double> openingCash;
    for (int n = 1; n <= kCompanies; ++n) {
      const QString company = QStringLiteral("U%1").arg(n);
      seats.push_back(std::make_unique<scenario::TeamSeat>(game().connect(), company,
                                                           game().tempPath(QStringLiteral("backup-") + company)));
      players.push_back(std::make_unique<CompanyPlayer>(*seats.back()));
      seatList << seats.back().get();
      playerList << players.back().get();
      openingCash[company] = scenario::Cash(db(), company);
    }
    EXPECT_EQ(seats.front()->rules.FinanceRules.T61长贷息率.number(), 15);

    scenario::PlayInRounds(coach, seatList, playerList, scenario::kYears,
                           [&](CompanyPlayer& player, const QString& step, double) {
                             scenario::RequireBooksAgree(coach, player.company(), step, openingCash[player.company()]);
                           });
    // Every long-loan interest was charged at the new rate: 15 % of 20 (the standard 10 % gives 2).
    EXPECT_EQ(db().query("select distinct 数量 from 贷款融资 where 贷款类型 = '长期贷款'"), (common::TextRows{{"20"}}));
    EXPECT_EQ(db().query("select distinct 费用数量 from 记录费用 where 费用类型 = '长贷利息'"),
              (common::TextRows{{"3"}}));
    EXPECT_GE(db().scalar("select count(*) from 记录费用 where 费用类型 = '长贷利息'").toInt(), kCompanies);
    for (auto& player : players) EXPECT_EQ(player->time(), 4 * scenario::kYears + 1);
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.text.toStdString();
  }
}

}  // namespace
