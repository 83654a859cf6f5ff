#include "selection/ui/NetPai.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "common/Numbers.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "selection/ui/AuctionGrid.h"

namespace selection {

using common::Twips;
using platform::Icon;

NetPai::NetPai(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), control_(ctx, book) {
  setObjectName(QStringLiteral("NetPai"));
  setWindowTitle(QStringLiteral("订单竞拍"));
  setFixedSize(platform::TwipsSize(15600, 8700));
  common::Heading(this, QStringLiteral("订单竞拍投标控制"), 240, 180);
  common::Label(this, QStringLiteral("Label1"), QStringLiteral("订单来源"), Twips{240, 1000, 900, 300});
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), Twips{1200, 930, 1500, 380});
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("开始竞拍"), Twips{3000, 900, 1500, 450},
                            [this] { Command1_Click(); });
  common::Label(this, QStringLiteral("Label6"), QStringLiteral("剩余时间："), Twips{5100, 1000, 1100, 300});
  Label7 = common::Label(this, QStringLiteral("Label7"), QStringLiteral("0"), Twips{6200, 930, 1200, 380});
  Label7->setFont(platform::SongTi(14, true));
  Label7->setStyleSheet(QStringLiteral("color: red"));
  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{240, 1620, 15120, 6840});
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  Clock = [clock] { return static_cast<int64_t>(clock->elapsed()); };
}

void NetPai::Form_Load() {
  const int years = static_cast<int>(common::LeadingNumber(ctx_.OperatingYears));
  Combo1->clear();
  for (int i = 1; i <= years; ++i) Combo1->addItem(QStringLiteral("第%1年").arg(i));
  Combo1->setCurrentIndex(Combo1->findText(QStringLiteral("第") + ctx_.CurrentYear + QStringLiteral("年")));
  表格初始化();
  readOpening();
}

bool NetPai::readOpening() {
  // One opening, one box: the settings, the year's reset and its orders succeed or fail together.
  const QString year = Combo1->currentText().mid(1, 1);
  if (!guard_.run(ctx_, [&] {
        control_.load();
        control_.chooseYear(year);
      }))
    return false;
  表格初始化();
  数据装载();
  return true;
}

void NetPai::Combo1_Click() {
  // The year is the digit after "第".
  const QString year = Combo1->currentText().mid(1, 1);
  if (!guard_.run(ctx_, [&] { control_.chooseYear(year); })) {
    // Not chosen: the list shows the year the grid holds, so 开始竞拍 acts on what is shown.
    if (!control_.year().isEmpty())
      Combo1->setCurrentIndex(Combo1->findText(QStringLiteral("第") + control_.year() + QStringLiteral("年")));
    return;
  }
  表格初始化();
  数据装载();
}

void NetPai::表格初始化() { InitAuctionGrid(Grid1); }

void NetPai::数据装载() { FillAuctionGrid(Grid1, control_.orders(), false); }

void NetPai::Command1_Click() {
  // An opening that the server did not answer is read now: nothing is started on what was not read.
  if (control_.year().isEmpty() && !readOpening()) return;
  if (Grid1->Rows() <= 1) {
    ctx_.messages->show(kNoAuctionOrders, Icon::Information);
    return;
  }
  QString answer;
  if (!guard_.run(ctx_, [&] { answer = control_.start(Clock); })) {
    // A start that failed changed nothing: the window stays as it was. One whose commit was cut off
    // in its answer may have started: the seconds find out, and the year stays locked meanwhile.
    if (control_.startUnsure()) {
      showRunning();
      Timer1->start();
    }
    return;
  }
  表格初始化();
  数据装载();
  if (!answer.isEmpty()) {
    ctx_.messages->show(answer, Icon::Information);
    if (answer == kAuctionYearMismatch) Combo1->setFocus();
    return;
  }
  if (!control_.running()) return;
  showRunning();
  Timer1->start();
}

void NetPai::Timer1_Timer() {
  AuctionControl::Tick tick = AuctionControl::Tick::Idle;
  const bool unsure = control_.startUnsure();
  Timer1->stop();  // no second runs under the closing box
  guard_.tick(ctx_, [&] { tick = control_.tick(Clock()); });
  if (tick == AuctionControl::Tick::NewRound || tick == AuctionControl::Tick::Finished ||
      (unsure && !control_.startUnsure())) {
    表格初始化();
    数据装载();
  }
  showRunning();
  if (tick == AuctionControl::Tick::Finished) {
    ctx_.messages->show(kAuctionOver, Icon::Information);
    return;
  }
  if (busy()) Timer1->start();
}

void NetPai::showRunning() {
  Label7->setText(QString::number(control_.countdown()));
  Combo1->setEnabled(!busy());
  Command1->setEnabled(!busy());
}

}  // namespace selection
