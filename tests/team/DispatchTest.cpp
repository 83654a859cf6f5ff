// The step dispatch: every step of the chain opens its dialog through its own department's area,
// and the task board the areas read.
#include "team/shell/OfficeState.h"
#include "team/shell/StepDispatch.h"
#include "tests/team/TeamFixture.h"

namespace {

using team::StepWindow;

class Dispatch : public teamtest::TeamTest {};

// Each of the 33 rows of 业务链 is checked three ways: the step's own dialog, the click on the step's
// own department area, and the click on the purchasing area.
TEST_P(Dispatch, EveryStepOfTheChainOpensItsDialogThroughItsDepartment) {
  // Keys are the first four characters of a step name, so the rows with a suffix such as "短期贷款3X"
  // or "生产管理2X" share one entry; the second string of a window is empty except for LoanShort and
  // Form5, which get "1".
  const QMap<QString, StepWindow> expected{
      {"广告业务", {"Form7", ""}},        {"长期贷款", {"LoanLong", ""}},
      {"短期贷款", {"LoanShort", "1"}},   {"原料订单", {"OrderYuancailiao", ""}},
      {"购买厂房", {"ShopBuy", ""}},      {"生产管理", {"Form5", "1"}},
      {"订单交货", {"OrderJiaoHuo", ""}}, {"出售厂房", {"ShopSell", ""}},
      {"产品研发", {"Kdevelope", ""}},    {"市场开拓", {"Kmarket", ""}},
      {"相关认证", {"Kiso", ""}},         {"财务报表", {"ReportInsert", ""}},
  };
  const common::TextRows chain = db().query("select 业务名称, 业务部门 from 业务链 order by 序号");
  // The count is asserted so that a table that lost rows cannot pass with fewer checks than the
  // chain has.
  ASSERT_EQ(chain.size(), 33);
  for (const common::TextRow& row : chain) {
    const QString& step = row[0];
    SCOPED_TRACE(step.toStdString());
    // ASSERT rather than EXPECT: an unknown base name would make expected[...] return an empty
    // StepWindow and hide the real mismatch.
    ASSERT_TRUE(expected.contains(step.left(4)));
    EXPECT_EQ(team::StepDialog(step), expected[step.left(4)]);
    // row[1] is the step's own department, so its click must open exactly the step's dialog and
    // say nothing.
    const team::AreaClick click = team::ClickDepartmentArea(row[1], step);
    EXPECT_EQ(click.window, expected[step.left(4)]);
    EXPECT_EQ(click.message, "");
    // The purchasing area opens only the raw material order.
    EXPECT_EQ(team::ClickDepartmentArea("采购", step).window.form.isEmpty(), step.left(4) != "原料订单");
  }
  // A name outside the map yields the empty StepWindow, not a default form.
  EXPECT_EQ(team::StepDialog("别的业务"), StepWindow{});
}

TEST(DispatchAreas, AnEmptyTaskBoardOpensNothing) {
  // Only the production area answers an empty board with a message; the other three areas return
  // neither a window nor a text.
  EXPECT_EQ(team::ClickDepartmentArea("生产", "").message, team::kNoTaskToDo);
  for (const char* area : {"财务", "采购", "销售"}) {
    const team::AreaClick click = team::ClickDepartmentArea(area, "");
    EXPECT_TRUE(click.window.form.isEmpty() && click.message.isEmpty()) << area;
  }
  // The production area also takes the sales steps; the sales area never takes 生产管理.
  EXPECT_EQ(team::ClickDepartmentArea("生产", "订单交货2X").window.form, "OrderJiaoHuo");
  EXPECT_EQ(team::ClickDepartmentArea("销售", "生产管理2X").window.form, "");
}

// Each case gives the current step and time; the list's first entry is the step's base name
// without its suffix, and an unknown step gives an empty list, where value(0) returns an empty
// string instead of failing.
TEST_P(Dispatch, TheTaskBoardListsTheStepsLeftInTheQuarter) {
  const struct {
    const char* step;
    const char* time;
    int count;
    const char* first;
  } cases[] = {{"广告业务", "1", 9, "广告业务"},
               {"短期贷款3X", "7", 7, "短期贷款"},
               {"短期贷款4X", "4", 10, "短期贷款"},
               {"财务报表", "4", 1, "财务报表"},
               {"没有的业务", "1", 0, ""}};
  for (const auto& c : cases) {
    const QStringList tasks = team::QuarterTasks(db(), c.step, c.time);
    EXPECT_EQ(tasks.size(), c.count) << c.step;
    EXPECT_EQ(tasks.value(0), QString::fromUtf8(c.first)) << c.step;
  }
  EXPECT_EQ(team::QuarterTasks(db(), "广告业务", "1").mid(0, 3), (QStringList{"广告业务", "长期贷款", "短期贷款"}));
  // U1 at time "6" reads as year 2, quarter 2, and the step 生产管理2X puts the office in the 生产
  // department with 生产管理 first on its board.
  UseCompany("U1", "6", "生产管理2X");
  const team::OfficeView view = team::ReadOffice(ctx);
  EXPECT_EQ(view.title, "U1公司");
  EXPECT_EQ(view.cashText, "现金:50W");
  EXPECT_EQ(view.department, "生产");
  EXPECT_EQ(view.quarter, 2);
  EXPECT_EQ(view.year, 2);
  EXPECT_EQ(view.tasks.first(), "生产管理");
}

// The TEST_P cases above run only through this instantiation.
MERIDEX_ON_BACKENDS(Dispatch);

}  // namespace

// The interactive board: any area opens the step's dialog; the Zv board at 广告业务 opens the order
// selection once the advertising is in, except from area 6.
TEST(DispatchBoard, AreasOpenTheStepsDialogAndTheZvBoardTheSelectionAfterTheAds) {
  // On the godeskZv board, 广告业务 opens Netorder once the ads are in, from any area except 6; before
  // the ads, and on the plain godesk board, it opens Form7.
  const struct {
    const char* step;
    const char* board;
    int area;
    bool adDone;
    StepWindow expected;
  } cases[] = {
      {"生产管理2X", "godesk", 3, false, {"Form5", "1"}},
      {"生产管理2X", "godeskXq", 0, false, {"Form5", "1"}},
      {"广告业务", "godesk", 2, true, {"Form7", ""}},
      {"广告业务", "godeskZv", 2, false, {"Form7", ""}},
      {"广告业务", "godeskZv", 2, true, {"Netorder", ""}},
      {"广告业务", "godeskZv", 0, true, {"Netorder", ""}},
      {"广告业务", "godeskZv", 6, true, {"Form7", ""}},
      {"订单交货1X", "godeskZv", 4, true, {"OrderJiaoHuo", ""}},
      {"别的业务", "godeskZv", 1, true, {}},
  };
  // The trace names step, board and area, since the table alone does not say which row failed.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " " + c.board + " " + std::to_string(c.area));
    EXPECT_EQ(team::BoardClickDialog(QString::fromUtf8(c.step), QString::fromUtf8(c.board), c.area, c.adDone),
              c.expected);
  }
}
