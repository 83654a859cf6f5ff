/*
 * Builds the line editor for one slot of one factory: six clickable cards, each a tinted frame
 * with a label and a line widget over it, plus confirm and cancel buttons. Form_Load reads the
 * slot's present state and the states allowed after it, then fills cards from the front.
 * Card_Click copies the picked card's state, cost and type into choice_ and outlines that card.
 * Command1_Click passes the present state and the choice to ApplyLineChoice and closes the window
 * only when it returns true.
 */
#include "instructor/init/ui/sysini2_B_Line.h"

#include <QLabel>
#include <QPushButton>

#include "board/ui/ucProductionLine.h"
#include "common/ui/Controls.h"
#include "instructor/init/ui/LinePicture.h"
#include "platform/ui/Twips.h"

namespace instructor {

using common::ArrayName;
using common::ClickLabel;
using common::Heading;
using common::Named;
using common::SongTi;

using platform::PlaceTwips;

sysini2_生产B::sysini2_生产B(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& slot,
                             const QString& factory, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book), slot_(slot), factory_(factory) {
  setObjectName(QStringLiteral("sysini2_生产B"));
  setWindowTitle(QStringLiteral("生产线编辑"));
  setFixedSize(platform::TwipsSize(9150, 4500));
  Heading(this, QStringLiteral("生产线编辑"), 300, 150);
  auto* hint = new QLabel(QStringLiteral("第%1号厂房 第%2条生产线：请选择变更后的状态").arg(factory, slot), this);
  hint->setFont(SongTi(10.5));
  PlaceTwips(hint, 300, 720);
  // Card k sits 1440 twips right of card k-1, so card 0 starts at 300 and card 5 at 7500; each
  // card is 1320 wide, leaving a 120-twip gap.
  for (int k = 0; k < 6; ++k) {
    const int left = 300 + k * 1440;
    Image4[k] = Named(new ClickLabel(this), ArrayName("Image4", k));
    Image4[k]->setGeometry(platform::TwipsRect(left, 1140, 1320, 2400));
    Image4[k]->setStyleSheet(
        QStringLiteral("QLabel { background-color: #e4ecf5; border: 1px solid #a8bdd6; border-radius: 4px; }"));
    Image4[k]->setCursor(Qt::PointingHandCursor);
    Image3[k] = Named(new QLabel(this), ArrayName("Image3", k));
    Image3[k]->setGeometry(platform::TwipsRect(left + 420, 1230, 480, 480));
    // Image3 lies on top of the frame, so it ignores the mouse and a click on it reaches Image4
    // underneath.
    Image3[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
    ucProductionLine1[k] = Named(new board::ucProductionLine(this), ArrayName("ucProductionLine1", k));
    ucProductionLine1[k]->move(platform::TwipsPoint(left + 172, 1800));
    connect(ucProductionLine1[k], &board::ucProductionLine::LineClick, this, [this, k] { Card_Click(k); });
    connect(Image4[k], &ClickLabel::clicked, this, [this, k] { Card_Click(k); });
  }
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("确认"), {6450, 3840, 1100, 420},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), {7700, 3840, 1100, 420},
                            [this] { Command2_Click(); });
  Form_Load();
}

void sysini2_生产B::Form_Load() {
  // Every piece of state is reset first, so a failed read leaves no card shown and no choice
  // rather than what an earlier load left.
  current_.clear();
  choice_ = LineChoice{};
  for (int k = 0; k < 6; ++k) {
    Image3[k]->hide();
    ucProductionLine1[k]->hide();
  }
  cards_.clear();
  // A database error in either read is shown and leaves loaded_ false; cards_ then stays empty, so
  // no card is shown.
  loaded_ = common::WithDbErrorShown(ctx_, [this] {
    current_ = TemplateLineState(ctx_.db(), factory_, slot_);
    cards_ = LineSuccessors(ctx_.db(), current_);
  });
  // Six cards: a state with more successors shows the first six.
  if (cards_.size() > 6) cards_.resize(6);
  // Only the first cards_.size() cards show their label and line; with 3 successors, cards 3 to 5
  // stay hidden, but their frames still take clicks.
  for (int r = 0; r < cards_.size(); ++r) {
    Image3[r]->show();
    ShowLinePicture(ucProductionLine1[r], Image3[r], cards_[r], QStringLiteral("变卖"));
    ucProductionLine1[r]->show();
  }
}

void sysini2_生产B::Card_Click(int k) {
  // A click on a card past the last successor, which is an empty frame, resets the choice to its
  // default.
  if (k < cards_.size()) {
    choice_.state = cards_[k].state;
    choice_.cost = cards_[k].cost;
    choice_.typeIndex = SmallNumber(cards_[k].typeIndex);
  } else {
    choice_ = LineChoice{};
  }
  // Only the clicked card gets border style 1, even when the click reset the choice.
  for (int i = 0; i < 6; ++i) ucProductionLine1[i]->BorderStyle(i == k ? 1 : 0);
}

void sysini2_生产B::Command1_Click() {
  common::WithDbErrorShown(ctx_, [this] {
    // The window stays open when ApplyLineChoice returns false or throws, so another card can be
    // picked; a thrown error is shown.
    if (ApplyLineChoice(ctx_, book_, factory_, slot_, current_, choice_)) close();
  });
}

}  // namespace instructor
