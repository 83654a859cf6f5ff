// The company view chooser: what each item opens, with which argument, and that no view changes
// the program's own company, time or step.
#include <QComboBox>
#include <QLabel>

#include "tests/support/RecordingDesk.h"
#include "tests/views/ViewsFixture.h"
#include "views/ViewChooser.h"
#include "views/ViewTarget.h"
#include "views/ui/companyinfor.h"

using namespace views;

namespace {

// ChooseView maps an item, a company, a year and a mode to the form it opens, its argument, or a
// message. Nothing opens when the item or the company is empty, or when the mode has no board.
TEST(ViewChooser, WhatShowOpens) {
  const struct {
    const char *item, *company, *year, *mode;
    ViewOpening expected;
  } cases[] = {
      {"组织结构", "U2", "", "Kx", {"Regcompany", "U2", ""}},
      {"基本盘面", "U2", "", "Kx", {"godesk", "U2", ""}},
      {"基本盘面", "U2", "", "Xq", {"godeskXq", "U2", ""}},
      {"基本盘面", "U2", "", "Zv", {"godeskZv", "U2", ""}},
      {"基本盘面", "U2", "", "Yb", {}},  // no board for this mode, and no word of it
      {"当前报表", "U4", "", "Kx", {"ReportAuto", "U4", ""}},
      {"历史报表", "U1", "3", "Kx", {"ReportHistory", "U1/3", ""}},
      {"历史报表", "U1", "0", "Kx", {"ReportHistory", "U1/0", ""}},
      {"历史报表", "U1", "", "Kx", {"", "", "该公司还没有可以提交可查询的报表"}},
      {"各公司财务报表", "针对所有公司", "", "Kx", {"ViewReportAll", "", ""}},
      {"所有年度财务报表", "针对所有公司", "", "Kx", {"ViewReportAllYear", "", ""}},
      {"年度订单总量", "针对所有公司", "", "Kx", {"ViewOrder", "", ""}},
      {"公司权益及密码", "针对所有公司", "", "Kx", {"Form19", "", ""}},
      {"手工账仿真", "U6", "", "Kx", {"ViewAccounts", "U6", ""}},
      {"操作日志", "U6", "", "Kx", {"ViewLog", "U6", ""}},
      {"操作日志", "", "", "Kx", {}},
      {"", "U1", "", "Kx", {}},
  };
  // All three fields are compared at once, so a wrong form, argument or message shows in a single
  // failure.
  for (const auto& c : cases) {
    const ViewOpening got = ChooseView(c.item, c.company, c.year, c.mode);
    EXPECT_EQ((QStringList{got.form, got.argument, got.message}),
              (QStringList{c.expected.form, c.expected.argument, c.expected.message}))
        << c.item << " " << c.mode;
  }
}

TEST(ViewTarget, ArgumentsAndTheFirstQuarterOfAYear) {
  EXPECT_EQ(ParseViewArgument("U12/3").company, "U12");
  EXPECT_EQ(ParseViewArgument("U12/3").year, 3);
  EXPECT_FALSE(ParseViewArgument("U3").year.has_value());
  // An empty text, a bare number, a path, a year that is not a number, and a name such as "S1" all
  // give an empty company.
  for (const char* notACompany : {"", "0", "1", "../U3", "U3/x", "S1"})
    EXPECT_EQ(ParseViewArgument(notACompany).company, "") << notACompany;
  // FirstQuarterOfYear(y) gives 4y - 3: year 3 gives 9, and year 0 gives -3.
  EXPECT_EQ(FirstQuarterOfYear(3), 9);
  EXPECT_EQ(FirstQuarterOfYear(0), -3);
}

class ChooserWindowTest : public viewstest::ViewsTest {};
MERIDEX_ON_BACKENDS(ChooserWindowTest);

TEST_P(ChooserWindowTest, YearListFollowsItemAndCompanyAndViewsLeaveTheContext) {
  // Only U1 has stored income statements, for years 0 and 1, so U1 can show history and U2 cannot.
  ctx.db().execute("delete from T利润表");
  for (int year : {1, 0}) store("T利润表", "U1", year, QStringList(12, "1"));
  ctx.CurrentCompany = "S1";
  ctx.CurrentTime = "5";
  ctx.CurrentStep = "广告业务";
  testsupport::RecordingDesk desk;
  companyinfor window(ctx, desk);
  window.show();
  // Ten items and none chosen; Command8 then opens nothing.
  EXPECT_EQ(window.Combo1->count(), 10);
  EXPECT_EQ(window.Combo1->currentIndex(), -1);
  window.Command8_Click();  // nothing chosen: nothing happens
  EXPECT_TRUE(desk.opened.isEmpty());

  const auto choose = [&](const QString& item) {
    window.Combo1->setCurrentText(item);
    window.Combo1_Click();
  };
  choose("历史报表");
  EXPECT_EQ(window.Combo2->count(), 6);
  EXPECT_EQ(window.Combo2->currentText(), "U1");
  EXPECT_TRUE(window.Combo3->isVisibleTo(&window));
  // The year list holds U1's two stored years, with 0 first.
  EXPECT_EQ(window.Combo3->itemText(0), "0");
  EXPECT_EQ(window.Combo3->count(), 2);
  EXPECT_EQ(window.S解释列表框内容->text(), "查看指定企业指定年度的财务报表情况，方便教师进行动态点评。");
  grab(window, "companyinfor");
  window.Command8_Click();
  // When U2 is chosen, the year list and its label are hidden, and Command8 gives the message
  // without opening anything.
  window.Combo2->setCurrentIndex(1);  // U2 has stored nothing
  window.Combo2_Click();
  EXPECT_FALSE(window.Combo3->isVisibleTo(&window));
  EXPECT_FALSE(window.Label5->isVisibleTo(&window));
  window.Command8_Click();
  EXPECT_EQ(messages.texts(), QStringList{"该公司还没有可以提交可查询的报表"});

  choose("基本盘面");
  EXPECT_FALSE(window.Combo3->isVisibleTo(&window));
  EXPECT_TRUE(window.Label3->isVisibleTo(&window));
  window.Command8_Click();
  choose("各公司财务报表");
  EXPECT_EQ(window.Combo2->count(), 1);
  EXPECT_EQ(window.Combo2->currentText(), "针对所有公司");
  EXPECT_EQ(window.S解释列表框内容->text(), "查看所有企业财务报");
  window.Command8_Click();
  choose("手工账仿真");
  window.Command8_Click();

  // The desk records each opening as form:argument, or the form alone for a view without an
  // argument. The program's own company, time and step keep the values set at the start.
  EXPECT_EQ(desk.opened, (QStringList{"ReportHistory:U1/0", "godesk:U1", "ViewReportAll", "ViewAccounts:U1"}));
  EXPECT_EQ(ctx.CurrentCompany, "S1");
  EXPECT_EQ(ctx.CurrentTime, "5");
  EXPECT_EQ(ctx.CurrentStep, "广告业务");
}

TEST_P(ChooserWindowTest, DeskArgumentsResolveToACompanyATimeAndTheExportOffer) {
  // U2 is at quarter 3 and U4 at quarter 6; these times are what a plain company argument resolves
  // to.
  for (const auto& [company, time] : {std::pair{"U2", "3"}, std::pair{"U4", "6"}})
    ctx.db().insertRow(
        "公司信息", {company, company, "", "50", time, "广告业务", "", "", "", "", "", "", "", "", "", "", "50", ""});
  const struct {
    bool team;
    const char *own, *viewCompany, *viewTime, *argument;
    ViewRequest expected;
  } cases[] = {
      {false, "", "", "", "U3/2", {"U3", "5", true}},   // the stored statements of a chosen year
      {false, "", "", "", "U1/0", {"U1", "-3", true}},  // the opening position
      {false, "", "", "", "U4", {"U4", "6", true}},     // the company's own quarter
      {true, "U2", "U2", "3", "0", {"U2", "3", true}},  // a team's own ledger
      {true, "U2", "", "", "U4", {"U4", "6", false}},   // another company's ledger: no export
      {true, "U2", "U4", "9", "", {"U4", "9", false}},  // the opener's view values
      {true, "U2", "", "", "", {"U2", "3", true}},      // nothing named: the team's own
      {false, "", "", "", "", {"", "", true}},          // nothing at all: nothing opens
  };
  for (const auto& c : cases) {
    ctx.CurrentCompany = c.own;
    ctx.ViewCompany = c.viewCompany;
    ctx.ViewTime = c.viewTime;
    const ViewRequest got = ResolveViewRequest(ctx, c.team, c.argument);
    EXPECT_EQ(got.company, c.expected.company) << c.argument;
    EXPECT_EQ(got.time, c.expected.time) << c.argument;
    EXPECT_EQ(got.offersExport, c.expected.offersExport) << c.argument;
    // Resolving a view does not change the program's own company.
    EXPECT_EQ(ctx.CurrentCompany, c.own);
  }
}

}  // namespace
