// The step walk of one company: the chain with its quarter counter, the waits and questions of the
// instructor's stop point, the players and the statements, the exit checks with their messages,
// and one step change as one transaction.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <vector>

#include "common/Numbers.h"
#include "engine/Position.h"
#include "engine/Settlements.h"
#include "engine/Snapshots.h"
#include "engine/StepChecks.h"
#include "engine/StepWalk.h"
#include "statements/AutoStatements.h"
#include "tests/engine/StepTestSupport.h"
#include "tests/support/LockWaits.h"

namespace {

using steptest::StepTest;

class StepWalkTest : public StepTest {
 protected:
  // Places the context's company at a step and counter, in the database and in the context.
  void PlaceAt(const QString& step, int time) {
    db().execute(QStringLiteral("update 公司信息 set 当前业务 = ?, 当前时间 = ? where 公司 = ?"),
                 {step, QString::number(time), ctx.CurrentCompany});
    UseCompany(ctx.CurrentCompany, QString::number(time), step);
  }
  void SetCash(double cash) {
    db().execute(QStringLiteral("update 记录现金 set 现金 = ? where 公司 = ?"), {cash, ctx.CurrentCompany});
  }
  double CashNow() { return common::LeadingNumber(Cash(ctx.CurrentCompany)); }
  int LogRows(const QString& type) {
    return Count(QStringLiteral("select count(*) from 日志 where 公司 = ? and 业务类型 = ?"),
                 {ctx.CurrentCompany, type});
  }
  int StepRecords() {
    return Count(QStringLiteral("select count(*) from 记录操作 where 公司 = ? and 当前窗体 = '推进业务'"),
                 {ctx.CurrentCompany});
  }
  int SnapshotFiles() {
    return QDir(engine::SnapshotFolder(ctx)).entryList({ctx.CurrentCompany + QStringLiteral("_*")}, QDir::Files).size();
  }
  // Asserts that the company stands at this step and counter, in the database and the context.
  void ExpectAt(const QString& step, int time) {
    EXPECT_EQ(CompanyField(QStringLiteral("当前业务"), ctx.CurrentCompany), step);
    EXPECT_EQ(CompanyField(QStringLiteral("当前时间"), ctx.CurrentCompany), QString::number(time));
    EXPECT_EQ(ctx.CurrentStep, step);
    EXPECT_EQ(ctx.CurrentTime, QString::number(time));
  }
};

// The whole first year from the standard opening position, with no business operation but the
// confirmation of the line updates at each 生产管理 step and the submitted statements.
TEST_P(StepWalkTest, FullYearOnOpeningPositionBooksEachSettlementOnce) {
  DressOpeningPosition(QStringLiteral("U1"));
  SetStopPoint(QStringLiteral("无"));
  db().insertRow(QStringLiteral("记录企业交易"), {QStringLiteral("原料"), QStringLiteral("R1"), QStringLiteral("U1"),
                                                  QStringLiteral("U2"), QString(), "1", "2", QString()});
  db().execute(QStringLiteral("update 公司业务标志信息 set 财务标志 = '1' where 公司名称 = 'U1'"));
  {
    const statements::AutoStatements opening = statements::ComputeAutoStatements(ctx, rules, "U1", "1", "广告业务");
    ASSERT_TRUE(opening.balances()) << "the opening position must balance";
  }

  const common::TextRows chain = db().query(QStringLiteral("select 序号, 业务名称, 后继 from 业务链 order by 序号"));
  ASSERT_EQ(chain.size(), 33);
  int time = 1;
  int questions = 0;
  for (const common::TextRow& link : chain) {
    const QString step = link[1];
    ASSERT_EQ(ctx.CurrentStep, step);
    if (step.startsWith(QStringLiteral("生产管理"))) engine::MarkLinesUpdated(engine);
    if (step == QStringLiteral("财务报表")) SubmitBalanceSheet(QStringLiteral("U1"), 1);
    messages.clear();
    ASSERT_TRUE(engine::AdvanceStep(engine)) << step.toStdString();
    questions += messages.shown.size();
    for (const auto& shown : messages.shown)
      EXPECT_EQ(shown.icon, platform::Icon::None)
          << "unexpected message at " << step.toStdString() << ": " << shown.text.toStdString();
    if (step == QStringLiteral("产品研发1X") || step == QStringLiteral("产品研发2X") ||
        step == QStringLiteral("产品研发3X") || step == QStringLiteral("财务报表"))
      ++time;
    ASSERT_EQ(ctx.CurrentStep, link[2]) << "leaving " << step.toStdString();
    EXPECT_EQ(ctx.CurrentTime, QString::number(time)) << "leaving " << step.toStdString();
    EXPECT_EQ(CompanyField(QStringLiteral("当前业务")), link[2]);
    EXPECT_EQ(CompanyField(QStringLiteral("当前时间")), QString::number(time));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 生产线记录 where 公司 = 'U1' and 标识 <> 'Y'")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select 生产完工情况 from 生产线完工情况 where 公司 = 'U1'")),
              QStringLiteral("未完"));
  }
  EXPECT_EQ(ctx.CurrentStep, QStringLiteral("广告业务"));
  EXPECT_EQ(ctx.CurrentTime, QStringLiteral("5"));

  // Six confirmations were asked: 广告业务, the four product-research steps and 市场开拓.
  EXPECT_EQ(questions, 6);
  // Each settlement once: tax 1, interest 2 + 2, two R1 arriving 2, rent of the small factory 3,
  // four management fees, the receivable of 15 in quarter 3, maintenance 4 lines × 1.
  EXPECT_EQ(LogRows(QStringLiteral("支付应付税")), 1);
  EXPECT_EQ(LogRows(QStringLiteral("支付长贷利息")), 2);
  EXPECT_EQ(LogRows(QStringLiteral("支付到期长贷")), 0);
  EXPECT_EQ(LogRows(QStringLiteral("购买原材料")), 1);
  EXPECT_EQ(LogRows(QStringLiteral("厂房租金")), 1);
  EXPECT_EQ(LogRows(QStringLiteral("支付管理费及其他")), 4);
  EXPECT_EQ(LogRows(QStringLiteral("应收账款收现")), 1);
  EXPECT_EQ(LogRows(QStringLiteral("支付维护费")), 1);
  EXPECT_EQ(LogRows(QStringLiteral("计提折旧")), 4);
  EXPECT_EQ(CashNow(), 20 - 1 - 4 - 2 - 3 - 1 - 1 + 15 - 1 - 1 - 4);
  EXPECT_EQ(db().scalar(QStringLiteral("select R1库存 from 记录原材料 where 公司 = 'U1'")), QStringLiteral("5"));
  // The first year's shift brought the long loans four quarters nearer.
  EXPECT_EQ(db().query(QStringLiteral("select 到期时间 from 贷款融资 where 公司 = 'U1' order by 序号")),
            (common::TextRows{{"13"}, {"17"}}));
  // Leaving 财务报表: the statements flag back to "0", the company's offers gone.
  EXPECT_EQ(db().scalar(QStringLiteral("select 财务标志 from 公司业务标志信息 where 公司名称 = 'U1'")),
            QStringLiteral("0"));
  EXPECT_EQ(Count(QStringLiteral("select count(*) from 记录企业交易 where 公司 = 'U1'")), 0);
  // One operation record and one snapshot per step.
  EXPECT_EQ(StepRecords(), 33);
  EXPECT_EQ(db().scalar(QStringLiteral("select 摘要 from 记录操作 where 当前窗体 = '推进业务' order by 序号 limit 1")),
            QStringLiteral("从 广告业务 到 长期贷款"));
  EXPECT_EQ(SnapshotFiles(), 33);
  EXPECT_TRUE(SnapshotExists(QStringLiteral("U1_第1年_第1季度_01广告业务.csv")));
  EXPECT_TRUE(SnapshotExists(QStringLiteral("U1_第1年_第4季度_30产品研发4X.csv")));
  EXPECT_TRUE(SnapshotExists(QStringLiteral("U1_第1年_第4季度_33财务报表.csv")));
}

TEST_P(StepWalkTest, QuestionsAndStopPointHoldTheCompany) {
  // The instructor's stop point at 广告业务: held, nothing asked.
  SetStopPoint(QStringLiteral("广告业务"));
  EXPECT_FALSE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("市场竞单过程尚未完毕，请等待。")});
  ExpectAt(QStringLiteral("广告业务"), 1);

  // Released: the players are asked; "No" keeps the company where it is and writes nothing.
  SetStopPoint(QStringLiteral("财务报表"));
  messages.clear();
  messages.answers = {false};
  EXPECT_FALSE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你确定已经完成了广告业务吗？")});
  EXPECT_EQ(messages.shown.front().icon, platform::Icon::None);
  ExpectAt(QStringLiteral("广告业务"), 1);
  EXPECT_EQ(StepRecords(), 0);
  EXPECT_EQ(SnapshotFiles(), 0);

  // A second request asks again; "Yes" moves.
  messages.clear();
  messages.answers = {true};
  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你确定已经完成了广告业务吗？")});
  ExpectAt(QStringLiteral("长期贷款"), 1);
  EXPECT_EQ(StepRecords(), 1);

  // Each product-research step and 市场开拓 ask their own question.
  const QList<QPair<QString, QString>> questions = {
      {QStringLiteral("产品研发1X"), QStringLiteral("你确定已经完成了第1季度的产品研发吗？")},
      {QStringLiteral("产品研发2X"), QStringLiteral("你确定已经完成了第2季度的产品研发吗？")},
      {QStringLiteral("产品研发3X"), QStringLiteral("你确定已经完成了第3季度的产品研发吗？")},
      {QStringLiteral("产品研发4X"), QStringLiteral("你确定已经完成了第4季度的产品研发吗？")},
      {QStringLiteral("市场开拓"), QStringLiteral("你确定已经完成了市场开拓吗？")}};
  for (const auto& [step, question] : questions) {
    PlaceAt(step, 4);
    messages.clear();
    messages.answers = {false};
    EXPECT_FALSE(engine::AdvanceStep(engine));
    EXPECT_EQ(messages.texts(), QStringList{question});
    ExpectAt(step, 4);
  }

  // 财务报表: the missing report is refused first, even while the stop point is elsewhere.
  PlaceAt(QStringLiteral("财务报表"), 4);
  SetStopPoint(QStringLiteral("广告业务"));
  messages.clear();
  EXPECT_FALSE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("贵公司还没有提交财务报告，不能进入下一年度业务")});
  ExpectAt(QStringLiteral("财务报表"), 4);
  // Submitted but held at the year's end.
  SubmitBalanceSheet(QStringLiteral("U1"), 1);
  SetStopPoint(QStringLiteral("财务报表"));
  messages.clear();
  EXPECT_FALSE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("业务进行到年度终结位置，请等待服务器指令。")});
  ExpectAt(QStringLiteral("财务报表"), 4);
  EXPECT_EQ(StepRecords(), 1);
}

// What another program changes while the player answers a question decides the change, read under
// its lock after the answer: the cash, the instructor's stop point (the company stays, told why),
// the company's position (nothing is booked; the program now holds where the company stands).
TEST_P(StepWalkTest, WhatChangesWhileAQuestionIsOpenDecidesTheChange) {
  struct Case {
    const char* name;
    QString step;
    int time;
    QString write;  // another program's, on U1, while the question is open
    bool walked;
    QString said;  // after the question
    QString stepAfter;
    int timeAfter;
  };
  const std::vector<Case> cases = {
      {"cash taken below zero", "市场开拓", 4, "update 记录现金 set 现金 = -1 where 公司 = 'U1'", true,
       engine::kCashNegative, "市场开拓", 4},
      {"stop point set to the order meeting", "广告业务", 1, "update 系统参数 set 业务停止点 = '广告业务'", false,
       "市场竞单过程尚未完毕，请等待。", "广告业务", 1},
      {"position moved back", "市场开拓", 4,
       "update 公司信息 set 当前业务 = '广告业务', 当前时间 = '1' where 公司 = 'U1'", true, "", "广告业务", 1},
      {"position moved on", "产品研发1X", 1,
       "update 公司信息 set 当前业务 = '短期贷款2X', 当前时间 = '2' where 公司 = 'U1'", true, "", "短期贷款2X", 2},
      {"same step, counter changed", "产品研发1X", 1, "update 公司信息 set 当前时间 = '5' where 公司 = 'U1'", true, "",
       "产品研发1X", 5},
  };
  const QMap<QString, QString> questions = {
      {QStringLiteral("广告业务"), QStringLiteral("你确定已经完成了广告业务吗？")},
      {QStringLiteral("产品研发1X"), QStringLiteral("你确定已经完成了第1季度的产品研发吗？")},
      {QStringLiteral("市场开拓"), QStringLiteral("你确定已经完成了市场开拓吗？")}};
  const auto other = game().connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStopPoint(QStringLiteral("无"));
    PlaceAt(c.step, c.time);
    SetCash(50);
    const int logRows = Count(QStringLiteral("select count(*) from 日志"));
    messages.clear();
    messages.whileAsked = [&] { other->execute(c.write); };
    messages.answers = {true};
    EXPECT_EQ(engine::AdvanceStep(engine), c.walked);
    QStringList said{questions[c.step]};
    if (!c.said.isEmpty()) said << c.said;
    EXPECT_EQ(messages.texts(), said);
    ExpectAt(c.stepAfter, c.timeAfter);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 日志")), logRows);
    EXPECT_EQ(StepRecords(), 0);
    EXPECT_EQ(SnapshotFiles(), 0);
  }
  messages.whileAsked = nullptr;

  // Nothing changed meanwhile: the answer moves the company.
  SetStopPoint(QStringLiteral("无"));
  PlaceAt(QStringLiteral("市场开拓"), 4);
  messages.clear();
  messages.answers = {true};
  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你确定已经完成了市场开拓吗？")});
  ExpectAt(QStringLiteral("相关认证"), 4);
  EXPECT_EQ(StepRecords(), 1);
}

// A program that shows its company at another position than the one it stands at (another program
// moved it, or a step change's outcome was lost with the server) moves nothing on the players'
// request: it holds where the company stands, for its window to show, and asks nothing. The next
// request walks from there.
TEST_P(StepWalkTest, ARequestFromAPositionNotShownOnlyShowsWhereTheCompanyStands) {
  SetStopPoint(QStringLiteral("无"));
  for (const QString& shown : {QStringLiteral("订单交货4X"), QStringLiteral("产品研发4X")}) {
    SCOPED_TRACE(shown.toStdString());
    PlaceAt(QStringLiteral("市场开拓"), 4);
    ctx.CurrentStep = shown;  // what the program last showed
    messages.clear();
    EXPECT_TRUE(engine::AdvanceStep(engine));
    EXPECT_EQ(messages.texts(), QStringList());
    ExpectAt(QStringLiteral("市场开拓"), 4);
    EXPECT_EQ(StepRecords(), 0);
    EXPECT_EQ(SnapshotFiles(), 0);
  }
  messages.answers = {true};
  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你确定已经完成了市场开拓吗？")});
  ExpectAt(QStringLiteral("相关认证"), 4);
  EXPECT_EQ(StepRecords(), 1);
}

TEST_P(StepWalkTest, YearEndMovesIntoTheNextYearAndFourthResearchKeepsTheQuarter) {
  SetStopPoint(QStringLiteral("无"));
  SubmitBalanceSheet(QStringLiteral("U1"), 2);
  PlaceAt(QStringLiteral("财务报表"), 8);
  EXPECT_TRUE(engine::AdvanceStep(engine));
  ExpectAt(QStringLiteral("广告业务"), 9);

  PlaceAt(QStringLiteral("产品研发4X"), 8);
  EXPECT_TRUE(engine::AdvanceStep(engine));
  ExpectAt(QStringLiteral("市场开拓"), 8);
  EXPECT_EQ(LogRows(QStringLiteral("支付管理费及其他")), 1);
  EXPECT_EQ(engine::LoadStepInfo(engine), QStringLiteral("销售"));
}

// The cash check of the step being left: an amount equal to the cash passes, one unit more refuses
// with the step's message and leaves everything as it was.
TEST_P(StepWalkTest, CashChecksRefuseAboveTheCashWithTheStepsMessage) {
  SetStopPoint(QStringLiteral("无"));
  struct Case {
    QString step;
    int time;
    double needed;
    QString message;
    std::function<void(const QString&)> dress;
  };
  const QString advance = engine::kCashShortToAdvance;
  messages.answers.clear();
  const std::vector<Case> cases = {
      // A short loan of 20 due now at 5 % ("四舍五入"): 21.
      {"长期贷款", 5, 21, advance,
       [&](const QString& u) {
         db().insertRow("贷款融资", {"短期贷款", "20", 5, u, "1", "1", "0"});
       }},
      // A high-interest loan of 10 due next quarter at 20 %, plus the management fee of 1: 13.
      {"产品研发1X", 1, 13, advance,
       [&](const QString& u) {
         db().insertRow("贷款融资", {"高利贷", "10", 2, u, "0", "1", "0"});
       }},
      {"产品研发4X", 4, 1, advance, [](const QString&) {}},
      // Three R1 and two R4 arriving now: 5 units.
      {"短期贷款2X", 2, 5, advance,
       [&](const QString& u) {
         db().insertRow("原材料业务", {u, "R1", "3", "1", 2, "0", "现金"});
         db().insertRow("原材料业务", {u, "R4", "2", "0", 2, "0", "现金"});
       }},
      // Last year's tax 2 and interest 10 % of 30 on one long loan due now: 2 + 3 + 30.
      {"广告业务", 9, 35, advance,
       [&](const QString& u) {
         db().insertRow("T利润表", {u, "2", "", "", "", "", "", "", "", "", "", "", "2", ""});
         db().insertRow("贷款融资", {"长期贷款", "30", 9, u, "0", "1", "0"});
       }},
      // Two long loans, one repaid last year: only the other's interest, 10 % of 30, counts.
      {"广告业务", 9, 3, advance,
       [&](const QString& u) {
         db().insertRow("贷款融资", {"长期贷款", "50", 5, u, "0", "1", "1"});
         db().insertRow("贷款融资", {"长期贷款", "30", 17, u, "0", "1", "0"});
       }},
      // Two overdue orders of 3 and 3 at 25 % ("四舍五入"): the sum 6 gives 1.5, rounded once: 2.
      {"订单交货2X", 2, 2, advance,
       [&](const QString& u) {
         db().insertRow("市场订单", {"1L01", "P1", 1, 3, 3, "0", "1-2", "本地", "1", u, "", "", "", "", ""});
         db().insertRow("市场订单", {"1L02", "P1", 1, 3, 3, "0", "2", "本地", "1", u, "", "", "", "", ""});
         db().insertRow("市场订单", {"1L03", "P1", 1, 9, 9, "0", "3", "本地", "1", u, "", "", "", "", ""});
       }},
      // A rented small factory: rent 3.
      {"出售厂房1X", 1, 3, advance,
       [&](const QString& u) {
         db().insertRow("记录厂房", {u, 1, "小厂房", "在用", "租用"});
       }},
      // Two manual lines: maintenance 2.
      {"相关认证", 4, 2, engine::kCashShortForMaintenance,
       [&](const QString& u) {
         db().insertRow("生产线记录", {u, 1, "111", "3", "Y", -1, "1"});
         db().insertRow("生产线记录", {u, 2, "112", "3", "Y", -1, "1"});
       }},
  };
  int number = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step.toStdString());
    // Each case on a company of its own.
    const QString company = QStringLiteral("U%1").arg(++number);
    AddCompany(company, 0);
    UseCompany(company, QStringLiteral("1"), QStringLiteral("广告业务"));
    c.dress(company);
    PlaceAt(c.step, c.time);

    SetCash(c.needed - 1);
    const int logRows = Count(QStringLiteral("select count(*) from 日志"));
    messages.clear();
    EXPECT_TRUE(engine::AdvanceStep(engine));
    EXPECT_EQ(messages.last(), c.message);
    EXPECT_EQ(messages.shown.back().icon, platform::Icon::Information);
    ExpectAt(c.step, c.time);
    EXPECT_EQ(CashNow(), c.needed - 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from 日志")), logRows);
    EXPECT_EQ(StepRecords(), 0);
    EXPECT_EQ(SnapshotFiles(), 0);

    SetCash(c.needed);
    messages.clear();
    EXPECT_TRUE(engine::AdvanceStep(engine));
    for (const auto& shown : messages.shown)  // at most the step's question
      EXPECT_EQ(shown.icon, platform::Icon::None) << shown.text.toStdString();
    EXPECT_EQ(CompanyField(QStringLiteral("当前业务"), company),
              db().scalar(QStringLiteral("select 后继 from 业务链 where 业务名称 = ?"), {c.step}));
    EXPECT_EQ(StepRecords(), 1);
    EXPECT_EQ(SnapshotFiles(), 1);
  }
}

TEST_P(StepWalkTest, OtherRefusalsKeepTheCompany) {
  SetStopPoint(QStringLiteral("无"));
  // Negative cash blocks every step; cash 0 passes a step without dues.
  PlaceAt(QStringLiteral("原料订单1X"), 1);
  SetCash(-0.5);
  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.last(), engine::kCashNegative);
  ExpectAt(QStringLiteral("原料订单1X"), 1);
  SetCash(0);
  EXPECT_TRUE(engine::AdvanceStep(engine));
  ExpectAt(QStringLiteral("购买厂房1X"), 1);

  // 生产管理 waits for the line updates.
  PlaceAt(QStringLiteral("生产管理2X"), 2);
  messages.clear();
  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.texts(), QStringList{engine::kLinesNotUpdated});
  ExpectAt(QStringLiteral("生产管理2X"), 2);
  engine::MarkLinesUpdated(engine);
  EXPECT_TRUE(engine::AdvanceStep(engine));
  ExpectAt(QStringLiteral("订单交货2X"), 2);

  // 财务报表 refuses a negative closing equity (the statements' calculator).
  SubmitBalanceSheet(QStringLiteral("U1"), 1);
  PlaceAt(QStringLiteral("财务报表"), 4);
  db().insertRow(QStringLiteral("记录费用"), {"U1", 1, "4", "管理费用", 200, "管理费用", 4, "产品研发4X"});
  messages.clear();
  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.texts(), QStringList{engine::kEquityShort});
  ExpectAt(QStringLiteral("财务报表"), 4);
  EXPECT_EQ(StepRecords(), 2);

  // A step the chain does not know has no successor: refused rather than leaving the company nowhere.
  PlaceAt(QStringLiteral("旧业务"), 4);
  messages.clear();
  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_TRUE(messages.last().startsWith(QStringLiteral("业务链中没有业务“旧业务”的后继")))
      << messages.last().toStdString();
  ExpectAt(QStringLiteral("旧业务"), 4);
}

TEST_P(StepWalkTest, FactorySaleCheckRefreshesTheRentsEvenWhenItRefuses) {
  SetStopPoint(QStringLiteral("无"));
  db().insertRow(QStringLiteral("记录厂房"), {"U1", 1, "大厂房", "在用", "租用"});
  PlaceAt(QStringLiteral("出售厂房3X"), 3);
  SetCash(4);
  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.last(), engine::kCashShortToAdvance);
  EXPECT_EQ(db().query(QStringLiteral("select 厂房, 租金 from 记录租金 where 公司 = 'U1'")),
            (common::TextRows{{"1大厂房", "5"}}));
  ExpectAt(QStringLiteral("出售厂房3X"), 3);
}

// Another program books the company's cash while the step change waits for it: the change
// decides on the cash as that booking left it (leaving 出售厂房 pays the rent of 3), never on the
// cash it found before it held its lock.
TEST_P(StepWalkTest, CashBookedWhileTheChangeWaitsDecidesIt) {
  SetStopPoint(QStringLiteral("无"));
  db().insertRow(QStringLiteral("记录厂房"), {"U1", 1, "小厂房", "在用", "租用"});
  struct Case {
    double cash, booked;
    bool moves;
    double cashAfter;
  };
  for (const Case& c : {Case{3, -2, false, 1}, Case{1, 2, true, 0}}) {
    SCOPED_TRACE(c.booked);
    PlaceAt(QStringLiteral("出售厂房3X"), 3);
    SetCash(c.cash);
    messages.clear();
    testsupport::HeldTransaction booking(game(), [&](common::ProgramContext& other) {
      other.db().execute(QStringLiteral("update 记录现金 set 现金 = 现金 + ? where 公司 = 'U1'"), {c.booked});
    });
    booking.waitForWork();
    EXPECT_TRUE(engine::AdvanceStep(engine));
    EXPECT_EQ(booking.release(), "");
    EXPECT_EQ(CashNow(), c.cashAfter);
    if (c.moves) {
      EXPECT_EQ(messages.texts(), QStringList());
      ExpectAt(QStringLiteral("产品研发3X"), 3);
    } else {
      EXPECT_EQ(messages.texts(), QStringList{engine::kCashShortToAdvance});
      ExpectAt(QStringLiteral("出售厂房3X"), 3);
    }
  }
}

// One company's step change held open holds up no other company's: on a server a class's step
// changes go side by side, each under its company's lock. The embedded game has one writer at a
// time: there the other change waits and follows the held one.
TEST_P(StepWalkTest, AnotherCompanysStepChangeFinishesWhileOneIsHeldOpen) {
  SetStopPoint(QStringLiteral("无"));
  AddCompany(QStringLiteral("U2"), 50);
  for (const QString& code : {QStringLiteral("U1"), QStringLiteral("U2")})
    db().execute(QStringLiteral("update 公司信息 set 当前业务 = '原料订单1X', 当前时间 = '1' where 公司 = ?"), {code});
  UseCompany(QStringLiteral("U1"), QStringLiteral("1"), QStringLiteral("原料订单1X"));
  std::string held = "not run";
  testsupport::HeldTransaction otherChange(
      game(),
      [&](common::ProgramContext& other) {
        platform::ScriptedMessages said;
        testsupport::ActAsTeam(other, rules, QStringLiteral("U2"));
        other.messages = &said;
        other.CurrentStep = QStringLiteral("原料订单1X");
        other.BackupFolder = ctx.BackupFolder;
        engine::Engine e{other, rules};
        engine::RunStepEngine(e, other.CurrentStep);
        held = said.texts().join(QLatin1Char('|')).toStdString();
      },
      QStringLiteral("U2"));
  otherChange.waitForWork();
  ASSERT_EQ(held, "");
  EXPECT_TRUE(engine::AdvanceStep(engine));
  ExpectAt(QStringLiteral("购买厂房1X"), 1);
  // Whether U2's change had committed when U1's was done.
  const QString queued =
      db().backend() == common::Backend::Sqlite ? QStringLiteral("购买厂房1X") : QStringLiteral("原料订单1X");
  EXPECT_EQ(CompanyField(QStringLiteral("当前业务"), QStringLiteral("U2")), queued);
  EXPECT_EQ(otherChange.release(), "");
  EXPECT_EQ(CompanyField(QStringLiteral("当前业务"), QStringLiteral("U2")), QStringLiteral("购买厂房1X"));
}

// A failure after the settlements were booked (here the operation record's balance question) undoes
// the whole step change, the in-memory counter included; the retry books the dues once.
TEST_P(StepWalkTest, FailurePartWayLeavesTheCompanyWhereItWas) {
  SetStopPoint(QStringLiteral("无"));
  db().insertRow(QStringLiteral("贷款融资"), {"短期贷款", "20", 2, "U1", "0", "1", "0"});
  PlaceAt(QStringLiteral("产品研发1X"), 1);
  SetCash(30);
  ctx.AutoStatementTotals = [](common::ProgramContext&) -> common::ClosingTotals {
    throw common::DbError(QStringLiteral("计算失败"));
  };
  const QStringList before = steptest::DumpTable(db(), QStringLiteral("贷款融资"), QStringLiteral("U1"));
  const int logRows = Count(QStringLiteral("select count(*) from 日志"));
  const int expenseRows = Count(QStringLiteral("select count(*) from 记录费用"));

  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_EQ(messages.last(), QStringLiteral("计算失败"));
  ExpectAt(QStringLiteral("产品研发1X"), 1);
  EXPECT_EQ(CashNow(), 30);
  EXPECT_EQ(steptest::DumpTable(db(), QStringLiteral("贷款融资"), QStringLiteral("U1")), before);
  EXPECT_EQ(Count(QStringLiteral("select count(*) from 日志")), logRows);
  EXPECT_EQ(Count(QStringLiteral("select count(*) from 记录费用")), expenseRows);
  EXPECT_EQ(StepRecords(), 0);

  statements::InstallAutoStatementCalculator(ctx, rules);
  EXPECT_TRUE(engine::AdvanceStep(engine));
  ExpectAt(QStringLiteral("短期贷款2X"), 2);
  // Management fee 1, short loan 20 with interest 1: once.
  EXPECT_EQ(CashNow(), 8);
  EXPECT_EQ(LogRows(QStringLiteral("短贷还本付息")), 1);
  EXPECT_EQ(LogRows(QStringLiteral("支付管理费及其他")), 1);
}

TEST_P(StepWalkTest, StepWhoseSnapshotCannotBeWrittenIsRefused) {
  SetStopPoint(QStringLiteral("无"));
  QFile blocker(game().tempPath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ctx.BackupFolder = blocker.fileName() + QStringLiteral("/");
  PlaceAt(QStringLiteral("产品研发1X"), 1);
  SetCash(10);
  EXPECT_TRUE(engine::AdvanceStep(engine));
  EXPECT_TRUE(messages.last().startsWith(engine::kSnapshotNotWritten)) << messages.last().toStdString();
  ExpectAt(QStringLiteral("产品研发1X"), 1);
  EXPECT_EQ(CashNow(), 10);
  EXPECT_EQ(StepRecords(), 0);
}

MERIDEX_ON_BACKENDS(StepWalkTest);

}  // namespace
