/*
 * Builds and drives the development dialog for products, markets or certificates. Under a header
 * row sits one framed row per development item, holding a checkbox, a cost label, a strip of
 * progress squares over a "系统初始设定" label and a finished mark. The constructor lays everything out
 * in twips for as many rows as engine::DevelopmentItems gives for the kind. Form_Load then fills
 * the rows from LoadDevelopment and moves the enabled ones into a gap-free stack. Command1_Click
 * checks the ticked boxes against the loaded rows and invests, closing the dialog only on success.
 * rows and loaded_ are matched by index.
 */
#include "team/dialogs/ui/DevelopmentDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "platform/ui/Twips.h"
#include "team/dialogs/ui/DialogChrome.h"

namespace team {

namespace {

using common::Twips;

constexpr int kLeft = 300;
constexpr int kTableWidth = 7245;
// Row n is placed at 780 + n × 570, so row 1 spans 1350..1935 and row 2 starts at 1920, the
// 15-twip overlap.
constexpr int kRowHeight = 585;
constexpr int kRowPitch = 570;  // neighbouring rows share a 15-twip border
constexpr int kHeaderTop = 780;
// Left edges of the four columns inside a row frame, in twips.
constexpr int kColumns[4] = {0, 1500, 2700, 5700};  // 选择, 投资, 投资进度, 完成标志
// Squares are 330 twips wide and placed every 360, leaving a 30-twip gap.
constexpr int kSquareTwips = 360;

// A filled square marks an invested step; an empty one is white.
QPixmap Square(bool filled) {
  QPixmap pixmap(22, 22);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x40, 0x60, 0x90), 1.5));
  p.setBrush(filled ? QColor(0x2f, 0x6f, 0xd0) : Qt::white);
  p.drawRect(QRectF(2, 2, 18, 18));
  return pixmap;
}

// The finished mark: a gold medal, or for a certificate a green oval.
QPixmap FinishedMark(bool certificate) {
  // The certificate oval needs a wider pixmap (34) than the round medal (26).
  QPixmap pixmap(certificate ? 34 : 26, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (certificate) {
    p.setPen(QPen(QColor(0x00, 0xC0, 0x00), 2));
    p.setBrush(QColor(0x00, 0xFF, 0x00));
    p.drawEllipse(QRectF(2, 3, 30, 18));
  } else {
    p.setPen(QPen(QColor(0xb0, 0x80, 0x10), 1.5));
    p.setBrush(QColor(0xf5, 0xc5, 0x30));
    p.drawEllipse(QRectF(3, 1, 20, 20));
    // White tick drawn over the medal.
    p.setPen(QPen(Qt::white, 2.2));
    p.drawLine(QPointF(8, 11), QPointF(12, 15));
    p.drawLine(QPointF(12, 15), QPointF(18, 7));
  }
  return pixmap;
}

// The style selects the frame by its name, so the border and white background are not passed to
// child frames.
QFrame* RowFrame(QWidget* parent, const QString& name, int top) {
  auto* frame = common::Named(new QFrame(parent), name);
  frame->setFrameShape(QFrame::Box);
  frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid #7f9db9; background: #ffffff; }").arg(name));
  platform::PlaceTwips(frame, kLeft, top, kTableWidth, kRowHeight);
  return frame;
}

struct Size {
  int width, height;
};
// Certificates, and any value the switch does not return for, take the last size.
Size WindowSize(DevelopmentKind kind) {
  switch (kind) {
    case DevelopmentKind::Products:
      return {7845, 5670};
    case DevelopmentKind::Markets:
      return {7815, 5745};
    case DevelopmentKind::Certificates:
      break;
  }
  return {7830, 5115};
}

}  // namespace

DevelopmentDialog::DevelopmentDialog(common::ProgramContext& ctx, const rules::RuleBook& book, DevelopmentKind kind,
                                     QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book), kind_(kind) {
  const DevelopmentTexts& texts = TextsOf(kind);
  const Size size = WindowSize(kind);
  SetUpDialog(this, texts.form, texts.caption, size.width, size.height);
  OneTabStrip(this, texts.caption, {150, 150, 2200, 360});
  auto* page = common::Named(new QFrame(this), QStringLiteral("TabPage"));
  page->setStyleSheet(QStringLiteral("QFrame#TabPage { border: 1px solid #7f9db9; background: #f4f7fb; }"));
  // The page is inset 150 twips on each side and leaves room below for the buttons.
  platform::PlaceTwips(page, 150, 500, size.width - 300, size.height - 1350);

  // The header is row 0 of the pic array; item rows are 1-based.
  QFrame* header = RowFrame(this, common::ArrayName("pic", 0), kHeaderTop);
  header->setStyleSheet(header->styleSheet() + QStringLiteral(" QLabel { background: #dfe8f3; font-weight: bold; }"));
  const QStringList titles{texts.choiceHeader, QStringLiteral("投资"), QStringLiteral("投资进度"),
                           QStringLiteral("完成标志")};
  for (int c = 0; c < 4; ++c) {
    // Each column runs to the next one's left edge, the last to the table's width; titles are
    // inset 15 twips on each side.
    const int right = c < 3 ? kColumns[c + 1] : kTableWidth;
    QLabel* title = common::Label(header, common::ArrayName("Label1", c), titles[c],
                                  {kColumns[c] + 15, 15, right - kColumns[c] - 30, kRowHeight - 30});
    title->setAlignment(Qt::AlignCenter);
  }
  const int count = int(engine::DevelopmentItems(book_, kind).size());
  // Rows are first placed at fixed pitch; Form_Load moves the shown ones afterwards.
  for (int n = 1; n <= count; ++n) buildRow(n, kHeaderTop + n * kRowPitch);

  // The error line sits 120 twips below the last possible row, even when Form_Load hides some
  // rows.
  v错误提示 = common::Label(this, QStringLiteral("v错误提示"), QString(),
                            {kLeft, kHeaderTop + (count + 1) * kRowPitch + 120, kTableWidth, 330});
  v错误提示->setStyleSheet(QStringLiteral("color: #ff0000;"));
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("确认"),
                            {size.width - 2900, size.height - 720, 1200, 450}, [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"),
                            {size.width - 1550, size.height - 720, 1200, 450}, [this] { Command2_Click(); });
  // Only the product dialog confirms with Enter.
  Command1->setDefault(kind == DevelopmentKind::Products);
  Command1->setAutoDefault(kind == DevelopmentKind::Products);
  Command2->setAutoDefault(false);
  common::AddCaptionBar(this);
  // The header's y is kept in pixels for Form_Load's row placement.
  headerY_ = header->y();
}

void DevelopmentDialog::buildRow(int n, int top) {
  Row row;
  row.pic = RowFrame(this, common::ArrayName("pic", n), top);
  row.check =
      common::CheckBox(row.pic, QStringLiteral("Check%1").arg(n), QString(), {kColumns[0] + 240, 120, 1200, 345});
  row.cost = common::Label(row.pic, QStringLiteral("v投资%1").arg(n), QString(), {kColumns[1], 120, 1200, 345});
  row.cost->setAlignment(Qt::AlignCenter);
  row.opening = common::Label(row.pic, common::ArrayName("Label2", n), QStringLiteral("系统初始设定"),
                              {kColumns[2], 120, kColumns[3] - kColumns[2], 345});
  row.opening->setAlignment(Qt::AlignCenter);
  row.panel = common::Named(new QWidget(row.pic), QStringLiteral("Picture%1").arg(n));
  row.panel->setStyleSheet(QStringLiteral("background: #ffffff;"));  // covers "系统初始设定"
  platform::PlaceTwips(row.panel, kColumns[2] + 15, 15, kColumns[3] - kColumns[2] - 30, kRowHeight - 30);
  // Names Image(n×10+i) give row 2's squares 20, 21 and so on.
  for (int i = 0; i < kDevelopmentSquares; ++i) {
    QLabel* square = common::Label(row.panel, common::ArrayName("Image", n * 10 + i), QString(),
                                   {60 + i * kSquareTwips, 90, 330, 330});
    square->setPixmap(Square(false));
    row.squares << square;
  }
  const bool certificate = kind_ == DevelopmentKind::Certificates;
  // The certificate mark sits near the column's left with its name beside it; the medal is placed
  // further in.
  row.finished = common::Label(row.pic, QStringLiteral("img完成标志%1").arg(n), QString(),
                               {kColumns[3] + (certificate ? 45 : 570), 90, certificate ? 510 : 390, 360});
  row.finished->setPixmap(FinishedMark(certificate));
  if (certificate) {
    // n is 1-based, hence the n − 1 index into the items.
    const QString item = engine::DevelopmentItems(book_, kind_)[size_t(n - 1)].name;
    QLabel* name = common::Label(row.pic, common::ArrayName("Label3", n), item, {kColumns[3] + 600, 120, 930, 345});
    name->setFont(common::SongTi(9));
  }
  rows << row;
}

void DevelopmentDialog::Form_Load() {
  common::WithDbErrorShown(ctx_, [&] { loaded_ = LoadDevelopment(ctx_, book_, kind_); });
  v错误提示->clear();
  int k = 0;  // shown rows so far: enabled rows pack upwards
  // Rows beyond either list are left as built.
  for (int n = 0; n < rows.size() && n < loaded_.size(); ++n) {
    const DevelopmentRow& item = loaded_[n];
    Row& row = rows[n];
    row.check->setText(item.caption);
    row.check->setChecked(false);
    row.cost->setText(item.cost);
    for (int i = 0; i < kDevelopmentSquares; ++i) {
      // Example: invested 2 of 4 squares fills squares 0 and 1, leaves 2 and 3 empty and hides the
      // rest; Tag holds the index of a filled square only.
      const bool filled = i < item.invested;
      row.squares[i]->setVisible(i < item.squares);
      row.squares[i]->setPixmap(Square(filled));
      row.squares[i]->setProperty("Tag", filled ? QString::number(i) : QString());
    }
    row.finished->setVisible(item.finished);
    // A finished item shows its mark and cannot be ticked again.
    row.check->setEnabled(!item.finished);
    // Hiding the panel for an item from the opening lets the "系统初始设定" label show through.
    row.panel->setVisible(!item.fromOpening());
    row.pic->setVisible(item.enabled);
    if (!item.enabled) continue;
    // Disabled rows are hidden and do not count; with row 1 disabled and row 2 enabled, row 2
    // moves to the first slot below the header.
    row.pic->move(row.pic->x(), headerY_ + (k + 1) * platform::TwipsToPixels(kRowPitch));
    ++k;
  }
}

void DevelopmentDialog::Command1_Click() {
  QVector<bool> ticked;
  // One entry per built row, hidden ones included, so index n still matches loaded_[n].
  for (const Row& row : rows) ticked << row.check->isChecked();
  QString problem;
  common::WithDbErrorShown(ctx_, [&] { problem = CheckDevelopmentChoice(ctx_, book_, kind_, loaded_, ticked); });
  // A refusal stays in the red line and leaves the dialog open.
  if (!problem.isEmpty()) {
    v错误提示->setText(problem);
    return;
  }
  // The dialog closes only when RunOperation reports the investment done.
  if (RunOperation(ctx_, {Command1, Command2},
                   [&] { return InvestInDevelopment(ctx_, book_, kind_, loaded_, ticked); }))
    accept();
}

}  // namespace team
