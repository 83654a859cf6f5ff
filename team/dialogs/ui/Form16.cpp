#include "team/dialogs/ui/Form16.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/Numbers.h"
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
  parts.Text2->setEnabled(false);
  connect(parts.type, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(parts.name, &QComboBox::activated, this, [this] { Combo2_Click(); });
  connect(parts.quantity, &QComboBox::activated, this, [this] { Combo3_Click(); });
  connect(parts.Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(parts.Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  common::AddCaptionBar(this);
}

void Form16::Combo1_Click() {
  parts.name->clear();
  parts.name->addItems(StockItemsOfType(book_, parts.type->currentText()));
  parts.name->setCurrentIndex(-1);
  parts.quantity->setCurrentIndex(-1);
  parts.Text2->clear();
}

void Form16::Combo2_Click() {
  parts.quantity->setCurrentIndex(-1);
  parts.Text2->clear();
}

void Form16::Combo3_Click() {
  parts.Text1->clear();
  parts.Text2->clear();
  common::WithDbErrorShown(ctx_, [&] {
    const auto quote = QuoteStockSale(ctx_, book_, parts.type->currentText(), parts.name->currentText(),
                                      ChosenQuantity(parts.quantity));
    if (!quote) {
      if (parts.name->currentText().isEmpty() && !parts.type->currentText().isEmpty()) {
        parts.Text1->setText(QStringLiteral("0"));
        parts.Text2->setText(QStringLiteral("0"));
      }
      return;
    }
    parts.Text1->setText(common::FormatNumber(quote->value));
    parts.Text2->setText(common::FormatNumber(quote->cash));
  });
}

void Form16::Command1_Click() {
  const struct {
    QComboBox* box;
    QString message;
  } checks[3] = {{parts.type, QStringLiteral("请选择类型！")},
                 {parts.name, QStringLiteral("请填写名称！")},
                 {parts.quantity, QStringLiteral("请填写数量！")}};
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
      answer = SellStock(ctx_, book_, parts.type->currentText(), parts.name->currentText(),
                         ChosenQuantity(parts.quantity));
    }
    if (!answer.isEmpty()) {
      ctx_.messages->show(answer, platform::Icon::Information);
      parts.quantity->setFocus();
      return;
    }
    ctx_.messages->show(kStockSaleDone, platform::Icon::Information);
    accept();
  });
  parts.Command1->setEnabled(true);
  parts.Command2->setEnabled(true);
}

}  // namespace team
