#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "board/ui/ucProductionLine.h"
#include "team/dialogs/ui/Form5.h"
#include "team/dialogs/ui/Form8.h"
#include "tests/team/dialogs/DialogsFixture.h"

namespace dialogstest {
namespace {

using team::Form5;
using team::Form8;

class LineDialogsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    if (IsSkipped()) return;
    UseCompany("U1", "5", "生产管理1X");
  }
  QStringList Markers(const Form5& window) {
    QStringList markers;
    for (QLabel* marker : window.v生产线处理标记)
      if (marker->parentWidget()->isVisibleTo(&window)) markers << marker->text();
    return markers;
  }
  // A chooser for line (slot + 1) of factory 1, loaded.
  std::unique_ptr<Form8> Chooser(int slot) {
    auto window = std::make_unique<Form8>(ctx, rules);
    window->v当前厂房 = "1";
    window->v生产线编号 = QString::number(slot);
    window->Form_Load();
    return window;
  }
  QStringList Cards(const Form8& window) {
    QStringList types;
    for (board::ucProductionLine* line : window.ucProductionLine1)
      if (line->isVisibleTo(&window)) types << line->类型() + "/" + line->产品();
    return types;
  }
};
MERIDEX_ON_BACKENDS(LineDialogsTest);

TEST_P(LineDialogsTest, ProducingLinesAndChangeoversMustBeHandled) {
  Factory(1, "大厂房", "购买");
  const struct {
    const char* state;
    const char* flag;
    const char* marker;
  } lines[6] = {{"112", "Y", "必须处理"}, {"219", "Y", "必须处理"}, {"112", "N", ""},
                {"911", "Y", ""},         {"318", "Y", ""},         {"910", "Y", ""}};
  QStringList expected;
  for (int k = 0; k < 6; ++k) {
    Slot(1, k + 1, lines[k].state, lines[k].flag);
    expected << lines[k].marker;
  }
  Form5 window(ctx, rules);
  window.v当前厂房 = "7";  // a factory the company does not have: the first one shows
  window.Form_Load();
  window.show();
  EXPECT_EQ(window.v当前厂房, "1");
  EXPECT_EQ(Markers(window), expected);
  EXPECT_EQ(window.ucProductionLine1[0]->能动(), "Y");
  EXPECT_EQ(window.ucProductionLine1[5]->类型(), "待建");
  // A handled line opens nothing when clicked.
  int opened = 0;
  window.opener = [&](QDialog*) { ++opened; };
  window.Slot_Click(2);
  EXPECT_EQ(opened, 0);
  window.Slot_Click(3);
  EXPECT_EQ(opened, 1);
}

TEST_P(LineDialogsTest, ConfirmWalksTheFactoriesAndStopsAtTheFirstPendingLine) {
  Factory(1, "大厂房", "购买");
  Factory(2, "小厂房", "租用");
  Slot(1, 1, "911");
  Slot(2, 1, "910");
  Slot(2, 2, "113");
  Form5 window(ctx, rules);
  window.Form_Load();
  window.show();
  window.Command1_Click();
  EXPECT_EQ(bubbleMessages.last(), "尚有部分生产线没有更新操作！");
  EXPECT_EQ(window.Combo1->currentIndex(), 1);
  EXPECT_EQ(Markers(window), (QStringList{"", "必须处理"}));  // the small factory in slots 0 and 1
  EXPECT_EQ(db().scalar("select 生产完工情况 from 生产线完工情况 where 公司 = 'U1'"), "未完");
  db().execute("update 生产线记录 set 标识 = 'N' where 生产线状态 = '113'");
  window.Command1_Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(db().scalar("select 生产完工情况 from 生产线完工情况 where 公司 = 'U1'"), "完工");
}

TEST_P(LineDialogsTest, TheChooserOffersOnlyMovesWithDevelopedProducts) {
  Factory(1, "大厂房", "购买");
  Slot(1, 1, "911");
  Slot(1, 2, "910");
  // U1 has developed P1 only: an idle 手工 line may start P1 or be given up, never P2..P5.
  EXPECT_EQ(Cards(*Chooser(0)), (QStringList{"手工/P1", "变卖/"}));
  db().execute("update 记录研发 set P2 = '1' where 公司 = 'U1'");
  EXPECT_EQ(Cards(*Chooser(0)), (QStringList{"手工/P1", "手工/P2", "变卖/"}));
  // A free slot offers the line types to build, each with its construction overlay.
  std::unique_ptr<Form8> free = Chooser(1);
  EXPECT_EQ(Cards(*free).size(), 4);
  EXPECT_EQ(free->ucProductionLine1[0]->在建期(), 1);
  // No choice, or a frame without a card, is refused before anything is written.
  free->Command1_Click();
  free->Card_Click(5);
  EXPECT_EQ(free->v错误提示->text(), "生产线变更为------->");
  free->Command1_Click();
  EXPECT_EQ(bubbleMessages.texts(), QStringList(2, "没有选择任何情况，不能改变生产线状态"));
}

TEST_P(LineDialogsTest, AMoveIsBookedAndRecordedARefusedOneLeavesNoRow) {
  Factory(1, "大厂房", "购买");
  Slot(1, 1, "911");
  Slot(1, 2, "910");
  const QStringList before = Footprint();
  std::unique_ptr<Form8> idle = Chooser(0);
  idle->Card_Click(0);  // start P1: needs one R1, the company has none
  EXPECT_EQ(idle->v错误提示->text(), "生产线变更为------->手工P1第1期");
  idle->Command1_Click();
  EXPECT_EQ(bubbleMessages.last(), "R1原材料不足,停工待料,无法生产！");
  EXPECT_EQ(idle->result(), QDialog::Rejected);
  EXPECT_EQ(Footprint(), before);  // no journal row, no record

  std::unique_ptr<Form8> free = Chooser(1);
  free->Card_Click(0);
  free->Command1_Click();
  EXPECT_EQ(free->result(), QDialog::Accepted);
  EXPECT_EQ(db().scalar("select 生产线状态 from 生产线记录 where 公司 = 'U1' and 生产线编号 = 2"), "118");
  EXPECT_EQ(Operations(), (TextRows{{"生产线编辑", "0", "1号厂房，2号生产线： 手工建设第1期"}}));
  EXPECT_EQ(Cash(), "45");
}

}  // namespace
}  // namespace dialogstest
