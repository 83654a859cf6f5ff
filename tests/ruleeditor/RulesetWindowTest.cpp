// The window Ruleset offscreen: each frame shows what is stored (a PNG of each is kept), 保存
// saves the group on screen and puts the focus on a refused box, the factory prices follow each
// other only on a user's edit, the product grid recalculates on an edit, and read-only mode saves
// nothing.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/Database.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "ruleeditor/RulesetSave.h"
#include "ruleeditor/ui/AssetFrames.h"
#include "ruleeditor/ui/FinanceFrame.h"
#include "ruleeditor/ui/ParameterFrames.h"
#include "ruleeditor/ui/ProductFrames.h"
#include "ruleeditor/ui/Ruleset.h"
#include "tests/ruleeditor/RuleEditorFixture.h"
#include "tests/support/MessagePicture.h"
#include "tests/support/RecordingDesk.h"

using namespace ruleeditor;

namespace {

class RulesetWindowTest : public testsupport::RuleEditorTest {
 protected:
  std::unique_ptr<Ruleset> open(const char* flag) {
    auto window = std::make_unique<Ruleset>(ctx, book, desk);
    window->flag = QString::fromUtf8(flag);
    window->Form_Load();
    window->show();
    return window;
  }
  QLineEdit* box(Ruleset& window, const QString& name) { return window.findChild<QLineEdit*>(name); }

  testsupport::RecordingDesk desk;
};
MERIDEX_ON_BACKENDS(RulesetWindowTest);

TEST_P(RulesetWindowTest, EveryFrameShowsTheStoredRulesAndIsGrabbed) {
  auto window = open("2");
  EXPECT_EQ(window->windowTitle(), "规则与参数设置");
  EXPECT_EQ(window->currentOption(), kKeyParameterOption);
  EXPECT_TRUE(window->Option1[kKeyParameterOption]->isChecked());
  EXPECT_TRUE(window->keyFrame->frame->isVisible());
  EXPECT_TRUE(window->Command1->isVisible());
  EXPECT_TRUE(window->keyFrame->Label5->isVisible());
  EXPECT_FALSE(window->btn生产线创建->isVisible());
  // Loading filled the product grid and the line boxes too.
  EXPECT_EQ(window->productFrame->Grid1->TextMatrix(1, 0), "P1");
  EXPECT_EQ(window->lineFrame->txt生产线[1]->text(), "手工");

  const char* files[kRuleOptions] = {"lines",   "depreciation",   "finance",  "factories",
                                     "markets", "certifications", "products", "purchase",
                                     "score",   "key-parameters", "rounding"};
  for (int option = 0; option < kRuleOptions; ++option) {
    window->Option1_Click(option);
    int visible = 0;
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) visible += frame->isVisible();
    EXPECT_EQ(visible, 1) << option;
    grab(*window, QStringLiteral("Ruleset-") + QString::fromUtf8(files[option]));
  }
  // A few stored values as the frames show them.
  EXPECT_EQ(box(*window, "U长贷年息")->text(), value("select 息率 from 规则库_融资1 where 贷款类型 = '长期贷款'"));
  EXPECT_EQ(box(*window, "tb购置费(2)")->text(), "8");
  EXPECT_EQ(window->depreciationFrame->lbl生产线1[2]->text(), "半自动");
  EXPECT_EQ(window->findChild<QComboBox*>("Combo10")->currentText(), value("select 长贷利息 from 规则库_取整"));
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_P(RulesetWindowTest, SaveStoresTheGroupOnScreenAndFocusesARefusedBox) {
  auto window = open("2");
  window->Option1_Click(kFinanceOption);
  box(*window, "U长贷年息")->setText("12");
  window->Command1_Click();
  EXPECT_EQ(messages.last(), "《融资规则》 保存完毕");
  EXPECT_EQ(value("select 息率 from 规则库_融资1 where 贷款类型 = '长期贷款'"), "12");

  const common::TextRows before = ruleBook();
  window->Option1_Click(kLineOption);
  window->lineFrame->chk启用[5]->setChecked(false);
  box(*window, "tb安装周期(5)")->setText("0");
  window->Command1_Click();
  EXPECT_EQ(messages.last(), "超手工的安装周期必须大于0");
  EXPECT_EQ(window->focusWidget(), box(*window, "tb安装周期(5)"));

  window->Option1_Click(kProductOption);
  window->productFrame->Grid1->setTextMatrix(3, 12, "x");
  window->Command1_Click();
  EXPECT_EQ(messages.last(), "P3的耗P2必须是数字");
  EXPECT_EQ(window->focusWidget(), window->productFrame->Grid1);
  EXPECT_EQ(window->productFrame->Grid1->currentRow(), 3);
  EXPECT_EQ(window->productFrame->Grid1->currentColumn(), 12);

  // Text where a price goes: refused, the box focused, nothing stored.
  window->Option1[kPurchaseOption]->click();
  window->purchaseFrame->U原料[0]->setText("abc");
  window->Command1_Click();
  EXPECT_EQ(messages.last(), "R1的购买价格必须是数字");
  EXPECT_EQ(window->focusWidget(), window->purchaseFrame->U原料[0]);
  EXPECT_TRUE(testsupport::WindowWithMessage(*window, messages.last())
                  .save(QDir(testsupport::ArtifactFolder()).filePath("Ruleset-refused-price.png")));

  // The time limit of the key-parameter boxes stops the save of another group.
  window->Option1_Click(kKeyParameterOption);
  box(*window, "U参数(6)")->setText("90");
  window->Option1_Click(kMarketOption);
  window->Command1_Click();
  EXPECT_EQ(messages.last(), "选单或竞拍时间不要超过60秒");
  EXPECT_EQ(ruleBook(), before);
}

TEST_P(RulesetWindowTest, ReadOnlyShowsEverythingAndSavesNothing) {
  auto window = open("1");
  EXPECT_FALSE(window->Command1->isVisible());
  EXPECT_FALSE(window->keyFrame->Label5->isVisible());
  EXPECT_TRUE(window->keyFrame->frame->isVisible());
  grab(*window, QStringLiteral("Ruleset-read-only"));
  const common::TextRows before = ruleBook();
  for (int option = 0; option < kRuleOptions; ++option) {
    window->Option1_Click(option);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
      if (edit->isVisible()) edit->setText("7");
    window->Command1_Click();
  }
  EXPECT_EQ(ruleBook(), before);
  EXPECT_TRUE(messages.shown.isEmpty());
}

// Read-only, every field of every frame refuses input: typing leaves the boxes as they were, lists,
// check boxes and colour tiles are off, grids open no editor. The options still choose the frame.
TEST_P(RulesetWindowTest, ReadOnlyFieldsTakeNoInput) {
  const auto type = [](QWidget* box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(box, &press);
  };
  auto editable = open("2");
  QLineEdit* rate = box(*editable, "U长贷年息");
  editable->Option1_Click(kFinanceOption);
  const QString stored = rate->text();
  type(rate);
  ASSERT_EQ(rate->text(), stored + "7") << "typing reaches an editable box";

  auto window = open("1");
  for (int option = 0; option < kRuleOptions; ++option) {
    SCOPED_TRACE(option);
    window->Option1_Click(option);
    EXPECT_TRUE(window->Option1[option]->isEnabled());
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
      if (!frame->isVisible()) continue;
      for (QLineEdit* edit : frame->findChildren<QLineEdit*>()) {
        const QString before = edit->text();
        type(edit);
        EXPECT_EQ(edit->text(), before) << edit->objectName().toStdString();
      }
      for (QWidget* choice : frame->findChildren<QComboBox*>()) EXPECT_FALSE(choice->isEnabled());
      for (QWidget* choice : frame->findChildren<QAbstractButton*>()) EXPECT_FALSE(choice->isEnabled());
      for (QWidget* tile : frame->findChildren<common::ClickLabel*>()) EXPECT_FALSE(tile->isEnabled());
      for (platform::Grid* grid : frame->findChildren<platform::Grid*>())
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
  }
  window->Option1_Click(kLineOption);
  grab(*window, QStringLiteral("Ruleset-read-only-lines"));
}

TEST_P(RulesetWindowTest, FactoryPricesFollowEachOtherOnlyOnAUsersEdit) {
  db().execute("update 规则库_厂房 set 买价 = 40, 售价 = 30 where 厂房类型 in ('大厂房', '中厂房')");
  auto window = open("2");
  window->Option1_Click(kFactoryOption);
  FactoryRulesFrame& frame = *window->factoryFrame;
  EXPECT_EQ(frame.boxes[0][0]->text(), "40");  // shown as stored
  EXPECT_EQ(frame.boxes[0][2]->text(), "30");
  frame.boxes[0][0]->setText("45");
  emit frame.boxes[0][0]->textEdited("45");
  EXPECT_EQ(frame.boxes[0][2]->text(), "45");
  frame.boxes[2][2]->setText("25");
  frame.U小厂房_Change(2);
  EXPECT_EQ(frame.boxes[2][0]->text(), "25");
  frame.boxes[1][0]->setText("41");
  emit frame.boxes[1][0]->textEdited("41");
  EXPECT_EQ(frame.boxes[1][2]->text(), "30");  // the medium factory is not coupled

  // Saved unedited, the stored prices stay as they are.
  window->Option1_Click(kFactoryOption);
  window->Command1_Click();
  EXPECT_EQ(value("select 买价 || '/' || 售价 from 规则库_厂房 where 厂房类型 = '大厂房'"), "40/30");
}

TEST_P(RulesetWindowTest, GridEditRecalculatesFromTheStoredPricesAndColoursComeFromTheDialog) {
  auto window = open("2");
  window->Option1_Click(kPurchaseOption);
  window->purchaseFrame->U原料[0]->setText("9");  // not saved: the recalculation reloads the prices
  window->Option1_Click(kProductOption);
  platform::Grid* grid = window->productFrame->Grid1;
  grid->setTextMatrix(1, 4, "2");  // P1's 加工费: P1 = 2 + R1, P5 = 1 + R3 + 2 R5 + P1
  EXPECT_EQ(grid->TextMatrix(1, 5), "3");
  EXPECT_EQ(grid->TextMatrix(5, 5), "7");
  EXPECT_EQ(window->purchaseFrame->U原料[0]->text(), "1");

  window->Option1_Click(kLineOption);
  const uint32_t before = window->lineFrame->colour(2);
  window->CD = [](const QColor&) { return std::optional<QColor>(); };
  window->tb颜色_Click(2);
  EXPECT_EQ(window->lineFrame->colour(2), before);
  window->CD = [](const QColor&) { return std::optional<QColor>(Qt::red); };
  window->tb颜色_Click(2);
  EXPECT_EQ(window->lineFrame->colour(2), 255u);
  window->Command1_Click();
  EXPECT_EQ(value("select 颜色 from 规则库_生产线 where 资产编号 = 2"), "255");

  // The hosting link opens the hosting settings and shows what they stored.
  window->Option1_Click(kKeyParameterOption);
  db().execute("update 规则库_重要参数 set 托管设置 = '有'");
  window->Label5_Click();
  EXPECT_EQ(desk.opened, QStringList{"frmSetYW"});
  EXPECT_EQ(window->keyFrame->Combo4->currentText(), "有");
}

}  // namespace
