/*
 * Builds and drives the factory purchase window. The constructor lays out the type list, the way
 * list (购买 or 租用), the read-only total, the terms line and the two buttons, and wires both lists
 * to Combo_Click. It does not call Form_Load, so the type list stays empty until the opener calls
 * Form_Load. Command1_Click checks both lists, runs the acquisition through RunOperation with both
 * buttons, and sets v是否购买 only when that succeeds.
 */
#include "team/dialogs/ui/ShopBuy.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "team/dialogs/Factories.h"
#include "team/dialogs/ui/DialogChrome.h"

namespace team {

ShopBuy::ShopBuy(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  SetUpDialog(this, QStringLiteral("ShopBuy"), QStringLiteral("厂房业务"), 7830, 5385);
  OneTabStrip(this, QStringLiteral("厂房业务"), {150, 150, 1800, 360});
  parts = AddFactoryDialogParts(this, QStringLiteral("Label6"));
  common::Label(this, QStringLiteral("Label10"), QStringLiteral("厂房"), {3000, 870, 700, 330});
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), {3800, 820, 2700, 360}, {}, [this] { Combo_Click(); });
  common::Label(this, QStringLiteral("Label12"), QStringLiteral("方式"), {3000, 1470, 700, 330});
  Combo2 = common::Combo(this, QStringLiteral("Combo2"), {3800, 1420, 2700, 360},
                         {QStringLiteral("购买"), QStringLiteral("租用")}, [this] { Combo_Click(); });
  common::Label(this, QStringLiteral("Label8"), QStringLiteral("总投资"), {3000, 2070, 800, 330});
  Text1 = common::TextBox(this, QStringLiteral("Text1"), {3800, 2020, 2700, 360});
  // The total is only ever written by Combo_Click, so the box accepts no typing at all.
  Text1->setReadOnly(true);
  Text1->setEnabled(false);
  Label11 = common::Label(this, QStringLiteral("Label11"), QString(), {300, 4560, 7230, 300});
  Label11->setFont(common::SongTi(9));
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("确认"), {4850, 4890, 1250, 450},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), {6250, 4890, 1250, 450},
                            [this] { Command2_Click(); });
  Command1->setDefault(true);
  common::AddCaptionBar(this);
}

void ShopBuy::Form_Load() {
  v是否购买 = false;
  Label11->setText(FactorySaleTermsLine(book_));
  Combo1->clear();
  Combo1->addItems(EnabledFactoryTypes(book_));
  // addItems on a cleared list selects its first item; going back to -1 leaves both lists
  // unchosen, so a confirm without a choice is caught by RefuseEmptyChoice.
  Combo1->setCurrentIndex(-1);
  Combo2->setCurrentIndex(-1);
  Text1->clear();
  ShowPriceLines(parts, FactoryPriceLines(book_));
  // The limit line comes from the program context, not the rule book, so it reflects the company
  // as it is at loading time.
  parts.lbl[0]->setText(FactoryLimitLine(ctx_));
}

void ShopBuy::Combo_Click() { Text1->setText(FactoryTotal(book_, Combo1->currentText(), Combo2->currentText())); }

void ShopBuy::Command1_Click() {
  // A true answer means a list was empty; the dialog stays open for another try.
  if (RefuseEmptyChoice(ctx_, {{Combo1, kNoFactoryType}, {Combo2, kNoFactoryWay}})) return;
  if (!RunOperation(ctx_, {Command1, Command2},
                    [&] { return AcquireChosenFactory(ctx_, book_, Combo1->currentText(), Combo2->currentText()); }))
    return;
  // Set only after a successful acquisition; leaving through Command2 keeps the false that
  // Form_Load wrote.
  v是否购买 = true;
  accept();
}

}  // namespace team
