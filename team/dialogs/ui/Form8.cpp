/*
 * Lets the user pick what one production line becomes, shown as a row of clickable cards.
 * Form_Load reads v当前厂房 and v生产线编号, so the opener sets both before calling it. It asks
 * LineSuccessorCards for the possible successors and shows only as many cards as it returns. A
 * click on a card's frame or on its line widget goes to Card_Click, which stores that card in
 * chosen_ and highlights it. 确认 hands chosen_ to ChangeLine through RunOperation and closes the
 * dialog only when that succeeds.
 */
#include "team/dialogs/ui/Form8.h"

#include <QLabel>
#include <QPushButton>

#include "board/ui/ucProductionLine.h"
#include "common/Numbers.h"
#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "team/dialogs/ui/DialogChrome.h"

namespace team {

namespace {
constexpr int kCardWidth = 89, kCardHeight = 160, kCardGap = 8, kMargin = 14;
}  // namespace

Form8::Form8(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  // Each card adds 89 pixels of width plus an 8-pixel gap before every card but the first, inside
  // a 14-pixel margin on both sides.
  const int width = 2 * kMargin + kSuccessorCards * kCardWidth + (kSuccessorCards - 1) * kCardGap;
  setObjectName(QStringLiteral("Form8"));
  setWindowTitle(QStringLiteral("选择生产线变更情况"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // The height fits the cards and the bottom row: that row starts at 14 + 160 + 14 = 188, and the
  // 30-pixel buttons end at 218.
  setFixedSize(width, kMargin + kCardHeight + 60);
  setFont(common::SongTi(10.5));
  for (int i = 0; i < kSuccessorCards; ++i) {
    Image4[i] = common::Named(new common::ClickLabel(this), common::ArrayName("Image4", i));
    Image4[i]->setGeometry(kMargin + i * (kCardWidth + kCardGap), kMargin, kCardWidth, kCardHeight);
    Image4[i]->setStyleSheet(QStringLiteral("border: 1px solid #8aa4c0; background: #f7f9fc;"));
    connect(Image4[i], &common::ClickLabel::clicked, this, [this, i] { Card_Click(i); });
    ucProductionLine1[i] =
        common::Named(new board::ucProductionLine(Image4[i]), common::ArrayName("ucProductionLine1", i));
    // The line widget sits at the top of its frame; the product picture goes below it, at y 118.
    ucProductionLine1[i]->move(12, 8);
    connect(ucProductionLine1[i], &board::ucProductionLine::LineClick, this, [this, i] { Card_Click(i); });
    Image3[i] = common::Named(new QLabel(Image4[i]), common::ArrayName("Image3", i));
    Image3[i]->setGeometry(12, 118, 65, 31);
    Image3[i]->setStyleSheet(QStringLiteral("border: 1px solid #8aa4c0; background: white;"));
    Image3[i]->setScaledContents(true);
  }
  const int bottom = kMargin + kCardHeight + 14;
  v错误提示 = common::Named(new QLabel(this), QStringLiteral("v错误提示"));
  // The message label stops 190 pixels short of the right margin. That leaves room for the two
  // 85-pixel buttons, placed at width − 14 − 180 and width − 14 − 85 with a 10-pixel gap between
  // them.
  v错误提示->setGeometry(kMargin, bottom + 4, width - 2 * kMargin - 190, 24);
  v错误提示->setStyleSheet(QStringLiteral("color: #ff0000;"));
  Command1 = common::Named(new QPushButton(QStringLiteral("确认"), this), QStringLiteral("Command1"));
  Command1->setGeometry(width - kMargin - 180, bottom, 85, 30);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  Command2 = common::Named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("Command2"));
  Command2->setGeometry(width - kMargin - 85, bottom, 85, 30);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  common::AddCaptionBar(this);
}

void Form8::Form_Load() {
  // Clearing the old choice means 确认 refuses until a card of this load is clicked.
  chosen_ = {};
  cards_.clear();
  for (int i = 0; i < kSuccessorCards; ++i) {
    Image3[i]->hide();
    ucProductionLine1[i]->hide();
  }
  // If the database call fails, cards_ stays empty from the clear above and every card stays
  // hidden.
  common::WithDbErrorShown(
      ctx_, [&] { cards_ = LineSuccessorCards(ctx_, v当前厂房, int(common::LeadingNumber(v生产线编号))); });
  // cards_ may hold at most kSuccessorCards entries, since each index goes into the fixed widget
  // arrays.
  for (int i = 0; i < cards_.size(); ++i) {
    Image3[i]->setPixmap(board::ProductLabelPicture(cards_[i].picture.product, Image3[i]->size()));
    Image3[i]->show();
    ucProductionLine1[i]->show();
    board::DrawLineSlot(ucProductionLine1[i], cards_[i].picture, QStringLiteral("变卖"));
  }
}

void Form8::Card_Click(int i) {
  // A click on an index beyond the loaded cards falls back to an empty card, so 确认 then shows
  // kNoLineChoice.
  chosen_ = i < cards_.size() ? cards_[i] : SuccessorCard{};
  v错误提示->setText(QStringLiteral("生产线变更为------->") + chosen_.description);
  // All borders are cleared first, so only the clicked card is highlighted.
  for (board::ucProductionLine* line : ucProductionLine1) line->BorderStyle(0);
  ucProductionLine1[i]->BorderStyle(1);
}

void Form8::Command1_Click() {
  // An empty successor means no loaded card has been clicked yet.
  if (chosen_.successor.isEmpty()) {
    ctx_.messages->show(kNoLineChoice, platform::Icon::Information);
    return;
  }
  // On failure the dialog stays open, so another card can be tried.
  if (RunOperation(ctx_, {Command1}, [&] {
        return ChangeLine(ctx_, book_, v当前厂房, int(common::LeadingNumber(v生产线编号)), chosen_);
      }))
    accept();
}

}  // namespace team
