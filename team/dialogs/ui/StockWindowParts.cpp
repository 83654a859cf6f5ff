/*
 * Creates the stock-window layout inside a given dialog and refreshes it afterwards.
 * AddStockWindowParts returns pointers to the widgets it made, with nothing chosen.
 * ShowItemsOfType runs after a type is picked. ShowQuote runs after a quote is worked out.
 * ChosenQuantity reads the quantity list. The buttons get no handlers here, so the calling window
 * connects them.
 */
#include "team/dialogs/ui/StockWindowParts.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Numbers.h"
#include "common/ui/Controls.h"
#include "team/dialogs/StockDeals.h"

namespace team {

StockWindowParts AddStockWindowParts(QDialog* dialog, const QString& nameList, const QString& quantityList,
                                     const QString& note) {
  StockWindowParts parts;
  QLabel* picture = common::Label(dialog, QStringLiteral("Image1"), QString(), {450, 900, 1800, 1800});
  picture->setPixmap(common::IconTile(QColor(0x3a, 0x7b, 0xc8), QStringLiteral("库"), 96));
  const char* labels[4] = {"类型", "名称", "数量", "金额"};
  // The four captions step down by 600 twips: i = 2 puts 数量 at y 870 + 1200 = 2070, the same row
  // as the quantity list.
  for (int i = 0; i < 4; ++i)
    common::Label(dialog, common::ArrayName("Label1", i), QString::fromUtf8(labels[i]),
                  {3000, 870 + i * 600, 800, 330});
  parts.type =
      common::Combo(dialog, QStringLiteral("Combo1"), {3900, 820, 3000, 360}, {kRawMaterialType, kProductType});
  parts.name = common::Combo(dialog, nameList, {3900, 1420, 3000, 360});
  QStringList quantities;
  // The quantity list holds exactly the texts "1" to "30".
  for (int q = 1; q <= 30; ++q) quantities << QString::number(q);
  parts.quantity = common::Combo(dialog, quantityList, {3900, 2020, 3000, 360}, quantities);
  parts.Text2 = common::TextBox(dialog, QStringLiteral("Text2"), {3900, 2620, 3000, 360});
  parts.Text2->setReadOnly(true);
  // Text1 is placed far to the right and then hidden. It only carries the value for the caller to
  // read.
  parts.Text1 = common::TextBox(dialog, QStringLiteral("Text1"), {9000, 2620, 1000, 360});
  parts.Text1->setReadOnly(true);
  parts.Text1->hide();
  common::Label(dialog, QStringLiteral("Label2"), note, {3000, 3300, 4000, 330});
  parts.Command1 = common::Button(dialog, QStringLiteral("Command1"), QStringLiteral("确认"), {4850, 4500, 1250, 450});
  parts.Command2 = common::Button(dialog, QStringLiteral("Command2"), QStringLiteral("取消"), {6250, 4500, 1250, 450});
  parts.Command1->setDefault(true);
  // With no quantity chosen, ChosenQuantity reads "" and gives 0 until the user picks one.
  for (QComboBox* box : {parts.type, parts.name, parts.quantity}) box->setCurrentIndex(-1);
  return parts;
}

void ShowItemsOfType(StockWindowParts& parts, const rules::RuleBook& book) {
  parts.name->clear();
  parts.name->addItems(StockItemsOfType(book, parts.type->currentText()));
  parts.name->setCurrentIndex(-1);
  parts.quantity->setCurrentIndex(-1);
  parts.Text2->clear();
}

void ShowQuote(StockWindowParts& parts, const std::optional<std::pair<double, double>>& valueAndAmount) {
  parts.Text1->clear();
  parts.Text2->clear();
  // There are three cases. With a quote, both boxes are formatted from it. With a type but no
  // name, both show "0". In every other case, including a name chosen without a quote, both stay
  // empty.
  if (valueAndAmount) {
    parts.Text1->setText(common::FormatNumber(valueAndAmount->first));
    parts.Text2->setText(common::FormatNumber(valueAndAmount->second));
  } else if (parts.name->currentText().isEmpty() && !parts.type->currentText().isEmpty()) {
    parts.Text1->setText(QStringLiteral("0"));
    parts.Text2->setText(QStringLiteral("0"));
  }
}

// QString::toInt gives 0 for "", so no choice counts as 0; "12" gives 12.
int ChosenQuantity(const QComboBox* quantity) { return quantity->currentText().toInt(); }

}  // namespace team
