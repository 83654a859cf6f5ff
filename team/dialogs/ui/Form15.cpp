#include "team/dialogs/ui/Form15.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/Numbers.h"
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

void Form15::Combo1_Click() {
  parts.name->clear();
  parts.name->addItems(StockItemsOfType(book_, parts.type->currentText()));
  parts.name->setCurrentIndex(-1);
  parts.quantity->setCurrentIndex(-1);
  parts.Text2->clear();
}

void Form15::Combo2_Click() {
  if (parts.quantity->currentText().isEmpty()) return;
  parts.Text1->clear();
  parts.Text2->clear();
  const auto quote = QuoteEmergencyPurchase(book_, parts.type->currentText(), parts.name->currentText(),
                                            ChosenQuantity(parts.quantity));
  if (!quote) {
    if (parts.name->currentText().isEmpty() && !parts.type->currentText().isEmpty()) {
      parts.Text1->setText(QStringLiteral("0"));
      parts.Text2->setText(QStringLiteral("0"));
    }
    return;
  }
  parts.Text1->setText(common::FormatNumber(quote->normalCost));
  parts.Text2->setText(common::FormatNumber(quote->price));
}

void Form15::Command1_Click() {
  const struct {
    QComboBox* box;
    QString message;
  } checks[3] = {{parts.type, QStringLiteral("请选择类型！")},
                 {parts.quantity, QStringLiteral("请填写交易数量！")},
                 {parts.name, QStringLiteral("请填写交易名称！")}};
  for (const auto& check : checks)
    if (check.box->currentText().isEmpty()) {
      ctx_.messages->show(check.message, platform::Icon::Information);
      check.box->setFocus();
      return;
    }
  common::WithDbErrorShown(ctx_, [&] {
    QString answer;
    {
      parts.Command1->setEnabled(false);
      parts.Command2->setEnabled(false);
      BusyCursor busy;
      answer = BuyInEmergency(ctx_, book_, parts.type->currentText(), parts.name->currentText(),
                              ChosenQuantity(parts.quantity));
    }
    if (!answer.isEmpty()) {
      ctx_.messages->show(answer, platform::Icon::Information);
      parts.name->setFocus();
      return;
    }
    ctx_.messages->show(kPurchaseDone, platform::Icon::Information);
    accept();
  });
  parts.Command1->setEnabled(true);
  parts.Command2->setEnabled(true);
}

}  // namespace team
