/*
 * Draws the fixed DuPont tree behind the value labels. DuPontBoxes holds the nineteen boxes in
 * twips, kBranches links each parent index to its parts, and kSigns places an operator between
 * neighbouring boxes. paintEvent draws the connecting lines first, then the boxes over their ends,
 * then the red signs, all converted from twips to pixels.
 */
#include "scoring/ui/DuPontTree.h"

#include <QPainter>
#include <algorithm>

#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

namespace scoring {
namespace {

QRect Pixels(const QRect& twips) {
  return platform::TwipsRect(twips.left(), twips.top(), twips.width(), twips.height());
}

// Parent box → its parts, by index into DuPontBoxes().
const std::pair<int, QVector<int>> kBranches[] = {
    {0, {1, 2}}, {1, {3, 4}}, {3, {5, 6}}, {4, {7, 8}}, {5, {9, 10, 11, 12, 13}}, {8, {14, 15}}, {14, {16, 17, 18}},
};
// Operator signs between two boxes.
const struct {
  // a and b index DuPontBoxes; the sign sits midway between a's right edge and b's left edge, at
  // their average centre height.
  int a, b;
  const char* sign;
} kSigns[] = {
    {1, 2, "×"},   {3, 4, "×"},   {5, 6, "÷"},   {7, 8, "÷"},   {9, 10, "−"},  {10, 11, "−"},
    {11, 12, "−"}, {12, 13, "−"}, {14, 15, "+"}, {16, 17, "+"}, {17, 18, "+"},
};

}  // namespace

const QVector<DuPontBox>& DuPontBoxes() {
  // Built once on first use. The order fixes the indexes that kBranches and kSigns use, so the
  // entries cannot be reordered on their own. Worked: the top box has its label at top 2385, so
  // its frame spans 1845..2325 twips.
  static const QVector<DuPontBox> boxes = {
      {"L净资产收益率", "净资产收益率", 7350, 2385, false},
      {"L总资产收益率", "总资产收益率", 5610, 3690, false},
      {"L权益乘数", "权益乘数", 9090, 3600, false},
      {"L销售净利率", "销售净利率", 4275, 4965, false},
      {"L总资产周转率", "总资产周转率", 7140, 4860, false},
      {"L净利", "净利", 2055, 5655, false},
      {"L销售收入", "销售收入", 5370, 6120, false},
      {"L销售收入2", "销售收入", 7260, 6150, false},
      {"L平均资产", "平均资产", 11910, 5655, false},
      {"L销售收入3", "销售收入", 315, 7860, true},
      {"L销售成本", "销售成本", 1650, 7830, true},
      {"L综合费用", "综合费用", 2955, 7830, true},
      {"L折旧", "折旧", 4365, 7830, true},
      {"L利息", "利息", 5565, 7830, true},
      {"L流动资产", "流动资产", 8820, 7680, true},
      {"L固定资产", "固定资产", 11880, 7650, true},
      {"L现金", "现金", 6600, 9390, true},
      {"L应收账款", "应收帐款", 9135, 9360, true},
      {"L存货", "存货", 11610, 9315, true},
  };
  return boxes;
}

// Clicks pass through to the dialog beneath.
DuPontTree::DuPontTree(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void DuPontTree::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& boxes = DuPontBoxes();
  p.setPen(QPen(QColor(90, 110, 140), 1.5));
  for (const auto& [parent, parts] : kBranches) {
    const QRect from = Pixels(boxes[parent].labelTwips());
    // The branches meet just above the highest of the parts, clear of the boxes in between, but
    // never above the parent's own value; a part beside that line is met at its side.
    int joinY = height();
    for (int part : parts) joinY = std::min(joinY, Pixels(boxes[part].boxTwips()).top() - 12);
    // Worked in twips: parts 1 and 2 of the top box have frame tops 3150 and 3060, so the join
    // sits 12 pixels above 3060, still below the parent's label bottom at 2685.
    joinY = std::max(joinY, from.bottom() + 4);
    const int x = from.center().x();
    p.drawLine(QPoint(x, from.bottom() + 2), QPoint(x, joinY));
    for (int part : parts) {
      const QRect to = Pixels(boxes[part].boxTwips());
      // A part whose frame starts below the join line gets a drop from the line. A part reaching
      // above it, which only the clamp to the parent's label can cause, is met at the side facing
      // the parent.
      if (to.top() > joinY) {
        p.drawLine(QPoint(x, joinY), QPoint(to.center().x(), joinY));
        p.drawLine(QPoint(to.center().x(), joinY), QPoint(to.center().x(), to.top()));
      } else {
        p.drawLine(QPoint(x, joinY), QPoint(to.center().x() < x ? to.right() : to.left(), joinY));
      }
    }
  }
  for (const DuPontBox& box : boxes) {
    const QRect r = Pixels(box.boxTwips());
    p.setPen(QPen(QColor(40, 70, 120), 1.2));
    p.setBrush(QColor(225, 236, 250));
    p.drawRoundedRect(r, 4, 4);
    p.setFont(platform::SongTi(box.small ? 10.5 : 12, true));
    p.setPen(QColor(20, 30, 60));
    p.drawText(r, Qt::AlignCenter, box.caption);
  }
  p.setFont(platform::SongTi(14, true));
  p.setPen(QColor(255, 0, 0));
  for (const auto& s : kSigns) {
    const QRect a = Pixels(boxes[s.a].boxTwips()), b = Pixels(boxes[s.b].boxTwips());
    const QPoint middle((a.right() + b.left()) / 2, (a.center().y() + b.center().y()) / 2);
    p.drawText(QRect(middle - QPoint(10, 10), QSize(20, 20)), Qt::AlignCenter, QString::fromUtf8(s.sign));
  }
}

}  // namespace scoring
