// The market intelligence: the fee at each loading (even into negative cash), the company and year
// lists, the collections and their refusals, and a view of another company that leaves the own
// company's context, heartbeat and automatic advertising alone; a PNG of the window.
#include <QComboBox>
#include <QDir>
#include <QLabel>

#include "team/shell/OfficeTimer.h"
#include "team/shell/ui/Form14.h"
#include "tests/support/RecordingDesk.h"
#include "tests/team/TeamFixture.h"

namespace {

// A desk whose modal windows let the office's timer run, as a nested event loop does, and that
// notes the view context each window was opened with.
class TickingDesk : public testsupport::RecordingDesk {
 public:
  TickingDesk(common::ProgramContext& ctx, team::OfficeTimer& timer) : ctx_(ctx), timer_(timer) {}
  bool open(const QString& form, const QString& argument, QWidget* parent) override {
    views << ctx_.ViewCompany + "/" + ctx_.ViewTime + "/" + ctx_.ViewStep;
    for (int i = 0; i < 3; ++i) timer_.tick(now += 1000);
    return RecordingDesk::open(form, argument, parent);
  }
  QStringList views;
  int64_t now = 0;

 private:
  common::ProgramContext& ctx_;
  team::OfficeTimer& timer_;
};

class Intelligence : public teamtest::TeamTest {
 protected:
  void SetUp() override {
    TeamTest::SetUp();
    if (IsSkipped()) return;
    AddCompany("U3", 30);
    db().execute("update 公司信息 set 当前时间 = '5', 当前业务 = '短期贷款1X' where 公司 = 'U3'");
    ctx.BoardMode = "Kx";
  }
  void SetFee(int fee) {
    db().execute("update 规则库_重要参数 set 情报中心收费 = ?", {fee});
    rules.KeyParameters.规则初始化(db());
  }
  std::unique_ptr<team::Form14> Open(common::Desk& d) {
    auto window = std::make_unique<team::Form14>(ctx, rules, d);
    window->Form_Load();
    return window;
  }
  // Chooses entries as a user does: each choice runs the window's click handler.
  void Choose(team::Form14& w, const QString& company, const QString& item) {
    w.Combo1->setCurrentText(company);
    w.Combo1_Click();
    w.Combo2->setCurrentText(item);
    w.Combo1_Click();
  }
  int Rows(const QString& sql) { return db().scalar(sql).toInt(); }

  testsupport::RecordingDesk desk;
};

TEST_P(Intelligence, TheFeeIsBookedOncePerOpeningWhateverTheCash) {
  SetFee(2);
  auto window = Open(desk);
  EXPECT_EQ(window->Label6->text(), "2/M次");
  QStringList companies;
  for (int i = 0; i < window->Combo1->count(); ++i) companies << window->Combo1->itemText(i);
  EXPECT_EQ(companies, (QStringList{"U2", "U3", "U4", "U5", "U6"}));
  EXPECT_EQ(window->Combo1->currentText(), "");
  EXPECT_EQ(Cash(), "48");
  EXPECT_EQ(db().query("select 费用类型, 费用数量, 支出项目 from 记录费用 where 公司 = 'U1'"),
            (common::TextRows{{"其他费用", "2", "情报中心收费"}}));
  EXPECT_EQ(db().query("select 业务类型, 数量, 收付类型, 摘要, TB, TC, TF from 日志 where 公司 = 'U1'"),
            (common::TextRows{{"支付管理费及其他", "2", "付", "情报中心收费", "C", "2", "广告业务"}}));

  // Two collections in the same opening cost nothing more; each is recorded.
  Choose(*window, "U3", "当前报表");
  window->Command1_Click();
  Choose(*window, "U2", "当前手工账");
  window->Command1_Click();
  EXPECT_EQ(desk.opened, (QStringList{"ReportAuto:U3", "ViewAccounts:1"}));
  EXPECT_EQ(Cash(), "48");
  EXPECT_EQ(db().query("select 当前窗体, 数量, 摘要 from 记录操作 where 公司 = 'U1' order by 序号"),
            (common::TextRows{{"间谍", "0", "间谍： （　公司选择 U3，　项目选择 当前报表，　收集年度 　）"},
                              {"间谍", "0", "间谍： （　公司选择 U2，　项目选择 当前手工账，　收集年度 　）"}}));

  // Opening again charges again, even past the cash; collections are then refused but recorded.
  db().execute("update 记录现金 set 现金 = 1 where 公司 = 'U1'");
  desk.opened.clear();
  auto again = Open(desk);
  EXPECT_EQ(Cash(), "-1");
  EXPECT_EQ(Rows("select count(*) from 记录费用 where 公司 = 'U1'"), 2);
  Choose(*again, "U3", "基本盘面");
  again->Command1_Click();
  EXPECT_EQ(messages.last(), "现金不足！不能查看信息");
  EXPECT_TRUE(desk.opened.isEmpty());
  EXPECT_EQ(Rows("select count(*) from 记录操作 where 公司 = 'U1' and 当前窗体 = '间谍'"), 3);
}

TEST_P(Intelligence, WithoutAFeeNothingIsBookedAndNoCashIsNeeded) {
  SetFee(0);
  db().execute("update 记录现金 set 现金 = 0 where 公司 = 'U1'");
  auto window = Open(desk);
  EXPECT_EQ(window->Label6->text(), "免费");
  EXPECT_EQ(Rows("select count(*) from 记录费用"), 0);
  EXPECT_EQ(Rows("select count(*) from 日志"), 0);

  // Refusals of incomplete choices.
  window->Combo1_Click();
  EXPECT_EQ(messages.last(), "请先选择要查询公司的名称");
  window->Command1_Click();
  EXPECT_EQ(messages.last(), "请填写选择的公司、项目和年度");
  EXPECT_EQ(Rows("select count(*) from 记录操作"), 0);

  Choose(*window, "U3", "基本盘面");
  window->Command1_Click();
  EXPECT_EQ(desk.opened, QStringList{"godesk:U3"});
  // A board mode without a board window of its own opens nothing.
  ctx.BoardMode = "Yb";
  window->Command1_Click();
  EXPECT_EQ(desk.opened, QStringList{"godesk:U3"});
  EXPECT_EQ(ctx.CurrentCompany, "U1");
}

TEST_P(Intelligence, StoredStatementsOfAYearOpenAtItsFirstQuarter) {
  for (const char* year : {"2", "0", "1"})
    db().insertRow("T利润表", {"U3", year, "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  auto window = Open(desk);
  Choose(*window, "U3", "历史报表");
  EXPECT_TRUE(window->Combo3->isVisibleTo(window.get()));
  EXPECT_TRUE(window->Label3->isVisibleTo(window.get()));
  QStringList years;
  for (int i = 0; i < window->Combo3->count(); ++i) years << window->Combo3->itemText(i);
  EXPECT_EQ(years, (QStringList{"0", "1", "2"}));
  EXPECT_EQ(window->Combo3->currentText(), "0");
  window->show();
  window->Combo3->setCurrentText("2");
  const QString path = QDir(testsupport::ArtifactFolder()).filePath("Form14.png");
  EXPECT_TRUE(window->grab().save(path)) << path.toStdString();

  window->Command1_Click();
  EXPECT_EQ(desk.opened, QStringList{"ReportHistory:U3/2"});
  EXPECT_EQ(ctx.ViewCompany, "U3");
  EXPECT_EQ(ctx.ViewTime, "5");

  // Another company without stored statements: the list of U3's years does not stay behind.
  Choose(*window, "U2", "历史报表");
  EXPECT_FALSE(window->Combo3->isVisibleTo(window.get()));
  EXPECT_EQ(window->Combo3->count(), 0);
  window->Command1_Click();
  EXPECT_EQ(messages.last(), "该公司还没有可以提交可查询的报表");
  EXPECT_EQ(desk.opened, QStringList{"ReportHistory:U3/2"});
}

// U1 looks at U3 while its office timer runs inside the views: the stamp and the empty advertising
// are U1's, U3 is never touched, and U1's own context never changes.
TEST_P(Intelligence, AViewOfAnotherCompanyLeavesTheOwnCompanyActing) {
  db().execute("update 规则库_重要参数 set 扣分模式 = '自动'");
  ctx.PenaltyMode = "自动";
  db().execute("update 系统参数 set 业务停止点 = '广告业务'");
  db().insertRow("扣分执行时间", {"自动提交广告", "2026-12-13 0:00:02", "0"});
  team::OfficeTimer timer(engine, "U1");
  TickingDesk ticking(ctx, timer);
  timer.tick(0);
  db().execute("update 扣分执行时间 set 开始时间 = '2026-12-13 0:00:00'");  // runs out while U3 is shown
  db().execute("update 公司信息 set 状态 = '' where 公司 = 'U1'");

  auto window = Open(ticking);
  for (const char* item : {"当前报表", "基本盘面", "当前手工账"}) {
    Choose(*window, "U3", item);
    window->Command1_Click();
  }
  EXPECT_EQ(ticking.opened, (QStringList{"ReportAuto:U3", "godesk:U3", "ViewAccounts:1"}));
  EXPECT_EQ(ticking.views, QStringList(3, "U3/5/短期贷款1X"));
  EXPECT_EQ(ctx.CurrentCompany, "U1");
  EXPECT_EQ(ctx.CurrentTime, "1");
  EXPECT_EQ(ctx.CurrentStep, "广告业务");
  EXPECT_NE(Field("状态", "U1"), "");
  EXPECT_EQ(Field("状态", "U3"), "");
  EXPECT_EQ(db().scalar("select 广告标志 from 公司业务标志信息 where 公司名称 = 'U1'"), "1");
  EXPECT_EQ(db().scalar("select 广告标志 from 公司业务标志信息 where 公司名称 = 'U3'"), "0");
  EXPECT_EQ(Rows("select count(*) from 日志 where 公司 = 'U3'"), 0);
}

MERIDEX_ON_BACKENDS(Intelligence);

}  // namespace
