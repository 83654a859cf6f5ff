/*
 * Lets the user order raw materials in up to five rows and lists the company's material orders
 * below. Form_Load takes the material names, payment texts, visibility and notes from
 * LoadRawOrderForm, with no database access. It moves the visible rows up into a gap-free block
 * starting at firstRowY_. Check1 switches the grid between all orders and only those not yet
 * arrived, reloading from the database each time. 订购 collects all five quantity texts in row order
 * and gives them to PlaceRawOrder.
 */
#include "team/dialogs/ui/OrderYuancailiao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "team/dialogs/RawMaterialOrder.h"
#include "team/dialogs/ui/DialogChrome.h"

namespace team {

namespace {
// The row layout is in twips: rows start at 900 and repeat every 330 + 30 = 360.
constexpr int kRowTop = 900;
constexpr int kRowHeight = 330;
constexpr int kRowGap = 30;
// Twips widths of the six order grid columns, in header order.
const int kGridWidths[6] = {500, 1800, 1200, 2000, 2000, 1000};
}  // namespace

OrderYuancailiao::OrderYuancailiao(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  SetUpDialog(this, QStringLiteral("OrderYuancailiao"), QStringLiteral("原材料订单业务"), 9570, 8175);
  const char* titles[3] = {"原材料", "数量", "付款方式"};
  const int lefts[3] = {600, 2400, 4200};
  for (int c = 0; c < 3; ++c)
    common::Label(this, common::ArrayName("Label1", c), QString::fromUtf8(titles[c]), {lefts[c], 500, 1500, 330});
  // The leading empty entry means "none", giving eleven choices: "" and 1 to 10.
  QStringList quantities{QString()};
  for (int q = 1; q <= 10; ++q) quantities << QString::number(q);
  for (int i = 0; i < 5; ++i) {
    const int top = kRowTop + i * (kRowHeight + kRowGap);
    Combo1[i] = common::Combo(this, common::ArrayName("Combo1", i), {lefts[0], top, 1500, kRowHeight});
    Text1[i] = common::Combo(this, common::ArrayName("Text1", i), {lefts[1], top, 1500, kRowHeight}, quantities);
    Combo2[i] = common::Combo(this, common::ArrayName("Combo2", i), {lefts[2], top, 1800, kRowHeight},
                              {QStringLiteral("现金"), QStringLiteral("应付账款")});
    // An editable box lets setCurrentText show any payment text from the form, even one not among
    // the two entries.
    Combo2[i]->setEditable(true);
  }
  lblPaymentNote = common::Label(this, QStringLiteral("lblPaymentNote"), QString(), {6150, kRowTop, 3000, 700});
  lblPaymentNote->setWordWrap(true);
  lblPaymentNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* panel = common::Named(new QFrame(this), QStringLiteral("Picture1"));
  panel->setFrameShape(QFrame::Box);
  platform::PlaceTwips(panel, 420, 2800, 8730, 1900);
  const char* help[6] = {"原材料是企业生产的重要保证。原材料不足将导致企业停产，但是过多的原材料",
                         "",
                         "将占用过多的流动资金。",
                         "签订采购合同时要注意提前期:",
                         "",
                         "货物到达企业时，必须照单全收，并按规定支付原料费或计入应付账款。"};
  // help[1] is skipped, so Label6[1] stays null; Label6[4] starts empty and later holds the red
  // lead-time line.
  for (int i = 0, line = 0; i < 6; ++i) {
    if (i == 1) continue;  // the design has no line 1
    Label6[i] = common::Label(panel, common::ArrayName("Label6", i), QString::fromUtf8(help[i]),
                              {180, 120 + line++ * 345, 8400, 330});
  }
  Label6[4]->setStyleSheet(QStringLiteral("color: #c00000;"));
  Check1 = common::CheckBox(this, QStringLiteral("Check1"), QStringLiteral("仅显示未到货订单"), {600, 4900, 2600, 330},
                            [this] { Check1_Click(); });
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("订购"), {5850, 4830, 1400, 450},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("退出"), {7500, 4830, 1400, 450},
                            [this] { Command2_Click(); });
  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), {420, 5400, 8730, 2600});
  common::AddCaptionBar(this);
  // The first row's pixel y, read after placement, is the base for repacking in Form_Load.
  firstRowY_ = Combo1[0]->y();
}

void OrderYuancailiao::Form_Load() {
  const RawOrderForm form = LoadRawOrderForm(book_);
  int k = 0;
  for (int i = 0; i < 5; ++i) {
    // form.rows must hold at least five rows.
    const RawOrderRow& row = form.rows[i];
    Combo1[i]->clear();
    Combo1[i]->addItem(row.material);
    Combo1[i]->setEnabled(false);
    // Quantities reset to no selection on every load, so currentText is empty for each row.
    Text1[i]->setCurrentIndex(-1);
    Combo2[i]->setCurrentText(row.payment);
    Combo2[i]->setEnabled(false);
    for (QWidget* box :
         {static_cast<QWidget*>(Combo1[i]), static_cast<QWidget*>(Text1[i]), static_cast<QWidget*>(Combo2[i])}) {
      box->setVisible(row.shown);
      // Visible rows take slots 0, 1, 2 and so on. For example, if row 0 is hidden, row 1 moves to
      // firstRowY_. A hidden row is placed at the next free slot but not shown.
      box->move(box->x(), firstRowY_ + k * platform::TwipsToPixels(kRowHeight + kRowGap));
    }
    if (row.shown) ++k;
  }
  Label6[4]->setText(form.leadTimeLine);
  lblPaymentNote->setText(form.paymentNote);
  // The note takes space only when the form has one.
  lblPaymentNote->setVisible(!form.paymentNote.isEmpty());
  Check1->setChecked(true);
  // The grid is loaded by this direct call, with the filter just set.
  Check1_Click();
}

void OrderYuancailiao::Check1_Click() { LoadMaterialOrderGrid(); }

void OrderYuancailiao::LoadMaterialOrderGrid() {
  QVector<MaterialOrderLine> lines;
  // On a database failure, lines stays empty and the grid is rebuilt with only its header and a
  // blank row.
  common::WithDbErrorShown(ctx_, [&] { lines = LoadMaterialOrders(ctx_, Check1->isChecked()); });
  Grid1->Clear();
  // One header row plus one blank row at the bottom: three orders give five rows, with 1 to 3
  // filled and row 4 empty.
  Grid1->setRows(int(lines.size()) + 2);
  Grid1->setCols(6);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(1);
  Grid1->setRowHeightTwipsAll(360);
  const QStringList headers{QString(),
                            QStringLiteral("名称"),
                            QStringLiteral("数量"),
                            QStringLiteral("下单"),
                            QStringLiteral("到期"),
                            QStringLiteral("付款")};
  for (int c = 0; c < 6; ++c) {
    Grid1->setColWidthTwips(c, kGridWidths[c]);
    Grid1->setTextMatrix(0, c, headers[c]);
  }
  for (int i = 0; i < lines.size(); ++i) {
    const int r = i + 1;
    const MaterialOrderLine& line = lines[i];
    // Column 0 numbers the lines from 1; the last column shows √ for an arrived order and ×,
    // turned red below, otherwise.
    const QStringList cells{QString::number(r), line.material,
                            line.quantity,      line.ordered,
                            line.due,           line.arrived ? QStringLiteral("√") : QStringLiteral("×")};
    for (int c = 0; c < 6; ++c) Grid1->setTextMatrix(r, c, cells[c]);
    if (!line.arrived) Grid1->setCellForeColor(r, 5, QColor(0xff, 0, 0));
    // Even-indexed lines are white and odd ones grey, across columns 1 to 5 only.
    Grid1->setCellBackColor(r, 1, r, 5, i % 2 == 0 ? QColor(0xff, 0xff, 0xff) : QColor(0xe0, 0xe0, 0xe0));
  }
}

void OrderYuancailiao::Command1_Click() {
  QStringList quantities;
  for (QComboBox* box : Text1) quantities << box->currentText();
  // Joining all five texts, hidden rows included, and trimming the result tells whether any
  // quantity was chosen at all.
  if (quantities.join(QString()).trimmed().isEmpty()) {
    ctx_.messages->show(kNoOrderQuantity, platform::Icon::Information);
    Text1[0]->setFocus();
    return;
  }
  // All five texts go in row order, with "" for rows left unset.
  if (!RunOperation(ctx_, {Command1, Command2}, [&] { return PlaceRawOrder(ctx_, book_, quantities); })) return;
  ctx_.messages->show(kRawOrderPlaced, platform::Icon::Information);
  accept();
}

}  // namespace team
