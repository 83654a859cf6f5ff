/*
 * Builds and drives the factory sale window. Form_Load fills Combo1 with the company's factories
 * read from the database. Picking one fills Combo2 with that factory's deals and Text1 with its
 * value. Command1_Click runs the chosen deal through RunOperation, shows kFactorySold and accepts.
 * Only Combo1 has a click handler; Combo2 is just read at confirmation. As in the purchase window,
 * the constructor does not call Form_Load.
 */
#include "team/dialogs/ui/ShopSell.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "team/dialogs/Factories.h"
#include "team/dialogs/ui/DialogChrome.h"

namespace team {

ShopSell::ShopSell(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  SetUpDialog(this, QStringLiteral("ShopSell"), QStringLiteral("厂房出售"), 7830, 5385);
  OneTabStrip(this, QStringLiteral("厂房业务"), {150, 150, 1800, 360});
  parts = AddFactoryDialogParts(this, QStringLiteral("Label7"));
  // The shared parts carry a limit label that only the purchase window fills.
  parts.lbl[0]->hide();  // no limit line here
  common::Label(this, QStringLiteral("Label13"), QStringLiteral("厂房"), {3000, 870, 700, 330});
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), {3800, 820, 2700, 360}, {}, [this] { Combo1_Click(); });
  common::Label(this, QStringLiteral("Label12"), QStringLiteral("业务"), {3000, 1470, 700, 330});
  Combo2 = common::Combo(this, QStringLiteral("Combo2"), {3800, 1420, 2700, 360});
  common::Label(this, QStringLiteral("Label17"), QStringLiteral("总投资"), {3000, 2070, 800, 330});
  Text1 = common::TextBox(this, QStringLiteral("Text1"), {3800, 2020, 2700, 360});
  Text1->setReadOnly(true);
  Text1->setEnabled(false);
  lblMem = common::Label(this, QStringLiteral("lblMem"), QString(), {300, 4290, 7230, 300});
  lblMem->setFont(common::SongTi(9));
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("确认"), {4850, 4800, 1250, 450},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), {6250, 4800, 1250, 450},
                            [this] { Command2_Click(); });
  Command1->setDefault(true);
  common::AddCaptionBar(this);
}

void ShopSell::Form_Load() {
  v是否出售 = false;
  lblMem->setText(FactorySaleTermsLine(book_));
  Combo1->clear();
  // Combo2 and Text1 are cleared too, so the deals and value of a factory chosen before the reload
  // do not remain.
  Combo2->clear();
  Text1->clear();
  // Combo1 was cleared above, so a failed read leaves it empty rather than holding a stale list.
  common::WithDbErrorShown(ctx_, [&] { Combo1->addItems(CompanyFactoryItems(ctx_)); });
  Combo1->setCurrentIndex(-1);
  ShowPriceLines(parts, FactoryPriceLines(book_));
}

void ShopSell::Combo1_Click() {
  // Clearing first means that emptying the factory choice also leaves no deals to pick.
  Combo2->clear();
  if (Combo1->currentText().isEmpty()) return;
  const FactoryDeals deals = DealsOfFactory(book_, Combo1->currentText());
  Combo2->addItems(deals.deals);
  Text1->setText(deals.value);
  // The first deal is preselected, so Combo2 is empty at confirmation only when the factory has no
  // deals, which kNoFactoryDeal then refuses.
  Combo2->setCurrentIndex(0);
}

void ShopSell::Command1_Click() {
  if (RefuseEmptyChoice(ctx_, {{Combo1, kNoFactoryType}, {Combo2, kNoFactoryDeal}})) return;
  if (!RunOperation(ctx_, {Command1, Command2},
                    [&] { return DealOnFactory(ctx_, book_, Combo1->currentText(), Combo2->currentText()); }))
    return;
  // The flag is set, and the message shown, only after the deal has gone through.
  v是否出售 = true;
  ctx_.messages->show(kFactorySold, platform::Icon::Information);
  accept();
}

}  // namespace team
