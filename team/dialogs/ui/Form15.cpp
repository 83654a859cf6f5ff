/*
 * Runs an emergency purchase. Choosing a type fills the name list. Choosing a quantity or a name
 * prices the deal from the rule book alone and shows the normal cost beside the emergency price.
 * 确认 checks the three lists, then buys under RunOperation, which reports any refusal. Only a
 * completed purchase shows the done message and closes the dialog.
 */
#include "team/dialogs/ui/Form15.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "team/dialogs/StockDeals.h"
#include "team/dialogs/ui/DialogChrome.h"

namespace team {

Form15::Form15(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  SetUpDialog(this, QStringLiteral("Form15"), QStringLiteral("紧急采购"), 7860, 5160);
  OneTabStrip(this, QStringLiteral("紧急采购"), {150, 150, 1800, 360});
  parts = AddStockWindowParts(this, QStringLiteral("Combo3"), QStringLiteral("Combo2"),
                              QStringLiteral("用于紧急采购时使用。"));
  connect(parts.type, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(parts.quantity, &QComboBox::activated, this, [this] { Combo2_Click(); });
  connect(parts.name, &QComboBox::activated, this, [this] { Combo2_Click(); });
  connect(parts.Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(parts.Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  common::AddCaptionBar(this);
}

void Form15::Combo1_Click() { ShowItemsOfType(parts, book_); }

void Form15::Combo2_Click() {
  // Without a quantity nothing is priced, so choosing a name first leaves the shown quote
  // untouched until a quantity is picked.
  if (parts.quantity->currentText().isEmpty()) return;
  const auto quote = QuoteEmergencyPurchase(book_, parts.type->currentText(), parts.name->currentText(),
                                            ChosenQuantity(parts.quantity));
  ShowQuote(parts, quote ? std::optional(std::pair(quote->normalCost, quote->price)) : std::nullopt);
}

void Form15::Command1_Click() {
  // The lists are checked in the order type, quantity, name.
  if (RefuseEmptyChoice(ctx_, {{parts.type, QStringLiteral("请选择类型！")},
                               {parts.quantity, QStringLiteral("请填写交易数量！")},
                               {parts.name, QStringLiteral("请填写交易名称！")}}))
    return;
  if (!RunOperation(ctx_, {parts.Command1, parts.Command2}, [&] {
        return BuyInEmergency(ctx_, book_, parts.type->currentText(), parts.name->currentText(),
                              ChosenQuantity(parts.quantity));
      })) {
    // After a refusal or a database failure, the dialog stays open and focus returns to the name
    // list.
    parts.name->setFocus();
    return;
  }
  ctx_.messages->show(kPurchaseDone, platform::Icon::Information);
  accept();
}

}  // namespace team
