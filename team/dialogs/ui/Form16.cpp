/*
 * Sells stock at the discount rate. Choosing a type fills the name list. Choosing a name resets
 * the quantity. Choosing a quantity asks the database for the stock's value and the cash it would
 * bring. 确认 checks the lists in the order type, name, quantity, then sells under RunOperation.
 * Only a completed sale shows the done message and closes the dialog.
 */
#include "team/dialogs/ui/Form16.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "team/dialogs/StockDeals.h"
#include "team/dialogs/ui/DialogChrome.h"

namespace team {

Form16::Form16(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  SetUpDialog(this, QStringLiteral("Form16"), QStringLiteral("处理库存"), 7860, 5160);
  OneTabStrip(this, QStringLiteral("处理库存"), {150, 150, 1800, 360});
  parts = AddStockWindowParts(this, QStringLiteral("Combo2"), QStringLiteral("Combo3"),
                              QStringLiteral("用于处理库存时使用。"));
  // The user cannot type into Text2 in this dialog.
  parts.Text2->setEnabled(false);
  connect(parts.type, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(parts.name, &QComboBox::activated, this, [this] { Combo2_Click(); });
  connect(parts.quantity, &QComboBox::activated, this, [this] { Combo3_Click(); });
  connect(parts.Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(parts.Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  common::AddCaptionBar(this);
}

void Form16::Combo1_Click() { ShowItemsOfType(parts, book_); }

void Form16::Combo2_Click() {
  // Index -1 empties the quantity list, so a quantity chosen for the previous name cannot be
  // carried over. Command1 then refuses until a quantity is chosen again, and the old figures in
  // Text2 are cleared.
  parts.quantity->setCurrentIndex(-1);
  parts.Text2->clear();
}

void Form16::Combo3_Click() {
  // The quote reads the company's stock, so unlike the purchase quote it runs inside
  // WithDbErrorShown.
  common::WithDbErrorShown(ctx_, [&] {
    const auto quote = QuoteStockSale(ctx_, book_, parts.type->currentText(), parts.name->currentText(),
                                      ChosenQuantity(parts.quantity));
    ShowQuote(parts, quote ? std::optional(std::pair(quote->value, quote->cash)) : std::nullopt);
  });
}

void Form16::Command1_Click() {
  if (RefuseEmptyChoice(ctx_, {{parts.type, QStringLiteral("请选择类型！")},
                               {parts.name, QStringLiteral("请填写名称！")},
                               {parts.quantity, QStringLiteral("请填写数量！")}}))
    return;
  if (!RunOperation(ctx_, {parts.Command1, parts.Command2}, [&] {
        return SellStock(ctx_, book_, parts.type->currentText(), parts.name->currentText(),
                         ChosenQuantity(parts.quantity));
      })) {
    // After a refusal or a database failure, focus goes to the quantity list so it can be
    // corrected.
    parts.quantity->setFocus();
    return;
  }
  ctx_.messages->show(kStockSaleDone, platform::Icon::Information);
  accept();
}

}  // namespace team
