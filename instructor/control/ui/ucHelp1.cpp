/*
 * Displays a DeadlineCountdown owned by this panel and drives it. The buttons start, stop or pause
 * it, and Timer1 ticks it once a second with the date from today. After every action showState
 * copies its item, remaining time and state into the labels and buttons.
 */
#include "instructor/control/ui/ucHelp1.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "instructor/control/ui/ControlWindows.h"
#include "instructor/control/ui/frmTimeSet.h"
#include "platform/ui/Twips.h"
#include "rules/RuleBook.h"

namespace coach {

using common::Twips;
using instructor::DeadlineCountdown;

ucHelp1::ucHelp1(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QWidget(parent), ctx_(ctx), countdown_(std::make_unique<DeadlineCountdown>(ctx, book.ScoreRules)) {
  setObjectName(QStringLiteral("ucHelp1"));
  setFixedSize(platform::TwipsSize(3270, 1470));
  Label1 = common::Label(this, QStringLiteral("Label1"), QStringLiteral("距　离："), Twips{120, 150, 1200, 360});
  Label2 = common::Label(this, QStringLiteral("Label2"), QString(), Twips{1260, 150, 1950, 360});
  Label7 = common::Label(this, QStringLiteral("Label7"), QStringLiteral("倒计时："), Twips{120, 570, 1200, 360});
  Label5 = common::Label(this, QStringLiteral("Label5"), QString(), Twips{1260, 570, 1950, 360});
  for (QLabel* label : {Label1, Label2, Label5, Label7})
    label->setFont(platform::SongTi(14.25, label == Label2 || label == Label5));
  Label2->setStyleSheet(QStringLiteral("color: blue"));
  Label5->setStyleSheet(QStringLiteral("color: red"));
  VistaButton2 = common::Button(this, QStringLiteral("VistaButton2"), QStringLiteral("设置"),
                                Twips{120, 1020, 960, 345}, [this] { VistaButton2_Click(); });
  VistaButton3 = common::Button(this, QStringLiteral("VistaButton3"), QStringLiteral("暂停"),
                                Twips{1155, 1020, 960, 345}, [this] { VistaButton3_Click(); });
  VistaButton1 = common::Button(this, QStringLiteral("VistaButton1"), QStringLiteral("开始"),
                                Twips{2190, 1020, 960, 345}, [this] { VistaButton1_Click(); });
  VistaButton3->hide();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

ucHelp1::~ucHelp1() = default;

void ucHelp1::showState() {
  Label2->setText(countdown_->item());
  Label5->setText(countdown_->remainingText());
  const DeadlineCountdown::State state = countdown_->state();
  // Button texts are derived from the state on every refresh: Idle shows 开始, Running or Paused
  // shows 停止. VistaButton1_Click relies on this when it reads the text.
  VistaButton1->setText(state == DeadlineCountdown::State::Idle ? QStringLiteral("开始") : QStringLiteral("停止"));
  VistaButton3->setText(state == DeadlineCountdown::State::Paused ? QStringLiteral("继续") : QStringLiteral("暂停"));
  // The pause button only appears once a countdown is active.
  VistaButton3->setVisible(state != DeadlineCountdown::State::Idle);
  // The timer runs only while Running, so a paused or idle countdown gets no ticks.
  if (state == DeadlineCountdown::State::Running)
    Timer1->start();
  else
    Timer1->stop();
}

void ucHelp1::启动() {
  countdown_->start();
  showState();
}

void ucHelp1::停止() {
  common::WithDbErrorShown(ctx_, [this] { countdown_->stop(); });
  showState();
}

void ucHelp1::VistaButton1_Click() {
  // The choice rests on the button text rather than on state(); showState keeps the two in step.
  if (VistaButton1->text() != QStringLiteral("开始"))
    停止();
  else
    启动();
}

void ucHelp1::VistaButton2_Click() {
  frmTimeSet window(ctx_, this);
  showModal(&window);
}

void ucHelp1::VistaButton3_Click() {
  common::WithDbErrorShown(ctx_, [this] { countdown_->togglePause(); });
  showState();
}

void ucHelp1::Timer1_Timer() {
  // today can be replaced so the date handed to tick can be fixed. The panel refreshes after every
  // tick, so a tick that moves the countdown out of Running also stops Timer1.
  TimerTick(ctx_, Timer1, [this] { countdown_->tick(today()); });
  showState();
}

void ucHelp1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintPanelBackground(p, rect());
}

}  // namespace coach
