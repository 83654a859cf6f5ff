/*
 * Lets the user deliver one of the company's undelivered orders. Form_Load sets the penalty line,
 * fills Grid3 with undelivered orders and disables 交货. A row click copies that row's cells into
 * nine read-only boxes, using the column map in kFields. 交货 builds a DeliveryRequest from the
 * boxes and runs DeliverChosenOrder. A success clears the boxes and reloads the grid, so the
 * delivered order disappears.
 */
#include "team/dialogs/ui/OrderJiaoHuo.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "orders/CompanyOrders.h"
#include "orders/ui/OrderSee.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "team/dialogs/Delivery.h"
#include "team/dialogs/ui/DialogChrome.h"

namespace team {

namespace {
// Each field and the grid column it copies.
struct Field {
  // Caption shown beside the field's box.
  const char* label;
  // Grid3 column the field is read from.
  int column;
};
// The order here matches FieldIndex and Text1, so entry i fills box i. For example, kWindow (2)
// reads grid column 8.
const Field kFields[9] = {{"订单号", 1}, {"产品", 3},     {"交货期", 8},   {"数量", 4},     {"总额", 6},
                          {"账期", 7},   {"到期时间", 9}, {"ISO9000", 11}, {"ISO14000", 12}};
// These values index both kFields and Text1, so they must keep the same order as kFields.
enum FieldIndex { kNumber, kProduct, kWindow, kQuantity, kTotal, kTerm, kDue, kIso9000, kIso14000 };
}  // namespace

OrderJiaoHuo::OrderJiaoHuo(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  SetUpDialog(this, QStringLiteral("OrderJiaoHuo"), QStringLiteral("订单交货业务"), 11865, 8055);
  OneTabStrip(this, QStringLiteral("未完成的订单"), {300, 150, 2200, 360});
  Grid3 = common::GridControl(this, QStringLiteral("Grid3"), {300, 510, 11265, 3300});
  Grid3->setFont(common::SongTi(9));
  connect(Grid3, &QTableWidget::cellClicked, this, [this](int row, int) { Grid3_Click(row); });
  for (int i = 0; i < 9; ++i) {
    // The fields fill three columns of three: i / 3 picks the column and i % 3 the row. For i = 4
    // that gives left 300 + 3800 = 4100 and top 3990 + 420 = 4410.
    const int left = 300 + (i / 3) * 3800, top = 3990 + (i % 3) * 420;
    common::Label(this, common::ArrayName("Label1", i), QString::fromUtf8(kFields[i].label),
                  {left, top + 30, 1000, 330});
    Text1[i] = common::TextBox(this, common::ArrayName("Text1", i), {left + 1050, top, 2400, 345});
    Text1[i]->setReadOnly(true);
    Text1[i]->setStyleSheet(QStringLiteral("background: #e0e0e0;"));
  }
  auto* help = common::Named(new QFrame(this), QStringLiteral("Frame1"));
  help->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: #f0f0f0; border: 1px solid #b0b0b0; }"));
  platform::PlaceTwips(help, 300, 5340, 11265, 2040);
  // The separate line counter stacks the six created labels without a gap. Label6[1] stays null,
  // and Label6[6] later holds the penalty line.
  for (int i = 0, line = 0; i < 7; ++i) {
    if (i == 1) continue;  // the design has no line 1
    Label6[i] = common::Label(help, common::ArrayName("Label6", i), QString(), {150, 90 + line++ * 315, 11000, 300});
  }
  // At least four lines must come back, since indexes 0 to 3 are read.
  const QStringList lines = orders::OrderHelpLines(QString());
  Label6[0]->setText(lines[0]);
  Label6[2]->setText(lines[1]);
  Label6[3]->setText(lines[2]);
  Label6[4]->setText(lines[3]);
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("交货"), {8700, 7470, 1300, 450},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("关闭"), {10200, 7470, 1300, 450},
                            [this] { Command2_Click(); });
  common::AddCaptionBar(this);
}

void OrderJiaoHuo::Form_Load() {
  Label6[6]->setText(PenaltyLine(book_));
  fillGrid();
  Command1->setEnabled(false);  // until an order is clicked
}

void OrderJiaoHuo::fillGrid() {
  common::WithDbErrorShown(
      ctx_, [&] { orders::FillCompanyOrderGrid(ctx_, Grid3, orders::OrderViewMode::NotDelivered, false); });
}

void OrderJiaoHuo::Grid3_Click(int row) {
  for (int i : {kNumber, kProduct, kQuantity, kTotal, kTerm, kDue, kWindow})
    Text1[i]->setText(Grid3->TextMatrix(row, kFields[i].column));
  // A cell reading "1" shows the certificate's name in its box; any other text leaves the box
  // empty.
  for (int i : {kIso9000, kIso14000})
    Text1[i]->setText(Grid3->TextMatrix(row, kFields[i].column) == QLatin1String("1")
                          ? QString::fromUtf8(kFields[i].label)
                          : QString());
  // A clicked row with no order number, such as a blank one, leaves 交货 disabled.
  Command1->setEnabled(!Text1[kNumber]->text().isEmpty());
}

void OrderJiaoHuo::Command1_Click() {
  // The request is built from the boxes, so it carries what the clicked row showed, not a fresh
  // read of the grid.
  const DeliveryRequest order{Text1[kNumber]->text(), Text1[kProduct]->text(), Text1[kQuantity]->text(),
                              Text1[kTotal]->text(),  Text1[kTerm]->text(),    Text1[kWindow]->text()};
  // Both buttons are held busy during delivery; a refusal keeps the current fields.
  if (!RunOperation(ctx_, {Command1, Command2}, [&] { return DeliverChosenOrder(ctx_, book_, order); })) {
    Command1->setEnabled(!order.number.isEmpty());  // a refused order stays chosen
    return;
  }
  ctx_.messages->show(kOrderDelivered, platform::Icon::Information);
  // The delivered order is gone from the list: nothing stays chosen, and 交货 waits for the next click.
  for (QLineEdit* field : Text1) field->clear();
  Command1->setEnabled(false);
  // The grid is reloaded after the fields are cleared, so no stale row stays matched to the boxes.
  fillGrid();
}

}  // namespace team
