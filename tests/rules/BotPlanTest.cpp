#include <gtest/gtest.h>

#include "rules/RuleBook.h"
#include "tests/support/GameDb.h"

using namespace rules;
using testsupport::BackendTest;

namespace {

class BotPlanTest : public BackendTest {
 protected:
  void addPlanRow(int id, const char* company, const char* year, const char* step, const char* content) {
    db().insertRow(QStringLiteral("人机规则"),
                   {id, QString::fromUtf8(company), QString::fromUtf8(year), QString::fromUtf8(step),
                    QString::fromUtf8(content), QStringLiteral("0")});
  }
};
MERIDEX_ON_BACKENDS(BotPlanTest);

TEST_P(BotPlanTest, PlanIsHeldByCompanyYearAndStep) {
  addPlanRow(1, "U1", "1", "广告业务", "本地P1投1");
  addPlanRow(2, "U12", "2", "订货会", "选单");
  addPlanRow(3, "U1", "1", "广告业务", "本地P1投2");  // a later row replaces the earlier one
  addPlanRow(4, "U2", "7", "长期贷款", "借20");       // beyond the game's years: left out
  addPlanRow(5, "U2", "3", "开会", "x");              // no step of that name: left out
  addPlanRow(6, "U13", "1", "财务报表", "x");         // beyond the company count: left out
  addPlanRow(7, "S1", "1", "财务报表", "x");          // no company number: left out
  addPlanRow(8, "U3", "6", "产品研发4X", "");
  RuleBook book;
  LoadBotPlan(db(), book, 12, 6);
  人机规则& plan = book.BotPlan;
  EXPECT_EQ(plan.广告业务(1, 1), "本地P1投2");
  EXPECT_EQ(plan.订货会(12, 2), "选单");
  EXPECT_EQ(plan.订货会(12.5, 2), "选单");  // 12.5 rounds to the even 12
  EXPECT_EQ(plan.长期贷款(2, 7), "");
  EXPECT_EQ(plan.长期贷款(2, 6), "");
  EXPECT_EQ(plan.产品研发4X(3, 6), "");
  EXPECT_EQ(plan.财务报表(13, 1), "");
  EXPECT_EQ(plan.计划(QStringLiteral("开会"), 2, 3), "");
  EXPECT_EQ(人机规则::StepNames().size(), 34);

  // Pending until marked executed; company, year and step go in as text.
  EXPECT_TRUE(plan.查询执行标志(db(), QStringLiteral("U12"), QStringLiteral("2"), QStringLiteral("订货会")));
  EXPECT_FALSE(plan.查询执行标志(db(), QStringLiteral("U12"), QStringLiteral("3"), QStringLiteral("订货会")));
  plan.更新执行标志(db(), QStringLiteral("U12"), QStringLiteral("2"), QStringLiteral("订货会"));
  EXPECT_FALSE(plan.查询执行标志(db(), QStringLiteral("U12"), QStringLiteral("2"), QStringLiteral("订货会")));
  EXPECT_TRUE(plan.查询执行标志(db(), QStringLiteral("U1"), QStringLiteral("1"), QStringLiteral("广告业务")));

  // A second load forgets the first plan.
  db().execute(QStringLiteral("delete from 人机规则"));
  LoadBotPlan(db(), book, 12, 6);
  EXPECT_EQ(plan.广告业务(1, 1), "");
}

TEST_P(BotPlanTest, FlagsFollowTheRowsInCompanyOrder) {
  RuleBook book;
  人机规则& plan = book.BotPlan;
  EXPECT_EQ(plan.标志(1), "");
  LoadBotPlan(db(), book, 3, 6);
  for (int i : {2, 1, 3})  // written out of order: read in 序号 order
    db().insertRow(QStringLiteral("人机标志"),
                   {i, QStringLiteral("U%1").arg(i), QString::fromLatin1(i == 2 ? "1" : "0")});
  plan.初始化标志(db());
  EXPECT_EQ(plan.标志(1), "0");
  EXPECT_EQ(plan.标志(2), "1");
  EXPECT_EQ(plan.标志(3), "0");
  EXPECT_EQ(plan.标志(4), "");

  plan.人机标志保存(db(), QStringLiteral("U3"), QStringLiteral("1"));
  plan.人机标志保存(db(), QStringLiteral("U2"), QStringLiteral("x"));
  plan.初始化标志(db());
  EXPECT_EQ(plan.标志(2), "0");  // anything but "1" reads as "0"
  EXPECT_EQ(plan.标志(3), "1");
  plan.标志(3, QStringLiteral("0"));
  EXPECT_EQ(plan.标志(3), "0");
}

}  // namespace
