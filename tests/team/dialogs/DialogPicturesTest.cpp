/*
 * Saves a picture of each team dialog after PlayedYear() seeds U1 one year into play. A typical
 * choice is made in each dialog first so the picture shows a filled-in state. Grab shows the
 * window and saves a PNG in the artifact folder, and the test fails when the file cannot be saved.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "platform/ui/Grid.h"
#include "team/dialogs/ui/DevelopmentDialog.h"
#include "team/dialogs/ui/Form15.h"
#include "team/dialogs/ui/Form16.h"
#include "team/dialogs/ui/Form5.h"
#include "team/dialogs/ui/Form8.h"
#include "team/dialogs/ui/OrderJiaoHuo.h"
#include "team/dialogs/ui/OrderYuancailiao.h"
#include "team/dialogs/ui/ShopBuy.h"
#include "team/dialogs/ui/ShopSell.h"
#include "tests/team/dialogs/DialogsFixture.h"

namespace dialogstest {
namespace {

// Every dialog on a company after one played year, grabbed for a person to look at.
class DialogPicturesTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    if (IsSkipped()) return;
    PlayedYear();
  }
  // findText returns -1 for a missing text, and setCurrentIndex(-1) leaves the box with no current
  // item.
  static void Choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
};
MERIDEX_ON_BACKENDS(DialogPicturesTest);

TEST_P(DialogPicturesTest, EveryDialogAfterAPlayedYear) {
  // Only the SQLite run saves pictures.
  if (GetParam() != common::Backend::Sqlite) GTEST_SKIP() << "one set of pictures is enough";
  const struct {
    team::DevelopmentKind kind;
    const char* name;
  } development[] = {{team::DevelopmentKind::Products, "Kdevelope"},
                     {team::DevelopmentKind::Markets, "Kmarket"},
                     {team::DevelopmentKind::Certificates, "Kiso"}};
  for (const auto& d : development) {
    team::DevelopmentDialog window(ctx, rules, d.kind);
    window.Form_Load();
    // Row 0 of products and markets comes with the opening position and is disabled, so row 1 is
    // ticked there; certificates tick row 0.
    window.rows[d.kind == team::DevelopmentKind::Certificates ? 0 : 1].check->setChecked(true);
    Grab(window, d.name);
  }
  {
    team::OrderYuancailiao window(ctx, rules);
    window.Form_Load();
    window.Text1[1]->setCurrentText("2");
    Grab(window, "OrderYuancailiao");
  }
  {
    team::OrderJiaoHuo window(ctx, rules);
    window.Form_Load();
    window.Grid3_Click(1);
    Grab(window, "OrderJiaoHuo");
  }
  {
    team::ShopBuy window(ctx, rules);
    window.Form_Load();
    Choose(window.Combo1, "大厂房");
    Choose(window.Combo2, "购买");
    window.Combo_Click();
    Grab(window, "ShopBuy");
  }
  {
    team::ShopSell window(ctx, rules);
    window.Form_Load();
    Choose(window.Combo1, "1:大厂房:购买");
    window.Combo1_Click();
    Grab(window, "ShopSell");
  }
  {
    team::Form5 window(ctx, rules);
    window.Form_Load();
    Grab(window, "Form5");
    Choose(window.Combo1, "2:小厂房:租用");
    window.Combo1_Click();
    Grab(window, "Form5-small");
  }
  {
    team::Form8 window(ctx, rules);
    // Factory 1 is the bought big factory that PlayedYear seeds.
    window.v当前厂房 = "1";
    window.v生产线编号 = "4";  // a free slot
    window.Form_Load();
    // Card_Click(2) chooses a line card so the picture shows a selected line type.
    window.Card_Click(2);
    Grab(window, "Form8");
  }
  {
    team::Form15 window(ctx, rules);
    Choose(window.parts.type, "原材料");
    window.Combo1_Click();
    Choose(window.parts.name, "R2");
    Choose(window.parts.quantity, "5");
    window.Combo2_Click();
    Grab(window, "Form15");
  }
  {
    team::Form16 window(ctx, rules);
    Choose(window.parts.type, "产成品");
    window.Combo1_Click();
    Choose(window.parts.name, "P1");
    Choose(window.parts.quantity, "3");
    window.Combo3_Click();
    Grab(window, "Form16");
  }
}

}  // namespace
}  // namespace dialogstest
