// A class of six companies plays two years from a reset through the real windows of both programs
// in one process: the logins, the advertising, the meeting, an auction round, the year's dialogs,
// the statements (one wrong figure penalised, one forced), the instructor's countdown, monitor and
// year advance, the results board at the end; the books of every company agree after every step.
// The windows are grabbed at the key moments as class-*.png.
#include <gtest/gtest.h>

#include "common/Numbers.h"
#include "tests/scenarios/ClassWindows.h"
#include "tests/support/GameDb.h"

namespace {

using classwindows::Submission;

class ClassThroughWindows : public testsupport::BackendTest {};

TEST_P(ClassThroughWindows, SixTeamsPlayTwoYearsFromAReset) {
  constexpr int kCompanies = 6;
  try {
    classwindows::ClassWindows game(this->game(), kCompanies);
    game.ResetWithShippedOrders();
    game.LogInInstructor();
    game.LogInTeams();
    // Every login claimed its company and wrote its operation record.
    EXPECT_EQ(db().scalar("select count(*) from 公司信息 where 公司 like 'U%' and coalesce(状态, '') <> ''"), "6");
    EXPECT_EQ(db().scalar("select count(*) from 记录操作 where 当前窗体 = '登录'"), "6");

    for (int y = 1; y <= 2; ++y) {
      SCOPED_TRACE(y);
      const QString year = QString::number(y);
      game.AdvertiseAndMeet(y);
      if (y == 2) {
        // An auction round: the better bid wins the order.
        const QString won = game.AuctionRound(y, "U1", "U4");
        EXPECT_EQ(db().scalar("select 选择公司 from 市场订单 where 订单号 = ?", {won}), "U1");
      }
      game.LeaveAdvertising(y);
      EXPECT_GT(common::LeadingNumber(db().scalar(
                    "select count(*) from 市场订单 where 年度 = ? and coalesce(选择公司, '') <> ''", {year})),
                0);
      game.PlayToStatements(y);
      const QString penaltiesBefore = db().scalar("select count(*) from 记录罚分 where 公司 = 'U3'");
      game.SubmitStatements({{"U3", Submission::WrongThenCorrected}, {"U5", Submission::Forced}});
      // The wrong figure cost U3 one penalty; the forced statements cost U5 the fee, no penalty.
      EXPECT_EQ(common::LeadingNumber(db().scalar("select count(*) from 记录罚分 where 公司 = 'U3'")),
                common::LeadingNumber(penaltiesBefore) + 1);
      EXPECT_EQ(db().scalar("select count(*) from 记录罚分 where 公司 = 'U5'"), "0");
      EXPECT_EQ(db().scalar(
                    "select count(*) from 记录费用 where 公司 = 'U5' and 年度 = ? and 支出项目 = '强行平账收费'", {y}),
                "1");
      EXPECT_EQ(db().scalar("select count(*) from 公司业务标志信息 where 财务标志 = '1'"), "6");
      game.EndYear(y);
    }
    game.Results();
    // Delivered orders in both years.
    for (const char* year : {"1", "2"})
      EXPECT_GT(common::LeadingNumber(db().scalar(
                    "select count(*) from 市场订单 where 年度 = ? and coalesce(开始时间, '') <> ''", {year})),
                0)
          << year;
    EXPECT_EQ(game.BookProblems("at the end"), QStringList());
    // What each company's dialogs booked: its developments and the records of its windows.
    const auto counted = [&](const QString& sql, const QString& company) {
      QStringList lines;
      for (const common::TextRow& row : db().query(sql, {company})) lines << row.join('=');
      lines.sort();
      return lines;
    };
    for (int n = 1; n <= kCompanies; ++n) {
      const QString company = QStringLiteral("U%1").arg(n);
      SCOPED_TRACE(company.toStdString());
      EXPECT_EQ(counted("select 项目名称, count(*) from 项目开发 where 公司 = ? group by 项目名称", company),
                (QStringList{"ISO9000=2", "P2=4", "区域=1"}));
      EXPECT_EQ(counted("select 当前窗体, count(*) from 记录操作 where 公司 = ? and 当前窗体 in "
                        "('新广告投入', '长期贷款', '短期贷款', '报表登记') group by 当前窗体",
                        company),
                (QStringList{"报表登记=2", "新广告投入=2", "短期贷款=2", "长期贷款=2"}));
    }
  } catch (const scenario::ScenarioFailure& failure) {
    FAIL() << failure.what();
  }
}

MERIDEX_ON_BACKENDS(ClassThroughWindows);

}  // namespace
