// The initialisation window offscreen: its pages, the venue lists and the rule-level description,
// the feature switches, the icons that open the set-up and order windows, and the reset button.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "instructor/init/FeatureSwitches.h"
#include "instructor/init/ui/sysini0_Main.h"
#include "platform/ui/Grid.h"
#include "tests/instructor/InstructorFixture.h"
#include "tests/support/RecordingDesk.h"

using namespace instructor;
using common::TextRows;

namespace {

// The venue values are written before the window is built so its combos read 8, 5, 创业 and 规则2;
// showModal records object names instead of running dialogs.
class InitWindowTest : public testsupport::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    if (IsSkipped()) return;
    db().execute(QStringLiteral(
        "update 规则库_重要参数 set 企业数量 = '8', 经营年度 = '5', 教学模式 = '创业', 教学规则 = '规则2'"));
    window = std::make_unique<sysini0_主界面>(ctx, book, desk);
    window->showModal = [this](QDialog* w) { opened << w->objectName(); };
  }
  // The window goes first, while the context and database it was built on still exist.
  void TearDown() override {
    window.reset();
    InstructorTest::TearDown();
  }
  // Row 0 is the heading row, so the list starts with the column title.
  QStringList column(int col) {
    QStringList texts;
    for (int r = 0; r < window->Grid4->Rows(); ++r) texts << window->Grid4->TextMatrix(r, col);
    return texts;
  }
  QString switchValue(const char* column) {
    return value(QStringLiteral("select %1 from 规则库_功能可视化").arg(QString::fromUtf8(column)));
  }
  void doubleClickRow(int row) {
    window->Grid4->setCurrentCell(row, 1);
    window->Grid4_DblClick();
  }

  // opened refers into desk.opened, so windows opened through the desk and through showModal land
  // in one ordered list.
  testsupport::RecordingDesk desk;    // the windows of other folders
  QStringList& opened = desk.opened;  // and the set-up windows, in one list
  std::unique_ptr<sysini0_主界面> window;
};
MERIDEX_ON_BACKENDS(InitWindowTest);

TEST_P(InitWindowTest, OpensOnTheVenueWithTheStoredValues) {
  EXPECT_EQ(window->windowTitle(), "系统初始化");
  EXPECT_EQ((QStringList{window->Combo1->currentText(), window->Combo2->currentText(), window->Combo3->currentText(),
                         window->Combo4->currentText()}),
            (QStringList{"8", "5", "创业", "规则2"}));
  EXPECT_EQ(window->Combo1->count(), 19);
  // Only the first page picture is visible at start; after clicking through the pages only the
  // fourth one is.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(!window->Picture1[i]->isHidden(), i == 0);
  // The label shows the description with carriage returns removed.
  EXPECT_EQ(window->lblMem->text(), sysini0_主界面::RuleLevelDescription("规则2").remove('\r'));
  EXPECT_EQ(window->CurrentFeatureArea, kGuideArea);
  EXPECT_EQ(column(0), (QStringList{"名称", "可视盘面", "自动报表", "流程仿真", "市场间谍", "动态推盘", "信息化仿真",
                                    "即时权益"}));
  // An empty cell is a switch that is off; ★ marks one that is on.
  EXPECT_EQ(column(1), (QStringList{"可用", "★", "★", "★", "★", "★", "", "★"}));

  // Choosing another rule level only describes it.
  window->Combo4->setCurrentText("规则3");
  // The stored rule level is still 规则2, so the combo change touched only the label.
  EXPECT_TRUE(window->lblMem->text().contains("生产线种类：手工线、全自动线"));
  EXPECT_EQ(value("select 教学规则 from 规则库_重要参数"), "规则2");

  // Pictures of the four pages.
  for (int page = 0; page < 4; ++page) {
    window->Image1_Click(page);
    // Page 2 is grabbed with option 1 chosen.
    if (page == 2) window->S选项_Click(1);
    EXPECT_TRUE(window->grab().save(
        QDir(testsupport::ArtifactFolder()).filePath(QStringLiteral("sysini0_主界面-page%1.png").arg(page))));
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(!window->Picture1[i]->isHidden(), i == 3);
}

TEST_P(InitWindowTest, RuleLevelDescriptionLines) {
  EXPECT_EQ(
      sysini0_主界面::RuleLevelDescription("规则1"),
      "\r\n　企业背景\r\n\r\n　市场环境：供过于求\r\n　材料种类：R1、R2、R3、R4\r\n　产品种类：P1、P2、P3、P4\r\n\r\n"
      "　生产线种类：手工线、半自动线、全自动线、柔性线\r\n　厂房种类：大厂房、小厂房 (购/租厂房上限4个)\r\n"
      "　市场种类：本地、区域、国内、亚洲、国际\r\n");
}

TEST_P(InitWindowTest, FeatureSwitchesToggleByColumnName) {
  // The row is labelled 流程仿真 but the switch is stored in column 手工账; each double click flips it
  // between 1 and 0 and the cell between ★ and empty.
  doubleClickRow(3);  // 流程仿真 is the column 手工账
  EXPECT_EQ(switchValue("手工账"), "0");
  EXPECT_EQ(window->Grid4->TextMatrix(3, 1), "");
  doubleClickRow(3);
  EXPECT_EQ(switchValue("手工账"), "1");
  EXPECT_EQ(window->Grid4->TextMatrix(3, 1), "★");

  window->S选项_Click(1);
  // Option 1 lists 17 rows; columns named 备用 are not shown as switches.
  EXPECT_EQ(window->Grid4->Rows(), 17);
  EXPECT_EQ(window->Grid4->TextMatrix(16, 0), "高利贷款");
  EXPECT_FALSE(column(0).contains("备用"));
  window->S选项_Click(5);
  // The chosen option is marked red and bold, and the previously chosen one loses its bold.
  EXPECT_EQ(window->CurrentFeatureArea, kStatementArea);
  EXPECT_EQ(column(0), (QStringList{"名称", "强行提交"}));
  EXPECT_EQ(column(1), (QStringList{"可用", ""}));
  EXPECT_EQ(window->S选项[5]->styleSheet(), "color: red;");
  EXPECT_TRUE(window->S选项[5]->font().bold());
  EXPECT_FALSE(window->S选项[1]->font().bold());
  doubleClickRow(1);
  EXPECT_EQ(switchValue("强行提交"), "1");
  EXPECT_EQ(window->Grid4->TextMatrix(1, 1), "★");
  window->Grid4->setCurrentCell(0, 1);  // the heading row never becomes a switch
  window->Grid4_DblClick();
  EXPECT_EQ(switchValue("强行提交"), "1");

  // A tab of the order page opens its window and leaves the switches as they were.
  window->S选项_Click(3);
  // Options 3 and 2 only open their windows: the area, grid and highlight of option 5 stay.
  EXPECT_EQ(opened, QStringList{"OrderControl"});
  EXPECT_EQ(window->CurrentFeatureArea, kStatementArea);
  EXPECT_EQ(window->Grid4->Rows(), 2);
  EXPECT_EQ(window->S选项[3]->styleSheet(), "color: red;");
  window->S选项_Click(2);
  EXPECT_EQ(opened, (QStringList{"OrderControl", "OrderMake"}));
  // The reset leaves the switches as they are.
  messages.answers = {true, false};
  window->Command1_Click();
  EXPECT_EQ(switchValue("强行提交"), "1");
}

TEST_P(InitWindowTest, SetupIconsOpenTheirWindows) {
  // Six icon clicks open five windows, so one of the indices opens none.
  for (int i = 0; i <= 5; ++i) window->Image2_Click(i);
  EXPECT_EQ(opened, (QStringList{"Ruleset:2", "sysini4_营销", "sysini1_财务", "sysini3_物流", "sysini2_生产A"}));
}

TEST_P(InitWindowTest, ConfirmRunsTheResetWithTheVenueLists) {
  window->Combo1->setCurrentText("9");
  window->Combo2->setCurrentText("2");
  window->Combo3->setCurrentText("教学");
  window->Combo4->setCurrentText("规则3");
  messages.answers = {true, false};
  window->Command1_Click();
  // The import question names the chosen company count, 9.
  EXPECT_EQ(messages.texts(), (QStringList{kResetQuestion, "导入9组市场预测及订单吗？", kResetDone}));
  EXPECT_EQ(rows("select 企业数量, 经营年度, 教学模式, 教学规则 from 规则库_重要参数"),
            (TextRows{{"9", "2", "教学", "规则3"}}));
  // The reset creates one cash row per company.
  EXPECT_EQ(count("记录现金"), 9);
  EXPECT_TRUE(window->Command1->isEnabled());

  // A database failure is shown, and the button comes back.
  db().execute("drop table 人机标志");
  messages.clear();
  messages.answers = {true};
  window->Command1_Click();
  ASSERT_EQ(messages.shown.size(), 2);
  EXPECT_EQ(messages.shown[1].icon, platform::Icon::Critical);
  EXPECT_TRUE(window->Command1->isEnabled());
  EXPECT_EQ(count("记录现金"), 9);
}

}  // namespace
