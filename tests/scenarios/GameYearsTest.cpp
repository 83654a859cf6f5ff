// Two game years of six companies in one process: the instructor's context resets the class and
// runs the orders and the stop point, six team contexts play every step through the real
// operations; after every step the company's books must agree with themselves, and at every year
// end with the figures worked out by hand beside the plan (scenario/ExpectedYearEnds.h).
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/Numbers.h"
#include "scenario/CompanyThreads.h"
#include "scenario/ExpectedYearEnds.h"
#include "scenario/ScenarioPlayer.h"
#include "tests/support/GameDb.h"

// Readable texts in test output.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using scenario::CompanyPlayer;

// The stored columns of the three statements, in the order of the expected figures.
const QStringList kExpenseColumns{"管理费",       "广告费",      "维修费",   "租金", "转产费",
                                  "市场准入开拓", "ISO资格认证", "产品研发", "其他", "合计"};
const QStringList kIncomeColumns{"销售收入",       "直接成本", "毛利",           "综合费用",
                                 "折旧前利润",     "折旧",     "支付利息前利润", "财务收入或支出",
                                 "其他收入或支出", "税前利润", "所得税",         "净利润"};
const QStringList kBalanceColumns{"现金",         "应收款",   "在制品",   "成品",     "原料",     "土地和建筑",
                                  "机器与设备",   "在建工程", "长期借款", "短期借款", "应付账款", "应交税金",
                                  "一年到期长债", "股东资本", "利润留存", "年度净利"};

QString YearKey(const QString& company, int year) { return company + QLatin1Char('/') + QString::number(year); }

class GameYearsTest : public testsupport::BackendTest {
 protected:
  int Count(const QString& sql, const QVariantList& params = {}) {
    return static_cast<int>(common::LeadingNumber(db().scalar(sql, params)));
  }

  // The company's stored statement of the year, column by column, against the hand-worked figures.
  template <size_t N>
  void ExpectStatement(const QString& table, const QStringList& columns, const QString& company, int year,
                       const std::array<int, N>& expected) {
    ASSERT_EQ(static_cast<size_t>(columns.size()), N);
    const common::TextRows rows = db().query(
        QStringLiteral("select %1 from %2 where 公司名称 = ? and 经营年度 = ?").arg(columns.join(", "), table),
        {company, QString::number(year)});
    ASSERT_EQ(rows.size(), 1) << table.toStdString();
    for (size_t k = 0; k < N; ++k)
      EXPECT_EQ(rows[0].value(static_cast<int>(k)).toStdString(), std::to_string(expected[k]))
          << table.toStdString() << "." << columns[static_cast<int>(k)].toStdString();
  }

  // A company as it leaves 财务报表: the statements it submitted, its cash and its equity as
  // 公司信息 holds it, against the figures worked out by hand beside the plan.
  void ExpectYearEnd(const scenario::ExpectedYearEnd& expected) {
    const QString company = QString::fromUtf8(expected.company);
    SCOPED_TRACE(std::string(expected.company) + " year " + std::to_string(expected.year));
    ExpectStatement(QStringLiteral("T综合费用明细表"), kExpenseColumns, company, expected.year, expected.expenses);
    ExpectStatement(QStringLiteral("T利润表"), kIncomeColumns, company, expected.year, expected.income);
    ExpectStatement(QStringLiteral("T资产负债表"), kBalanceColumns, company, expected.year, expected.balance);
    EXPECT_EQ(common::FormatNumber(scenario::Cash(db(), company)).toStdString(), std::to_string(expected.balance[0]))
        << "现金 (记录现金)";
    EXPECT_EQ(db().scalar(QStringLiteral("select 当前权益 from 公司信息 where 公司 = ?"), {company}).toStdString(),
              std::to_string(expected.equity))
        << "公司信息.当前权益";
  }

  // Six companies play two years from a reset, one after the other in this thread or (atOnce) each
  // in a thread of its own at the same time as the others.
  void PlayTwoYears(bool atOnce);
};

void GameYearsTest::PlayTwoYears(bool atOnce) {
  constexpr int kCompanies = 6;
  try {
    scenario::CoachSeat coach(game().connect());
    scenario::ResetClass(coach, kCompanies);

    std::unique_ptr<scenario::CompanyThreads> threads;
    if (atOnce) threads = std::make_unique<scenario::CompanyThreads>(kCompanies);
    scenario::TeamClass teams = scenario::SeatTeams(
        kCompanies, [&] { return game().connect(); },
        [&](const QString& company) { return game().tempPath(QStringLiteral("backup-") + company); }, threads.get());
    QHash<QString, double> openingCash;
    for (CompanyPlayer* player : teams.playerList) {
      const QString& company = player->company();
      openingCash[company] = scenario::Cash(db(), company);
      // The opening position of the reset agrees with itself before anything is played.
      EXPECT_EQ(scenario::CheckBooks(coach.ctx, coach.rules, company, openingCash[company]), QStringList());
    }
    ASSERT_EQ(openingCash.value(QStringLiteral("U1")), 20);
    ASSERT_FALSE(HasFailure());

    // After every step of every company: its books; at each year end also the figures worked out by hand.
    QSet<QString> yearEndsSeen;
    const int steps = scenario::PlayInRounds(
        coach, teams.seatList, teams.playerList, scenario::kYears,
        [&](CompanyPlayer& player, const QString& step, double) {
          scenario::RequireBooksAgree(coach, player.company(), step, openingCash[player.company()]);
          if (step != QStringLiteral("财务报表")) return;
          const int year = player.year() - 1;
          yearEndsSeen << YearKey(player.company(), year);
          for (const scenario::ExpectedYearEnd& expected : scenario::kExpectedYearEnds)
            if (player.company() == QString::fromUtf8(expected.company) && year == expected.year)
              ExpectYearEnd(expected);
        },
        threads.get());
    EXPECT_EQ(steps, 33 * scenario::kYears);

    // Where the two years leave the companies.
    for (CompanyPlayer* player : teams.playerList) {
      EXPECT_EQ(player->step(), QStringLiteral("广告业务"));
      EXPECT_EQ(player->time(), 4 * scenario::kYears + 1);
      EXPECT_GE(scenario::Cash(db(), player->company()), 0) << player->company().toStdString();
    }
    // Every step change's own balance question was answered "平".
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 记录操作 where 当前窗体 = '推进业务'")),
              kCompanies * 33 * scenario::kYears);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 记录操作 where 报表是否平 <> '平'")), 0);
    // Orders: one of each lot per company; U2 left its first order of year 1 undelivered and
    // paid the penalty of 25 % of 10, rounded half up, once.
    // In 本地 P1 of year 1 every company advertised 3 (two picks), so the order of submissions
    // ranks them: the selection's first round hands out the orders of 16, the second those of 10
    // (1L01..1L06). One after the other U1..U6 submit in turn; at once, in the order their
    // submissions arrive.
    const common::TextRows defaults = db().query(QStringLiteral("select 公司, 订单号, 罚款金额 from 违约情况"));
    const QString defaulted = defaults.value(0).value(1);
    if (atOnce)
      EXPECT_TRUE(QStringList({"1L01", "1L02", "1L03", "1L04", "1L05", "1L06"}).contains(defaulted))
          << defaulted.toStdString();
    EXPECT_EQ(defaults, (common::TextRows{{"U2", atOnce ? defaulted : QStringLiteral("1L02"), "3"}}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 市场订单 where 年度 = '1' and coalesce(开始时间, '') <> ''")),
              2 * kCompanies - 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 市场订单 where 年度 = '2' and coalesce(开始时间, '') <> ''")),
              3 * kCompanies);
    // Lines were built, sold and the high-interest loans repaid.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 日志 where 业务类型 = '生产线完工'")),
              kCompanies + kCompanies / 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 日志 where 业务类型 = '变卖生产线'")), 2);  // U3's sale
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 日志 where 业务类型 = '高利贷还本付息'")), kCompanies / 3);
    // Two years of statements submitted per company.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from T资产负债表 where 经营年度 in ('1', '2')")), 2 * kCompanies);
    // Every company reached every year end the figures were worked out for.
    for (const scenario::ExpectedYearEnd& expected : scenario::kExpectedYearEnds)
      EXPECT_TRUE(yearEndsSeen.contains(YearKey(QString::fromUtf8(expected.company), expected.year)))
          << expected.company << " year " << expected.year;
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.what();
  } catch (const common::DbError& error) {
    FAIL() << error.message().toStdString();
  }
}

TEST_P(GameYearsTest, SixCompaniesPlayTwoYearsAndTheirBooksAgreeAfterEveryStep) { PlayTwoYears(false); }

// As a class plays: every company's program acts at the same time as the others', in the meeting
// as at every step, and the books come out the same.
TEST_P(GameYearsTest, SixCompaniesPlayingAtOnceBookTheSame) { PlayTwoYears(true); }

// The checks see what they are there for: cash that left without its journal row, a journal row
// without its cash, an expense of a type the statements do not know.
TEST_P(GameYearsTest, TheChecksNoticeBooksThatDisagree) {
  scenario::CoachSeat coach(game().connect());
  ASSERT_NO_THROW(scenario::ResetClass(coach, 6));
  db().execute(QStringLiteral("update 记录现金 set 现金 = 现金 - 3 where 公司 = 'U1'"));
  db().insertRow(QStringLiteral("日志"), {"U2", "1", "1", "支付管理费及其他", 3, "", "付", "", "", "C", 3, "", "", ""});
  db().insertRow(QStringLiteral("记录费用"), {"U3", 1, "1", "杂费", 2, "", 1, "广告业务"});
  const auto check = [&](const char* company) {
    return scenario::CheckBooks(coach.ctx, coach.rules, QString::fromLatin1(company), 20);
  };
  EXPECT_EQ(check("U1"), (QStringList{"U1 at 广告业务 (time 1): balance sheet 资产合计 102 but 负债和权益合计 105",
                                      "U1 at 广告业务 (time 1): cash is 17, but the records give 20"}));
  EXPECT_EQ(check("U2"), QStringList{"U2 at 广告业务 (time 1): cash is 20, but the records give 17"});
  EXPECT_EQ(check("U3"), QStringList{"U3 at 广告业务 (time 1): expense rows of an unknown type 杂费"});
  EXPECT_EQ(check("U4"), QStringList());
}

MERIDEX_ON_BACKENDS(GameYearsTest);

}  // namespace
