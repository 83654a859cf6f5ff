/*
 * Builds the factory, production-line and depreciation frames, and moves each frame's form into
 * and out of its controls. Each constructor places captions, boxes and lists in twips on its group
 * box. show() copies a form into the controls and read() returns a form built from them. The
 * factory and line frames keep the last shown form in shown_, so read() starts from it and carries
 * back fields that no control edits, such as a row's present flag and a line's colour. The
 * depreciation frame builds its form from the controls alone.
 */
#include "ruleeditor/ui/AssetFrames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/ui/Controls.h"
#include "platform/ui/VbColor.h"
#include "ruleeditor/ui/FrameControls.h"

namespace ruleeditor {

namespace {
// Row r of the factory frame takes kFactories[r] as its caption and kFactoryBoxes[r] as the stem
// of its box and list names.
const char* const kFactories[3] = {"大厂房", "中厂房", "小厂房"};
const char* const kFactoryBoxes[3] = {"U大厂房", "U中厂房", "U小厂房"};
// Rows of the big and the small factory, the only two whose 买价 and 售价 are coupled.
constexpr int kBig = 0, kSmall = 2;
}  // namespace

// A header row sits at 950 twips and the three factory rows are 480 apart from 1400 (1400, 1880,
// 2360). Boxes 0..2 are unit boxes with "）W". Box 3 (容量) is a plain centred box followed by 条.
FactoryRulesFrame::FactoryRulesFrame(QWidget* window)
    : frame(RuleFrame(window, QStringLiteral("F厂房规则"), QStringLiteral("厂房规则"))) {
  Caption(frame, QStringLiteral("厂房上限"), 300, 500);
  txt厂房上限 = common::TextBox(frame, QStringLiteral("txt厂房上限"), {1300, 500, 700, 330});
  const char* headers[7] = {"厂房", "启用", "买价", "年租金", "售价", "容量", "处理方式"};
  const int columns[7] = {300, 1300, 2100, 3600, 5100, 6600, 7800};
  for (int c = 0; c < 7; ++c) Caption(frame, QString::fromUtf8(headers[c]), columns[c], 950);
  for (int r = 0; r < 3; ++r) {
    const int y = 1400 + r * 480;
    const QString name = QString::fromUtf8(kFactoryBoxes[r]);
    Caption(frame, QString::fromUtf8(kFactories[r]), 300, y);
    chk厂房启用[r] = common::CheckBox(frame, FieldName("chk厂房启用", r), QString(), {1400, y, 300, 330});
    const int xs[3] = {1900, 3400, 4900};
    for (int b = 0; b < 3; ++b)
      boxes[r][b] = UnitBox(frame, FieldName(name.toUtf8().constData(), b), xs[b], y, 700, QStringLiteral("）W"));
    boxes[r][3] = common::TextBox(frame, FieldName(name.toUtf8().constData(), 3), {6600, y, 500, 330});
    boxes[r][3]->setAlignment(Qt::AlignCenter);
    Caption(frame, QStringLiteral("条"), 7150, y);
    saleTerms[r] = common::Combo(frame, name + QStringLiteral("处理"), {7800, y, 1100, 330}, SaleTermItems());
    // Only a user's typing couples the boxes: a show puts each stored value in its own box.
    if (r != 1)
      for (int b : {0, 2}) QObject::connect(boxes[r][b], &QLineEdit::textEdited, frame, [this, r, b] { couple(r, b); });
  }
}

// Index 0 copies 买价 into 售价 and index 2 copies 售价 into 买价; any other index changes nothing.
// setText does not emit textEdited, so the copy never calls couple again.
void FactoryRulesFrame::couple(int row, int index) {
  if (index == 0) boxes[row][2]->setText(boxes[row][0]->text());
  if (index == 2) boxes[row][0]->setText(boxes[row][2]->text());
}

// Row 0 and row 2 have entry points; row 1 is coupled neither here nor in the constructor.
void FactoryRulesFrame::U大厂房_Change(int index) { couple(kBig, index); }
void FactoryRulesFrame::U小厂房_Change(int index) { couple(kSmall, index); }

// A row whose present flag is false leaves its controls as they were, while the limit box is set
// in every case. SelectItem adds a stored 处理方式 that is not a list item, so it is read back
// unchanged.
void FactoryRulesFrame::show(const FactoryForm& form) {
  shown_ = form;
  txt厂房上限->setText(form.factoryLimit);
  for (int r = 0; r < 3; ++r) {
    const FactoryRow& row = form.rows[r];
    if (!row.present) continue;
    chk厂房启用[r]->setChecked(row.enabled);
    const QString values[4] = {row.price, row.rent, row.salePrice, row.capacity};
    for (int b = 0; b < 4; ++b) boxes[r][b]->setText(values[b]);
    SelectItem(saleTerms[r], row.saleTerm);
  }
}

// All three rows are overwritten from the controls, present or not, so a missing row returns
// whatever its controls hold. Fields with no control keep their shown values.
FactoryForm FactoryRulesFrame::read() const {
  FactoryForm form = shown_;
  form.factoryLimit = txt厂房上限->text();
  for (int r = 0; r < 3; ++r) {
    FactoryRow& row = form.rows[r];
    row.enabled = chk厂房启用[r]->isChecked();
    row.price = boxes[r][0]->text();
    row.rent = boxes[r][1]->text();
    row.salePrice = boxes[r][2]->text();
    row.capacity = boxes[r][3]->text();
    row.saleTerm = saleTerms[r]->currentText();
  }
  return form;
}

// Rows 1..5 are 500 twips apart from 900, and index 0 of each array stays null. The row[] table
// points at the member arrays so that one loop makes the seven unit boxes, column c at x = 1900 +
// c*1050 (c=6, 残值, at 8200).
LineRulesFrame::LineRulesFrame(QWidget* window, std::function<void(int)> onColourClick)
    : frame(RuleFrame(window, QStringLiteral("F生产线规则"), QStringLiteral("生产线规则"))) {
  const char* headers[10] = {"生产线",   "启用",   "购置费", "安装周期", "生产周期",
                             "转产周期", "转产费", "维修费", "残值",     "颜色"};
  const int columns[10] = {300, 1450, 2050, 3050, 4100, 5150, 6250, 7300, 8400, 9400};
  for (int c = 0; c < 10; ++c) Caption(frame, QString::fromUtf8(headers[c]), columns[c], 450);
  for (int i = 1; i <= 5; ++i) {
    const int y = 900 + (i - 1) * 500;
    txt生产线[i] = common::TextBox(frame, FieldName("txt生产线", i), {300, y, 800, 330});
    Caption(frame, QStringLiteral("线"), 1130, y);
    chk启用[i] = common::CheckBox(frame, FieldName("chk启用", i), QString(), {1550, y, 300, 330});
    struct Box {
      std::array<QLineEdit*, 6>* boxes;
      const char* name;
      const char* unit;
    };
    const Box row[7] = {{&tb购置费, "tb购置费", "）W"},     {&tb安装周期, "tb安装周期", "）Q"},
                        {&tb生产周期, "tb生产周期", "）Q"}, {&tb转产周期, "tb转产周期", "）Q"},
                        {&tb转产费, "tb转产费", "）W"},     {&tb维修费, "tb维修费", "）W"},
                        {&tb残值, "tb残值", "）W"}};
    for (int c = 0; c < 7; ++c)
      (*row[c].boxes)[i] =
          UnitBox(frame, FieldName(row[c].name, i), 1900 + c * 1050, y, 430, QString::fromUtf8(row[c].unit));
    // A click on the swatch passes the row number i (1..5) to onColourClick.
    tb颜色[i] = common::Picture(frame, FieldName("tb颜色", i), {9400, y, 600, 330}, QPixmap(),
                                [onColourClick, i] { onColourClick(i); });
    tb颜色[i]->setFrameShape(QFrame::Box);
    tb颜色[i]->setCursor(Qt::PointingHandCursor);
  }
  Caption(frame, QStringLiteral("*安装周期为1，表示即买即用；"), 300, 3500);
  // Showing an empty form fills shown_ and gives every swatch a stylesheet before any stored form
  // arrives.
  show(LineForm());
}

// Frame row i is form row i-1. The colour is stored in shown_, where read() picks it up, and the
// swatch is painted with the name that platform::VbColor gives it.
void LineRulesFrame::setColour(int i, uint32_t colour) {
  shown_.rows[i - 1].colour = colour;
  tb颜色[i]->setStyleSheet(QStringLiteral("background-color: %1;").arg(platform::VbColor(colour).name()));
}

// Unlike the factory frame, this shows every row with no presence check. setColour stores each
// colour again in shown_.
void LineRulesFrame::show(const LineForm& form) {
  shown_ = form;
  for (int i = 1; i <= 5; ++i) {
    const LineRow& row = form.rows[i - 1];
    txt生产线[i]->setText(row.name);
    chk启用[i]->setChecked(row.enabled);
    tb购置费[i]->setText(row.price);
    tb安装周期[i]->setText(row.installPeriods);
    tb生产周期[i]->setText(row.productionPeriods);
    tb转产周期[i]->setText(row.changeoverPeriods);
    tb转产费[i]->setText(row.changeoverFee);
    tb维修费[i]->setText(row.maintenance);
    tb残值[i]->setText(row.residual);
    setColour(i, row.colour);
  }
}

// Colour has no edit box, so it comes from shown_ as show() or the last setColour() left it.
LineForm LineRulesFrame::read() const {
  LineForm form = shown_;
  for (int i = 1; i <= 5; ++i) {
    LineRow& row = form.rows[i - 1];
    row.name = txt生产线[i]->text();
    row.enabled = chk启用[i]->isChecked();
    row.price = tb购置费[i]->text();
    row.installPeriods = tb安装周期[i]->text();
    row.productionPeriods = tb生产周期[i]->text();
    row.changeoverPeriods = tb转产周期[i]->text();
    row.changeoverFee = tb转产费[i]->text();
    row.maintenance = tb维修费[i]->text();
    row.residual = tb残值[i]->text();
  }
  return form;
}

// Five rows 480 twips apart from 1100. The line name is a label set 30 twips lower than the boxes.
DepreciationFrame::DepreciationFrame(QWidget* window)
    : frame(RuleFrame(window, QStringLiteral("F生产线折旧"), QStringLiteral("生产线折旧"))) {
  Caption(frame, QStringLiteral("生产线"), 300, 550);
  Caption(frame, QStringLiteral("建成\n第1年"), 2300, 400);
  Caption(frame, QStringLiteral("建成\n第2-6年"), 4500, 400);
  for (int i = 1; i <= 5; ++i) {
    const int y = 1100 + (i - 1) * 480;
    lbl生产线1[i] = common::Label(frame, FieldName("lbl生产线1", i), QString(), {300, y + 30, 1300, 330});
    tb第1年[i] = UnitBox(frame, FieldName("tb第1年", i), 1900, y, 700, QStringLiteral("）W"));
    tb第2年[i] = UnitBox(frame, FieldName("tb第2年", i), 4100, y, 700, QStringLiteral("）W/年"));
  }
  show(DepreciationForm());
}

void DepreciationFrame::show(const DepreciationForm& form) {
  for (int i = 1; i <= 5; ++i) {
    lbl生产线1[i]->setText(form.rows[i - 1].name);
    tb第1年[i]->setText(form.rows[i - 1].firstYear);
    tb第2年[i]->setText(form.rows[i - 1].laterYears);
  }
}

// The name comes back from the label, so it is whatever show() last put there.
DepreciationForm DepreciationFrame::read() const {
  DepreciationForm form;
  for (int i = 1; i <= 5; ++i) form.rows[i - 1] = {lbl生产线1[i]->text(), tb第1年[i]->text(), tb第2年[i]->text()};
  return form;
}

}  // namespace ruleeditor
