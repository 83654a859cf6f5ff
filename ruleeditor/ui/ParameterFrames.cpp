/*
 * Builds the score, key-parameter and rounding frames and moves their forms into and out of the
 * controls. The score and key frames are laid out from tables of lines in two columns 5000 twips
 * apart. Each line names the form index its box or list takes, so screen order can differ from
 * index order. No frame here keeps a shown form: show() fills the controls and read() builds a
 * fresh form from them. SelectItem keeps stored list values that are not items.
 */
#include "ruleeditor/ui/ParameterFrames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/ui/Controls.h"
#include "ruleeditor/ui/FrameControls.h"

namespace ruleeditor {

namespace {

// k is the index of the line's U分数 box and form weight. sign and unit surround the box: + or -,
// then a unit.
struct ScoreLine {
  int k;
  const char* caption;
  const char* sign;
  const char* unit;
};

// The two columns as they stand on screen.
const ScoreLine kScoreLeft[] = {
    {0, "手工生产线", "+（", "）/条"},   {1, "半自动生产线", "+（", "）/条"}, {26, "超手工生产线", "+（", "）/条"},
    {2, "全自动生产线", "+（", "）/条"}, {3, "柔性生产线", "+（", "）/条"},   {4, "本地市场开发", "+（", "）"},
    {5, "区域市场开发", "+（", "）"},    {6, "国内市场开发", "+（", "）"},    {7, "亚洲市场开发", "+（", "）"},
    {8, "国际市场开发", "+（", "）"},    {9, "P1 产品研发", "+（", "）"},     {10, "P2 产品研发", "+（", "）"},
    {11, "P3 产品研发", "+（", "）"},    {12, "P4 产品研发", "+（", "）"},    {28, "P5 产品研发", "+（", "）"}};
// The left column holds indices 0..12, 26 and 28, and the right holds 13..19, 21..25 and 27. Index
// 20 has no line; the constructor makes its box.
const ScoreLine kScoreRight[] = {{13, "ISO9000", "+（", "）"},
                                 {14, "ISO14000", "+（", "）"},
                                 {15, "本地老大", "+（", "）"},
                                 {16, "区域老大", "+（", "）"},
                                 {17, "国内老大", "+（", "）"},
                                 {18, "亚洲老大", "+（", "）"},
                                 {19, "国际老大", "+（", "）"},
                                 {24, "大厂房", "+（", "）"},
                                 {27, "中厂房", "+（", "）"},
                                 {25, "小厂房", "+（", "）"},
                                 {21, "报表延时扣分", "-（", "）/分钟"},
                                 {22, "报表错误扣分", "-（", "）/次"},
                                 {23, "高利贷扣分", "-（", "）/10W"}};

// Shared twips for the header row, the first line and the score frame's line step. A 15-line
// column ends at 850 + 14*395 = 6380.
constexpr int kTop = 450;
constexpr int kFirstRow = 850;
constexpr int kStep = 395;

}  // namespace

// Each column puts 项目 at x and 分数 at x+2400. Each line then gets its caption at x, the sign at
// x+1800, the box at x+2200 and the unit at x+3150.
ScoreRulesFrame::ScoreRulesFrame(QWidget* window)
    : frame(RuleFrame(window, QStringLiteral("F加减分规则"), QStringLiteral("加减分规则"))) {
  auto column = [this](const ScoreLine* lines, int n, int x) {
    Caption(frame, QStringLiteral("项目"), x, kTop);
    Caption(frame, QStringLiteral("分数"), x + 2400, kTop);
    for (int r = 0; r < n; ++r) {
      const int y = kFirstRow + r * kStep;
      Caption(frame, QString::fromUtf8(lines[r].caption), x, y);
      Caption(frame, QString::fromUtf8(lines[r].sign), x + 1800, y);
      U分数[lines[r].k] = common::TextBox(frame, FieldName("U分数", lines[r].k), {x + 2200, y, 900, 330});
      U分数[lines[r].k]->setAlignment(Qt::AlignCenter);
      Caption(frame, QString::fromUtf8(lines[r].unit), x + 3150, y);
    }
  };
  column(kScoreLeft, 15, 300);
  column(kScoreRight, 13, 5300);
  // The advertising delay penalty: kept as stored, never shown (under 报表延时扣分).
  const QRect under = U分数[21]->geometry();
  U分数[20] = common::TextBox(frame, FieldName("U分数", 20), {});
  U分数[20]->setGeometry(under);
  U分数[20]->setVisible(false);
}

void ScoreRulesFrame::show(const ScoreForm& form) {
  // Hidden box 20 is filled as well, so its stored weight comes back unchanged from read().
  for (int k = 0; k < kScoreWeights; ++k) U分数[k]->setText(form.weights[k]);
}

ScoreForm ScoreRulesFrame::read() const {
  ScoreForm form;
  for (int k = 0; k < kScoreWeights; ++k) form.weights[k] = U分数[k]->text();
  return form;
}

namespace {

// A row of the key-parameter frame: a number box k (list -1) or list `list`.
struct KeyLine {
  // Index into U参数 and kUnits, or -1 when the line is a list.
  int k;
  // Index into lists, kListNames and kListCaptions, or -1 when the line is a number.
  int list;
  const char* unit;  // the number's unit, or the text after a list
};
const char* const kUnits[kKeyNumbers] = {"）%",    "）%",    "）W",    "）W/季", "）秒",   "）秒",   "）秒",   "）张",
                                         "）W/次", "）W/次", "）W/次", "）W/次", "）W/次", "）W/次", "）W/次", "）W"};
// The object name of list l, which does not follow l's number.
const char* const kListNames[kKeyLists] = {"Combo15", "Combo14", "Combo17", "Combo1", "Combo3",
                                           "Combo4",  "Combo5",  "Combo6",  "Combo2", "Combo16"};
const char* const kListCaptions[kKeyLists] = {"计提折旧模式", "市场老大", "选单模式",     "盘面模式",     "选单同选数",
                                              "托管设置",     "扣分模式", "广告重投允许", "广告投放倍数", "联合贴现"};
const KeyLine kKeyLeft[] = {{0, -1, ""},  {1, -1, ""}, {2, -1, ""},       {3, -1, ""}, {-1, 2, ""},
                            {4, -1, ""},  {5, -1, ""}, {-1, 4, "个市场"}, {6, -1, ""}, {7, -1, ""},
                            {15, -1, ""}, {-1, 3, ""}, {-1, 6, ""}};
const KeyLine kKeyRight[] = {{8, -1, ""},  {9, -1, ""},  {10, -1, ""}, {11, -1, ""}, {12, -1, ""},
                             {13, -1, ""}, {14, -1, ""}, {-1, 0, ""},  {-1, 1, ""},  {-1, 5, ""},
                             {-1, 7, ""},  {-1, 8, ""},  {-1, 9, ""}};

}  // namespace

// Lines here are 450 twips apart, not kStep. A number line puts a UnitBox at x+1700. A list line
// puts a 1300-twip list at x+1940, with any following text at x+3300.
KeyParameterFrame::KeyParameterFrame(QWidget* window, std::function<void()> onHostingLink)
    : frame(RuleFrame(window, QStringLiteral("F重要参数设置"), QStringLiteral("重要参数设置"))) {
  auto column = [this](const KeyLine* lines, int n, int x) {
    Caption(frame, QStringLiteral("参数名称"), x, kTop);
    Caption(frame, QStringLiteral("参数值"), x + 1900, kTop);
    for (int r = 0; r < n; ++r) {
      const int y = kFirstRow + r * 450;
      if (lines[r].k >= 0) {
        const int k = lines[r].k;
        Caption(frame, KeyNumberCaption(k), x, y);
        U参数[k] = UnitBox(frame, FieldName("U参数", k), x + 1700, y, 900, QString::fromUtf8(kUnits[k]));
      } else {
        const int l = lines[r].list;
        Caption(frame, QString::fromUtf8(kListCaptions[l]), x, y);
        lists[l] = common::Combo(frame, QString::fromUtf8(kListNames[l]), {x + 1940, y, 1300, 330}, KeyListItems(l));
        if (*lines[r].unit) Caption(frame, QString::fromUtf8(lines[r].unit), x + 3300, y);
      }
    }
  };
  column(kKeyLeft, 13, 300);
  column(kKeyRight, 13, 5300);
  lists[0]->setEnabled(false);  // 计提折旧模式 is fixed
  // The link is placed from Combo4's pixel geometry, 12 pixels to its right and 4 down. A click
  // calls onHostingLink.
  Combo4 = lists[5];
  Combo4->setEnabled(false);  // 托管设置 changes only through the hosting settings
  Label5 = new common::ClickLabel(QStringLiteral("<u>设置</u>"), frame);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->setStyleSheet(QStringLiteral("color: blue;"));
  Label5->setCursor(Qt::PointingHandCursor);
  Label5->setGeometry(Combo4->geometry().translated(Combo4->width() + 12, 4));
  QObject::connect(static_cast<common::ClickLabel*>(Label5), &common::ClickLabel::clicked, frame,
                   [onHostingLink] { onHostingLink(); });
}

void KeyParameterFrame::show(const KeyParameterForm& form) {
  for (int k = 0; k < kKeyNumbers; ++k) U参数[k]->setText(form.numbers[k]);
  // Disabled lists are set too, so their stored values come back from read().
  for (int l = 0; l < kKeyLists; ++l) SelectItem(lists[l], form.lists[l]);
}

KeyParameterForm KeyParameterFrame::read() const {
  KeyParameterForm form;
  for (int k = 0; k < kKeyNumbers; ++k) form.numbers[k] = U参数[k]->text();
  for (int l = 0; l < kKeyLists; ++l) form.lists[l] = lists[l]->currentText();
  return form;
}

// One list per rounding mode k, 480 twips apart, captioned from RoundingColumns()[k] and named
// Combo(7+k), so k=0 is Combo7.
RoundingFrame::RoundingFrame(QWidget* window)
    : frame(RuleFrame(window, QStringLiteral("F取整规则"), QStringLiteral("取整规则"))) {
  Caption(frame, QStringLiteral("项目"), 600, kTop);
  Caption(frame, QStringLiteral("方式"), 2700, kTop);
  const QStringList columns = RoundingColumns();
  for (int k = 0; k < kRoundingModes; ++k) {
    const int y = kFirstRow + k * 480;
    Caption(frame, columns[k], 600, y);
    lists[k] = common::Combo(frame, QStringLiteral("Combo%1").arg(7 + k), {2400, y, 1500, 330}, RoundingItems());
  }
}

void RoundingFrame::show(const RoundingForm& form) {
  for (int k = 0; k < kRoundingModes; ++k) SelectItem(lists[k], form.modes[k]);
}

RoundingForm RoundingFrame::read() const {
  RoundingForm form;
  for (int k = 0; k < kRoundingModes; ++k) form.modes[k] = lists[k]->currentText();
  return form;
}

}  // namespace ruleeditor
