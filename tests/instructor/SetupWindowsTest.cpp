// The set-up windows of the opening position, driven offscreen: each shows the template company U1,
// copies what it shows to every company, survives a reopen unchanged, refuses typed text that is
// no number, and asks before rewriting companies that have started; opened or clicked while the
// game's server is away, each says so once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "board/ui/ucProductionLine.h"
#include "common/Database.h"
#include "common/Routines.h"
#include "common/Schema.h"
#include "instructor/init/FeatureSwitches.h"
#include "instructor/init/FinanceSetup.h"
#include "instructor/init/LogisticsSetup.h"
#include "instructor/init/MarketingSetup.h"
#include "instructor/init/ui/sysini0_Main.h"
#include "instructor/init/ui/sysini1_Finance.h"
#include "instructor/init/ui/sysini2_A_Production.h"
#include "instructor/init/ui/sysini2_B_Line.h"
#include "instructor/init/ui/sysini2_C_Factory.h"
#include "instructor/init/ui/sysini3_Logistics.h"
#include "instructor/init/ui/sysini4_Marketing.h"
#include "platform/ui/Grid.h"
#include "tests/instructor/InstructorFixture.h"
#include "tests/support/RecordingDesk.h"
#include "tests/support/ServerOutage.h"

using namespace instructor;
using common::TextRows;

namespace {

class SetupWindowsTest : public testsupport::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    if (IsSkipped()) return;
    reset(6, 3, "教学", "规则1");
  }

  testsupport::RecordingDesk desk;

  // The rows of tables, without the auto-numbered column, in a stable order.
  TextRows dump(std::initializer_list<const char*> tables) {
    TextRows all;
    for (const char* name : tables) {
      const common::Table* t = common::Schema::game().table(QString::fromUtf8(name));
      QStringList columns;
      for (const common::Column& c : t->columns)
        if (c.kind != common::ColumnKind::Id) columns << c.name;
      all += rows(QStringLiteral("select %1 from %2 order by %1").arg(columns.join(','), t->name));
    }
    return all;
  }
  // Every company holds the same rows of a query with "?" for the company; returns U1's.
  TextRows same(const QString& sql) {
    const TextRows first = rows(sql, {"U1"});
    for (int c = 2; c <= 6; ++c) EXPECT_EQ(rows(sql, {QStringLiteral("U%1").arg(c)}), first) << "U" << c;
    return first;
  }
  void grab(QWidget& window, const char* name) {
    window.adjustSize();
    EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath(QString::fromUtf8(name) + ".png")));
  }
  void companyHasMoved() {
    db().execute(QStringLiteral("update 公司信息 set 当前业务 = '长期贷款' where 公司 = 'U4'"));
  }
};
MERIDEX_ON_BACKENDS(SetupWindowsTest);

const QString kRewrite = QStringLiteral("已有企业开始经营，保存将按U1改写所有企业的期初数据，确定要保存吗？");

TEST_P(SetupWindowsTest, FinanceCopiesTheShownPositionToEveryCompany) {
  // U1 beside the opening position: two high-interest loans due in quarter 2 (the last read
  // stands), a long loan due outside the buckets, a second receivable of term 3; U5 a payable.
  for (const char* amount : {"20", "30"}) common::AddLoanRecord(ctx, "高利贷", amount, "2", "U1", "0", "1", "0");
  common::AddLoanRecord(ctx, "长期贷款", "10", "3", "U1", "0", "1", "0");
  db().insertRow("记录应收账款", {"U1", "0", "0", 7, "3", 3, "0", "7", "无"});
  db().insertRow("记录应付账款", {"U5", "0", "0", "9", "4", "4"});

  sysini1_财务 window(ctx, desk);
  EXPECT_EQ(window.Text1->text(), "20");
  EXPECT_EQ(
      (QStringList{window.Grid1->TextMatrix(1, 1), window.Grid1->TextMatrix(1, 4), window.Grid1->TextMatrix(1, 5)}),
      (QStringList{"", "20", "20"}));  // due 17 and 21: FY4 and FY5
  EXPECT_EQ(window.Grid3->TextMatrix(1, 2), "30");
  EXPECT_EQ(window.Grid4->TextMatrix(3, 1), "15");
  EXPECT_EQ(window.Grid5->TextMatrix(4, 1), "");
  grab(window, "sysini1_财务");
  window.SSTab1->setCurrentIndex(1);  // the statements panel fits inside the dialog
  grab(window, "sysini1_财务-statements");
  window.SSTab1->setCurrentIndex(0);

  window.Text1->setText("30");
  window.Grid1->setTextMatrix(1, 2, "20.0");
  window.Grid2->setTextMatrix(1, 2, "10");
  window.Grid4->setTextMatrix(1, 1, "5");
  window.Grid5->setTextMatrix(2, 1, "7");
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{kFinanceSaved});

  EXPECT_EQ(same("select 现金 from 记录现金 where 公司 = ?"), (TextRows{{"30"}}));
  EXPECT_EQ(same("select 贷款类型, 数量, 到期时间, 开始时间, 放出标志, 偿还标志 from 贷款融资 where 公司 = ? order by "
                 "贷款类型, 到期时间"),
            (TextRows{{"短期贷款", "10", "2", "0", "1", "0"},
                      {"长期贷款", "20", "9", "0", "1", "0"},
                      {"长期贷款", "20", "17", "0", "1", "0"},
                      {"长期贷款", "20", "21", "0", "1", "0"},
                      {"高利贷", "30", "2", "0", "1", "0"}}));
  EXPECT_EQ(
      same("select 应收账款数量, 应收账款期数, 到期日, 原始金额 from 记录应收账款 where 公司 = ? order by 到期日"),
      (TextRows{{"5", "1", "1", "5"}, {"15", "3", "3", "15"}}));
  EXPECT_EQ(same("select 数量, 账期, 到期日 from 记录应付账款 where 公司 = ?"), (TextRows{{"7", "2", "2"}}));

  // Reopened it shows what was saved, and saving it again changes nothing.
  const TextRows saved = dump({"记录现金", "贷款融资", "记录应收账款", "记录应付账款"});
  sysini1_财务 again(ctx, desk);
  EXPECT_EQ(again.Text1->text(), "30");
  EXPECT_EQ(again.Grid1->TextMatrix(1, 2), "20");
  EXPECT_EQ(again.Grid5->TextMatrix(2, 1), "7");
  again.Command1_Click();
  EXPECT_EQ(dump({"记录现金", "贷款融资", "记录应收账款", "记录应付账款"}), saved);
}

TEST_P(SetupWindowsTest, FinanceRefusesTextAndAsksOnceCompaniesMoved) {
  const TextRows before = dump({"记录现金", "贷款融资", "记录应收账款", "记录应付账款"});
  sysini1_财务 window(ctx, desk);
  window.Grid2->setTextMatrix(1, 1, "1O");
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{"短期贷款1Q必须是数字"});
  window.Grid2->setTextMatrix(1, 1, "");
  window.Text1->setText("");  // an empty box is 0

  companyHasMoved();
  messages.clear();
  messages.answers = {false};
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{kRewrite});
  EXPECT_EQ(dump({"记录现金", "贷款融资", "记录应收账款", "记录应付账款"}), before);
  messages.clear();
  messages.answers = {true};
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), (QStringList{kRewrite, kFinanceSaved}));
  EXPECT_EQ(same("select 现金 from 记录现金 where 公司 = ?"), (TextRows{{"0"}}));

  // The statements tab opens the opening balance sheet each time it is chosen.
  desk.opened.clear();
  window.SSTab1->setCurrentIndex(1);
  window.SSTab1->setCurrentIndex(0);
  window.SSTab1->setCurrentIndex(1);
  EXPECT_EQ(desk.opened, (QStringList{"ReportFirst", "ReportFirst"}));
}

TEST_P(SetupWindowsTest, LogisticsKeepsEachOrderInItsQuarter) {
  sysini3_物流 window(ctx, book);
  EXPECT_EQ(window.Grid1->TextMatrix(1, 1), "3");
  EXPECT_EQ(window.Grid3->TextMatrix(1, 1), "3");
  EXPECT_EQ(window.Grid2->TextMatrix(1, 1), "2");
  for (int c = 2; c <= 5; ++c) EXPECT_EQ(window.Grid2->TextMatrix(1, c), "");
  EXPECT_EQ(window.Grid2->TextMatrix(2, 1), "");
  EXPECT_FALSE(window.Grid1->isColumnHidden(4));
  EXPECT_TRUE(window.Grid1->isColumnHidden(5));  // R5 is disabled at every level
  grab(window, "sysini3_物流");

  window.Grid2->setTextMatrix(1, 1, "");
  window.Grid2->setTextMatrix(2, 1, "4");
  window.Grid2->setTextMatrix(1, 3, "1");
  window.Grid1->setTextMatrix(1, 2, "5");
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{kLogisticsSaved});
  EXPECT_EQ(same("select R1库存, R2库存, R3库存 from 记录原材料 where 公司 = ?"), (TextRows{{"3", "5", "0"}}));
  EXPECT_EQ(
      same("select 材料名称, 数量, 下单时间, 到期时间, 完毕标志 from 原材料业务 where 公司 = ? order by 到期时间"),
      (TextRows{{"R3", "1", "0", "1", "0"}, {"R1", "4", "0", "2", "0"}}));

  // The R1 order due in quarter 2 shows in the quarter-2 row again and stays there.
  const TextRows saved = dump({"记录原材料", "记录产成品", "原材料业务"});
  sysini3_物流 again(ctx, book);
  EXPECT_EQ(again.Grid2->TextMatrix(2, 1), "4");
  EXPECT_EQ(again.Grid2->TextMatrix(1, 1), "");
  messages.clear();
  again.Command1_Click();
  EXPECT_EQ(dump({"记录原材料", "记录产成品", "原材料业务"}), saved);

  again.Grid3->setTextMatrix(1, 2, "x");
  messages.clear();
  again.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{"P2库存必须是数字"});
  EXPECT_EQ(dump({"记录原材料", "记录产成品", "原材料业务"}), saved);
}

TEST_P(SetupWindowsTest, MarketingTogglesAndCopiesTheFlags) {
  reset(6, 3, "教学", "规则3");
  db().execute(QStringLiteral("update 记录研发 set P4 = '1' where 公司 = 'U1'"));  // a hidden column
  db().execute(QStringLiteral("update 记录研发 set 国际市场 = '1' where 公司 = 'U2'"));
  sysini4_营销 window(ctx, book);
  EXPECT_EQ(window.Grid1->TextMatrix(1, 1), "★");
  EXPECT_EQ(window.Grid2->TextMatrix(1, 1), "★");
  EXPECT_EQ(window.Grid2->TextMatrix(1, 2), "");
  for (int c : {3, 4, 5}) {
    EXPECT_TRUE(window.Grid1->isColumnHidden(c));
    EXPECT_TRUE(window.Grid2->isColumnHidden(c));
  }
  grab(window, "sysini4_营销");

  auto doubleClick = [&](platform::Grid* grid, int col) {
    grid->setCurrentCell(1, col);
    window.Grid_DblClick(grid);
  };
  doubleClick(window.Grid2, 2);
  doubleClick(window.Grid1, 1);
  doubleClick(window.Grid1, 1);  // two double clicks restore the cell
  doubleClick(window.Grid3, 1);
  EXPECT_EQ(window.Grid1->TextMatrix(1, 1), "★");
  window.Command1_Click();
  EXPECT_EQ(messages.texts(), QStringList{kMarketingSaved});
  EXPECT_EQ(same("select P1, P2, P3, P4, P5, 本地市场, 区域市场, 国内市场, 亚洲市场, 国际市场, ISO9000, ISO14000 "
                 "from 记录研发 where 公司 = ?"),
            (TextRows{{"1", "", "", "1", "", "1", "1", "", "", "", "1", ""}}));

  const TextRows saved = dump({"记录研发"});
  sysini4_营销 again(ctx, book);
  again.Command3_Click();  // 取消 writes nothing
  messages.clear();
  again.Command1_Click();
  EXPECT_EQ(dump({"记录研发"}), saved);
}

TEST_P(SetupWindowsTest, LinePageShowsAndWritesTheTemplateSlots) {
  QStringList opened;
  sysini2_生产A page(ctx, book, [&](QDialog* w) { opened << w->objectName(); });
  EXPECT_EQ(page.Combo1->count(), 2);
  EXPECT_EQ(page.Combo1->itemText(0), "1:大厂房:购买");
  EXPECT_EQ(page.Combo1->itemText(1), "2:小厂房:租用");
  EXPECT_EQ(page.chosenFactory(), "1");
  for (int k = 0; k < 10; ++k) EXPECT_EQ(!page.Picture1[k]->isHidden(), k < 6) << k;
  EXPECT_EQ(page.ucProductionLine1[0]->类型(), "手工");
  EXPECT_EQ(page.ucProductionLine1[0]->期(), 1);
  EXPECT_EQ(page.ucProductionLine1[3]->类型(), "半自动");
  EXPECT_EQ(page.ucProductionLine1[4]->类型(), "待建");
  EXPECT_EQ(page.ucProductionLine1[4]->BackColor(), board::kEmptySlotColor);
  EXPECT_FALSE(page.Image3[0]->pixmap().isNull());  // P1's label picture
  EXPECT_TRUE(page.Image3[4]->pixmap().isNull());
  EXPECT_EQ(page.Text2[0]->text(), "3");
  EXPECT_EQ(page.Text2[4]->text(), "0");
  grab(page, "sysini2_生产A");

  // Net values: group 1 is slot 2 of factory 1 in every company.
  page.Text2[1]->setText("abc");
  page.Command3_Click();
  EXPECT_EQ(messages.texts(), QStringList{"第2条生产线的净值必须是数字"});
  page.Text2[1]->setText("5");
  page.Command3_Click();
  EXPECT_EQ(same("select 生产线编号, 净值 from 生产线记录 where 公司 = ? and 厂房编号 = '1' and 生产线编号 <= 3 order "
                 "by 序号"),
            (TextRows{{"1", "3"}, {"2", "5"}, {"3", "3"}}));

  // Emptying factory 2 leaves factory 1 as it is, and asks nothing.
  db().execute(QStringLiteral(
      "update 生产线记录 set 生产线状态 = '111', 净值 = 3, 建成时间 = -1 where 厂房编号 = '2' and 生产线编号 = 1"));
  const TextRows factoryOne = rows("select * from 生产线记录 where 厂房编号 = '1' order by 序号");
  page.Combo1->setCurrentIndex(1);
  page.Combo1_Click();
  EXPECT_EQ(page.ucProductionLine1[0]->类型(), "手工");
  messages.clear();
  page.btnClearAll_Click();
  EXPECT_TRUE(messages.texts().isEmpty());
  EXPECT_EQ(
      count("生产线记录", "厂房编号 = '2' and (生产线状态 <> '910' or 净值 <> 0 or 建成时间 <> 0 or 标识 <> 'Y')"), 0);
  EXPECT_EQ(rows("select * from 生产线记录 where 厂房编号 = '1' order by 序号"), factoryOne);
  EXPECT_EQ(page.ucProductionLine1[0]->类型(), "待建");
  EXPECT_TRUE(opened.isEmpty());
}

TEST_P(SetupWindowsTest, LineEditorWalksASlotThroughItsBuild) {
  // Slot 5 of factory 1 is empty: four ways to start a line.
  auto editSlot5 = [&](const std::function<void(sysini2_生产B&)>& drive) {
    sysini2_生产A page(ctx, book, [&](QDialog* w) {
      if (auto* editor = dynamic_cast<sysini2_生产B*>(w)) drive(*editor);
    });
    page.ucProductionLine1_LineClick(4);
    EXPECT_EQ(page.ucProductionLine1[4]->BorderStyle(), 1);
    EXPECT_EQ(page.ucProductionLine1[3]->BorderStyle(), 0);
  };
  auto choose = [](sysini2_生产B& editor, const char* state) {
    for (int k = 0; k < 6; ++k) {
      editor.Card_Click(k);
      if (editor.choice().state == QString::fromUtf8(state)) return;
    }
    ADD_FAILURE() << "no card " << state;
  };
  const QString slot5 = QStringLiteral(
      "select 生产线状态, 净值, 建成时间 from 生产线记录 where 公司 = ? and 厂房编号 = '1' and 生产线编号 = 5");

  editSlot5([&](sysini2_生产B& editor) {
    EXPECT_EQ(editor.currentState(), "910");
    QStringList types;
    for (int k = 0; k < 6; ++k)
      if (!editor.ucProductionLine1[k]->isHidden()) types << editor.ucProductionLine1[k]->类型();
    EXPECT_EQ(types, (QStringList{"手工", "半自动", "全自动", "柔性"}));
    grab(editor, "sysini2_生产B");
    editor.Card_Click(0);
    editor.Card_Click(5);  // a position without a card clears the choice
    EXPECT_EQ(editor.choice().state, "");
    editor.Command1_Click();
    EXPECT_EQ(messages.shown.back().caption, "Raro系统");
    choose(editor, "218");
    EXPECT_EQ(editor.ucProductionLine1[1]->BorderStyle(), 1);
    editor.Command1_Click();
  });
  EXPECT_EQ(messages.texts(), QStringList{kNoLineChoice});
  EXPECT_EQ(same(slot5), (TextRows{{"218", "4", "0"}}));  // period 1 × instalment 4
  editSlot5([&](sysini2_生产B& editor) {
    choose(editor, "228");
    editor.Command1_Click();
  });
  EXPECT_EQ(same(slot5), (TextRows{{"228", "8", "0"}}));
  editSlot5([&](sysini2_生产B& editor) {
    int building = 0;  // the card that stays in build period 2
    for (int k = 0; k < 6; ++k) building += editor.ucProductionLine1[k]->在建期() == 2;
    EXPECT_EQ(building, 1);
    choose(editor, "912");
    editor.Command1_Click();
  });
  EXPECT_EQ(same(slot5), (TextRows{{"912", "8", "-1"}}));  // the last build period completes the line
  editSlot5([&](sysini2_生产B& editor) {
    choose(editor, "910");
    int shownAsSold = 0;
    for (int k = 0; k < 6; ++k) shownAsSold += editor.ucProductionLine1[k]->类型() == "变卖";
    EXPECT_EQ(shownAsSold, 1);
    editor.Command1_Click();
  });
  EXPECT_EQ(same(slot5), (TextRows{{"910", "0", "0"}}));
}

TEST_P(SetupWindowsTest, FactoryPageAddsChangesAndDeletesForEveryCompany) {
  sysini2_生产C page(ctx, book);
  EXPECT_EQ(page.Grid2->Rows(), 3);
  EXPECT_EQ(page.Combo1->count(), 2);  // 大厂房 and 小厂房: 中厂房 is disabled
  EXPECT_FALSE(page.btnOk->isEnabled());
  grab(page, "sysini2_生产C");

  page.btnAdd_Click();
  EXPECT_EQ(page.Text10->text(), "3");
  EXPECT_TRUE(page.btnOk->isEnabled());
  EXPECT_FALSE(page.btnDel->isEnabled());
  page.btnOk_Click();  // no type chosen
  page.Combo1->setCurrentText("大厂房");
  page.btnOk_Click();  // no mode chosen
  EXPECT_EQ(messages.texts(), (QStringList{"请选择厂房类型", "请选择厂房方式"}));
  EXPECT_EQ(count("记录厂房", "厂房编号 = 3"), 0);
  page.Combo2->setCurrentText("购买");
  page.btnOk_Click();
  EXPECT_EQ(same("select 厂房编号, 厂房类型, 厂房状态, 厂房方式 from 记录厂房 where 公司 = ? and 厂房编号 = 3"),
            (TextRows{{"3", "大厂房", "在用", "购买"}}));
  EXPECT_EQ(count("生产线记录", "厂房编号 = '3' and 生产线状态 = '910'"), 6 * 6);
  EXPECT_EQ(page.Grid2->Rows(), 4);
  EXPECT_TRUE(page.Tag().isEmpty());

  // Factory 2 becomes a bought 大厂房: its slots are made again, empty.
  db().execute(QStringLiteral("update 生产线记录 set 生产线状态 = '111' where 厂房编号 = '2' and 生产线编号 = 1"));
  page.Grid2->setCurrentCell(2, 0);
  page.Grid2_Click();
  EXPECT_EQ(page.Tag(), "2");
  EXPECT_EQ(page.Combo1->currentText(), "小厂房");
  page.Combo1->setCurrentText("大厂房");
  page.Combo2->setCurrentText("购买");
  page.btnOk_Click();
  EXPECT_EQ(same("select 厂房类型, 厂房方式 from 记录厂房 where 公司 = ? and 厂房编号 = 2"),
            (TextRows{{"大厂房", "购买"}}));
  EXPECT_EQ(
      same("select 生产线编号, 生产线状态 from 生产线记录 where 公司 = ? and 厂房编号 = '2' order by 序号").size(), 6);
  EXPECT_EQ(count("生产线记录", "厂房编号 = '2' and 生产线状态 <> '910'"), 0);

  // Deletion: guarded by its question.
  messages.clear();
  page.btnDel_Click();
  EXPECT_EQ(messages.texts(), QStringList{"请选择要删除的行"});
  page.Grid2->setCurrentCell(3, 0);
  page.Grid2_Click();
  messages.answers = {false};
  page.btnDel_Click();
  EXPECT_EQ(count("记录厂房", "厂房编号 = 3"), 6);
  messages.answers = {true};
  page.btnDel_Click();
  EXPECT_EQ(count("记录厂房", "厂房编号 = 3"), 0);
  EXPECT_EQ(count("生产线记录", "厂房编号 = '3'"), 0);
  page.btnAdd_Click();
  EXPECT_EQ(page.Text10->text(), "3");
}

// Each set-up window opened as its opener opens it while the game's server is away says so in one
// box and does not open (saved, its empty boxes would overwrite every company); opened again once
// the server answers, it shows the template company.
TEST_P(SetupWindowsTest, OpenedWhileTheServerIsAwaySaysItOnceAndOpensOnceItIsBack) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server can go away";
  ctx.db().setReopenPause(std::chrono::milliseconds(0));  // each read tries the server again
  QStringList opened;
  std::function<void(QDialog&)> look;  // checks the window that opens
  const common::ModalOpener show = [&](QDialog* window) {
    opened << window->objectName();
    window->show();
    if (look) look(*window);
  };
  sysini0_主界面 main(ctx, book, desk);  // the set-up windows' opener, opened while the server answered
  main.showModal = show;
  sysini2_生产A lines(ctx, book, show);  // the opener of the line editor and the factory page
  struct Case {
    const char* window;
    std::function<void()> open;
    std::function<void(QDialog&)> shows;
  };
  const Case cases[] = {
      {"sysini0_主界面",
       [&] {
         sysini0_主界面 window(ctx, book, desk);  // as the instructor's main window opens it
         if (window.loaded()) show(&window);
       },
       [&](QDialog& w) {
         auto& window = dynamic_cast<sysini0_主界面&>(w);
         EXPECT_EQ(window.Combo1->currentText(), "6");
         EXPECT_EQ(window.Grid4->TextMatrix(1, 0), "可视盘面");
         window.Image1_Click(2);
         grab(window, "sysini0_主界面-server-back");
       }},
      {"sysini4_营销", [&] { main.Image2_Click(1); },
       [](QDialog& w) { EXPECT_EQ(dynamic_cast<sysini4_营销&>(w).Grid1->TextMatrix(1, 1), "★"); }},
      {"sysini1_财务", [&] { main.Image2_Click(2); },
       [](QDialog& w) { EXPECT_EQ(dynamic_cast<sysini1_财务&>(w).Text1->text(), "20"); }},
      {"sysini3_物流", [&] { main.Image2_Click(3); },
       [](QDialog& w) { EXPECT_EQ(dynamic_cast<sysini3_物流&>(w).Grid1->TextMatrix(1, 1), "3"); }},
      {"sysini2_生产A", [&] { main.Image2_Click(4); },
       [&](QDialog& w) {
         auto& page = dynamic_cast<sysini2_生产A&>(w);
         EXPECT_EQ(page.ucProductionLine1[0]->类型(), "手工");
         EXPECT_EQ(page.Text2[0]->text(), "3");
         grab(page, "sysini2_生产A-server-back");
       }},
      {"sysini2_生产C", [&] { lines.Label5_Click(); },
       [](QDialog& w) { EXPECT_EQ(dynamic_cast<sysini2_生产C&>(w).Grid2->Rows(), 3); }},
      {"sysini2_生产B", [&] { lines.ucProductionLine1_LineClick(4); },
       [](QDialog& w) { EXPECT_EQ(dynamic_cast<sysini2_生产B&>(w).currentState(), "910"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    messages.clear();
    opened.clear();
    {
      testsupport::ServerOutage outage(game().settings());
      EXPECT_NO_THROW(c.open());
      EXPECT_EQ(messages.texts(), QStringList{common::kServerUnreachable});
      EXPECT_TRUE(opened.isEmpty());
    }
    messages.clear();
    look = c.shows;
    EXPECT_NO_THROW(c.open());
    look = nullptr;
    EXPECT_EQ(opened, QStringList{c.window});
    EXPECT_TRUE(messages.texts().isEmpty());
  }
}

// A click that reads while the server is away says so once and leaves the window as it was: the
// switches of the area shown, the slots of the factory the list names.
TEST_P(SetupWindowsTest, ClicksWhileTheServerIsAwayLeaveTheWindowAsItWas) {
  if (GetParam() != common::Backend::Postgres) GTEST_SKIP() << "only a server can go away";
  ctx.db().setReopenPause(std::chrono::milliseconds(0));
  sysini0_主界面 main(ctx, book, desk);
  sysini2_生产A page(ctx, book, [](QDialog*) {});
  {
    testsupport::ServerOutage outage(game().settings());
    EXPECT_NO_THROW(main.S选项_Click(1));
    EXPECT_EQ(main.CurrentFeatureArea, kGuideArea);
    EXPECT_EQ(main.Grid4->TextMatrix(1, 0), "可视盘面");
    page.Combo1->setCurrentIndex(1);
    EXPECT_NO_THROW(page.Combo1_Click());
    EXPECT_EQ(page.Combo1->currentIndex(), 0);
    EXPECT_EQ(page.chosenFactory(), "1");
    EXPECT_EQ(page.ucProductionLine1[0]->类型(), "手工");
    EXPECT_NO_THROW(page.show());  // its repeated read is quiet
    EXPECT_EQ(page.ucProductionLine1[0]->类型(), "手工");
    EXPECT_EQ(messages.texts(), (QStringList{common::kServerUnreachable, common::kServerUnreachable}));
  }
  messages.clear();
  main.S选项_Click(1);
  EXPECT_EQ(main.CurrentFeatureArea, kExtensionArea);
  page.Combo1->setCurrentIndex(1);
  page.Combo1_Click();
  EXPECT_EQ(page.chosenFactory(), "2");
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
