/*
 * Builds the product-rule frame, a grid with one header row and one row per product, and the
 * purchase-rule frame of five raw materials with their emergency multiples. In each frame, show
 * copies a form onto the widgets and read builds a form back from them. While the product frame
 * fills its grid it raises a flag, so its cellChanged handler calls onEdited only for a user's
 * edit. showDirectCosts rewrites only the direct-cost column, under the same flag. The purchase
 * frame keeps the last form it showed and read starts from that copy, so fields without a widget
 * come back unchanged.
 */
#include "ruleeditor/ui/ProductFrames.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "ruleeditor/ui/FrameControls.h"

namespace ruleeditor {

ProductRulesFrame::ProductRulesFrame(QWidget* window, std::function<void()> onEdited)
    : frame(RuleFrame(window, QStringLiteral("F产品规则"), QStringLiteral("产品规则"))) {
  Grid1 = common::GridControl(frame, QStringLiteral("Grid1"), {150, 450, kFrameWidth - 300, 3050});
  Grid1->setFont(common::SongTi(9));
  filling_ = true;
  SetUpProductGrid();
  filling_ = false;
  // Only a user's edit of a cell is an edit (filling the grid is not).
  QObject::connect(Grid1, &QTableWidget::cellChanged, frame, [this, onEdited](int, int) {
    if (!filling_) onEdited();
  });
}

// Resets the grid to the header row alone, with the column count, the fixed row and column, the
// row heights and the captions. The constructor and show both start from this state.
void ProductRulesFrame::SetUpProductGrid() {
  Grid1->Clear();
  Grid1->setRows(1);
  Grid1->setCols(kProductColumns);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(1);
  Grid1->setRowHeightTwipsAll(480);
  Grid1->setRowHeightTwips(0, 600);
  for (int c = 0; c < kProductColumns; ++c) {
    // The narrow consumption columns carry their caption on two lines ("耗" over "R1").
    const QString caption = ProductColumnCaption(c);
    Grid1->setTextMatrix(0, c, c > kDirectCostColumn ? caption.left(1) + QLatin1Char('\n') + caption.mid(1) : caption);
    // Widths in the grid's twips: columns 0 and 1 get 600, the columns up to the direct-cost
    // column 900, and the narrow consumption columns after it 500.
    Grid1->setColWidthTwips(c, c <= 1 ? 600 : c <= kDirectCostColumn ? 900 : 500);
  }
  Grid1->setCellAlignment(0, 0, 0, kProductColumns - 1, Qt::AlignCenter);
}

// Rebuilds the grid from scratch, then writes form.rows[i-1] into grid row i, so data rows start
// at 1 and the header stays at row 0.
void ProductRulesFrame::show(const ProductForm& form) {
  filling_ = true;
  SetUpProductGrid();
  Grid1->setRows(1 + form.rows.size());
  for (int i = 1; i <= form.rows.size(); ++i) {
    const ProductRow& row = form.rows[i - 1];
    for (int c = 0; c < kProductColumns; ++c) {
      Grid1->setTextMatrix(i, c, row.cells.value(c));
      // Column 0 keeps whatever editability the setup gave it. Column 1 is made non-editable
      // because its tick, not its text, holds the enabled state.
      if (c >= 1) Grid1->setCellEditable(i, c, c != 1);
    }
    // The tick in column 1 mirrors row.enabled, and read takes enabled back from this check state.
    QTableWidgetItem* tick = Grid1->item(i, 1);
    tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
    tick->setCheckState(row.enabled ? Qt::Checked : Qt::Unchecked);
  }
  Grid1->setCellAlignment(1, 2, form.rows.size(), kProductColumns - 1, Qt::AlignCenter);
  // The flag is cleared only after every write, so no cellChanged raised during the fill reaches
  // onEdited.
  filling_ = false;
}

// Stops at the shorter of the form's rows and the grid's data rows, so a form with extra rows
// never grows the grid. For example, 5 form rows on a grid of 1 + 3 rows write only grid rows
// 1..3.
void ProductRulesFrame::showDirectCosts(const ProductForm& form) {
  filling_ = true;
  for (int i = 1; i <= form.rows.size() && i < Grid1->Rows(); ++i)
    Grid1->setTextMatrix(i, kDirectCostColumn, form.rows[i - 1].cells.value(kDirectCostColumn));
  filling_ = false;
}

// One ProductRow per data row. It takes every column's text in column order, the column-1 text
// included, and takes enabled from that row's tick.
ProductForm ProductRulesFrame::read() const {
  ProductForm form;
  for (int i = 1; i < Grid1->Rows(); ++i) {
    ProductRow row;
    for (int c = 0; c < kProductColumns; ++c) row.cells << Grid1->TextMatrix(i, c);
    row.enabled = Grid1->item(i, 1)->checkState() == Qt::Checked;
    form.rows << row;
  }
  return form;
}

PurchaseRulesFrame::PurchaseRulesFrame(QWidget* window)
    : frame(RuleFrame(window, QStringLiteral("F采购规则"), QStringLiteral("采购规则"))) {
  Caption(frame, QStringLiteral("普通原材料采购"), 300, 400)->setFont(common::HeiTi(10.5, true));
  const char* headers[4] = {"名称", "启用", "购买价格", "提前期"};
  const int columns[4] = {300, 1300, 2300, 4500};
  for (int c = 0; c < 4; ++c) Caption(frame, QString::fromUtf8(headers[c]), columns[c], 800);
  // Lead times are fixed captions rather than fields, so read never returns them.
  const char* leadTimes[5] = {"1个季度", "1个季度", "2个季度", "2个季度", "2个季度"};
  for (int k = 0; k < 5; ++k) {
    // Each material row lies 420 twips below the previous one: R1 at 1200, R5 at 1200 + 4*420 =
    // 2880.
    const int y = 1200 + k * 420;
    Caption(frame, QStringLiteral("R%1").arg(k + 1), 300, y);
    chk原材料启用[k] = common::CheckBox(frame, FieldName("chk原材料启用", k), QString(), {1400, y, 300, 330});
    U原料[k] = UnitBox(frame, FieldName("U原料", k), 1900, y, 700, QStringLiteral("）W/个"));
    Caption(frame, QString::fromUtf8(leadTimes[k]), 4500, y);
  }
  Caption(frame, QStringLiteral("紧急采购"), 300, 3450)->setFont(common::HeiTi(10.5, true));
  const char* emergency[4] = {"原材料", "购买倍数", "产成品", "购买倍数"};
  const int emergencyColumns[4] = {300, 1400, 3900, 5000};
  for (int c = 0; c < 4; ++c) Caption(frame, QString::fromUtf8(emergency[c]), emergencyColumns[c], 3850);
  for (int k = 0; k < 5; ++k) {
    // Emergency rows start at 4250 with the same 420 step, so R1/P1 sit at 4250 and R5/P5 at 5930.
    const int y = 4250 + k * 420;
    Caption(frame, QStringLiteral("R%1").arg(k + 1), 300, y);
    U紧急原料[k] = UnitBox(frame, FieldName("U紧急原料", k), 1200, y, 600, QStringLiteral("）倍"));
    Caption(frame, QStringLiteral("P%1").arg(k + 1), 3900, y);
    U紧急产品[k] = UnitBox(frame, FieldName("U紧急产品", k), 4800, y, 600, QStringLiteral("）倍"));
  }
}

void PurchaseRulesFrame::show(const PurchaseForm& form) {
  // Kept so that read can hand back the parts of the form that no widget shows.
  shown_ = form;
  // Bounded by both the form's material count and the five widgets. A form with 3 materials leaves
  // checkboxes and prices 4 and 5 as they were.
  for (int k = 0; k < form.materials.size() && k < 5; ++k) {
    chk原材料启用[k]->setChecked(form.materials[k].enabled);
    U原料[k]->setText(form.materials[k].price);
  }
  // All five multiples of each kind are written, by indexes 0..4 of both form lists.
  for (int k = 0; k < 5; ++k) {
    U紧急原料[k]->setText(form.materialMultiples[k]);
    U紧急产品[k]->setText(form.productMultiples[k]);
  }
}

PurchaseForm PurchaseRulesFrame::read() const {
  // Starting from shown_ returns materials beyond the fifth and every other member exactly as show
  // received them. Before any show, this is a default PurchaseForm.
  PurchaseForm form = shown_;
  for (int k = 0; k < form.materials.size() && k < 5; ++k) {
    form.materials[k].enabled = chk原材料启用[k]->isChecked();
    form.materials[k].price = U原料[k]->text();
  }
  for (int k = 0; k < 5; ++k) {
    form.materialMultiples[k] = U紧急原料[k]->text();
    form.productMultiples[k] = U紧急产品[k]->text();
  }
  return form;
}

}  // namespace ruleeditor
