/*
 * Lays out and drives the main window. Each icon click opens a window by name through the desk,
 * icon 2 picks its window from the stored selection mode, and icon 9 runs the year advance. The
 * year label and ctx.CurrentYear are read again from the stored game year on every activation and
 * around each icon action, so changes made in other windows show up. Form_Load must run once to
 * load the rules and start the one-second timer. The timer sweeps presence stamps by the database
 * clock, shows the countdown panel in automatic mode and places the message panel.
 */
#include "instructor/control/ui/Form1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include "common/Numbers.h"
#include "common/Routines.h"
#include "common/ui/Controls.h"
#include "common/ui/ucMsg.h"
#include "instructor/control/DeadlineCountdown.h"
#include "instructor/control/PresenceSweep.h"
#include "instructor/control/YearAdvance.h"
#include "instructor/control/ui/ControlWindows.h"
#include "instructor/control/ui/ucHelp.h"
#include "instructor/control/ui/ucHelp1.h"
#include "platform/ui/Twips.h"
#include "rules/RuleBook.h"

namespace coach {

using common::Twips;
using platform::Icon;

namespace {

// Where an icon sits: its left edge in twips, and whether it is in the upper row (top 1830) or the
// lower row (top 3945).
struct IconPlace {
  const char* caption;
  int left;
  bool top;
};
// Indexed by icon number; the screen order is 0, 1, 2, 8, 7 above and 3, 4, 5, 6, 9 below.
const IconPlace kIcons[10] = {{"初始化", 5865, true},     {"企业信息", 7305, true},  {"市场竞单", 8700, true},
                              {"成果展示", 5895, false},  {"分析点评", 7290, false}, {"数据备份", 8655, false},
                              {"密码修改", 10125, false}, {"项目监控", 11460, true}, {"竞拍投标", 10005, true},
                              {"下年启用", 11520, false}};
// The window each icon opens (icon 2 chooses by the selection mode, icon 9 opens none).
const char* const kIconForms[10] = {"sysini0_主界面", "companyinfor", "",      "Form4",  "analyze1",
                                    "Back",           "FPassWord",    "Form7", "NetPai", ""};
// Side of an icon in twips. Its caption is 240 twips wider on each side.
constexpr int kIconSize = 960;
constexpr int kMessagePanelLeft = 572;

}  // namespace

Form1::Form1(common::ProgramContext& ctx, rules::RuleBook& book, common::Desk& desk, QWidget* parent)
    : QWidget(parent), ctx_(ctx), book_(book), desk_(desk) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral(" Meridex（教师端）"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(platform::TwipsSize(13140, 6900));
  // The presence sweep uses the database server's time, not the computer's. It is a member so
  // another clock can be put in.
  databaseNow = [this] { return instructor::DatabaseNow(ctx_.db()); };

  // Width is read after setFixedSize so the banner spans the whole window. Its own title is empty
  // because Label9 is laid over it.
  Banner(this, QString(), width());
  Label9 = common::Label(this, QStringLiteral("Label9"), QStringLiteral("Orvanta"), Twips{1680, 210, 4000, 600});
  Label9->setFont(platform::SongTi(24, true));
  Label9->setStyleSheet(QStringLiteral("color: white; background: transparent"));

  for (int i = 0; i < 10; ++i) {
    const IconPlace& place = kIcons[i];
    const int top = place.top ? 1830 : 3945;
    Image1[i] = common::Picture(this, common::ArrayName("Image1", i), Twips{place.left, top, kIconSize, kIconSize},
                                FunctionIcon(i), [this, i] { Image1_Click(i); });
    Image1[i]->setScaledContents(true);
    Image1[i]->setCursor(Qt::PointingHandCursor);
    // Form1 watches each icon to colour its caption while the pointer is over it.
    Image1[i]->installEventFilter(this);
    Label2[i] = common::Label(this, common::ArrayName("Label2", i), QString::fromUtf8(place.caption),
                              Twips{place.left - 240, place.top ? 2940 : 5055, kIconSize + 480, 300});
    Label2[i]->setAlignment(Qt::AlignCenter);
    Label2[i]->setFont(platform::SongTi(10.5));
  }

  v年度标签 = common::Label(this, QStringLiteral("v年度标签"), QStringLiteral("第1年"), Twips{10605, 6045, 1350, 750});
  v年度标签->setFont(platform::SongTi(24));
  v年度标签->setAlignment(Qt::AlignCenter);
  v年度标签->setStyleSheet(QStringLiteral("color: red"));

  ucHelp11 = new coach::ucHelp1(ctx_, book_, this);
  ucHelp11->setObjectName(QStringLiteral("ucHelp11"));
  ucHelp11->move(platform::TwipsPoint(930, 1320));
  // Stays hidden until a timer tick finds the automatic penalty mode.
  ucHelp11->hide();
  ucHelp1 = new coach::ucHelp(ctx_, this);
  ucHelp1->setObjectName(QStringLiteral("ucHelp1"));
  ucHelp1->move(platform::TwipsPoint(930, 3690));

  ucMsg1 = new common::ucMsg(ctx_, this);
  ucMsg1->setObjectName(QStringLiteral("ucMsg1"));
  // Its designed top (5460 twips) would put its last 4 pixels below the window: it stands on the
  // bottom edge instead.
  ucMsg1->move(platform::TwipsToPixels(8550), height() - ucMsg1->height());

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Form1::Form_Load() {
  common::WithDbErrorShown(ctx_, [this] {
    rules::LoadCoachRules(ctx_.db(), book_);
    // Inside the guarded block, so a failed read leaves the label at 第1年 and CurrentYear
    // unchanged.
    showYear(instructor::StoredGameYear(ctx_.db()));
  });
  // The version is appended even when the database load failed.
  setWindowTitle(windowTitle() + QLatin1Char(' ') + ctx_.ProgramVersion);
  ucHelp1->s软件版本 = QStringLiteral("Meridex教师端");
  ucHelp1->s版本号 = ctx_.ProgramVersion;
  ucHelp1->s学校名称 = common::ReadIni(ctx_, QStringLiteral("Feedback"), QStringLiteral("School"));
  ucMsg1->启动();
  // Places the panel where the timer puts it when strHS is not 显示 (its width plus 564 pixels). The
  // next tick corrects the position from strHS.
  ucMsg1->move(ucMsg1->width() + kMessagePanelLeft - 8, ucMsg1->y());
  Timer1->start();
}

void Form1::showYear(int year) {
  // CurrentYear is kept as text and the label is built from it. For example, year 3 gives 第3年, and
  // a missing stored year (0) gives 第0年.
  ctx_.CurrentYear = QString::number(year);
  v年度标签->setText(QStringLiteral("第") + ctx_.CurrentYear + QStringLiteral("年"));
}

void Form1::Form_Activate() {
  // Quietly: a message box here would activate the window again when it closes. The next click
  // or timer tick reports a lost connection.
  try {
    showYear(instructor::StoredGameYear(ctx_.db()));
  } catch (const common::DbError&) {
  }
}

bool Form1::event(QEvent* event) {
  // Every activation reads the year again, including a return from a modal window.
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(event);
}

void Form1::Image1_Click(int Index) {
  // Reads the year first, so the advance and the opened windows start from the stored year.
  Form_Activate();
  if (Index == 9) {
    下年启用();
    return;
  }
  if (Index == 2) {
    if (!ctx_.messages->ask(QStringLiteral("确认要市场竞单吗？"))) return;
    QString mode;
    // A failed read leaves mode empty. An empty or unknown mode opens nothing, even after the
    // question was answered yes.
    common::WithDbErrorShown(ctx_, [&] { mode = common::GetImportantParam(ctx_, QStringLiteral("选单模式")); });
    if (mode == QStringLiteral("大屏幕竞单"))
      desk_.open(QStringLiteral("Netorder2"), QString(), this);
    else if (mode == QStringLiteral("网络竞单"))
      desk_.open(QStringLiteral("NetCC"), QString(), this);
    return;
  }
  // Icons 0, 1 and 3 to 8 open the window named in kIconForms.
  desk_.open(QString::fromUtf8(kIconForms[Index]), QString(), this);
  // A game reset in the initialisation sets the year back: the label follows.
  Form_Activate();
}

void Form1::下年启用() {
  instructor::YearAdvanceResult result = instructor::YearAdvanceResult::Cancelled;
  // Any result other than Advanced ends here, including a database error, which leaves result at
  // Cancelled. AdvanceYear has already shown its own messages for the other outcomes.
  common::WithDbErrorShown(ctx_, [&] { result = instructor::AdvanceYear(ctx_, localNow()); });
  if (result != instructor::YearAdvanceResult::Advanced) return;
  // OpenNextYear left the new year in ctx.CurrentYear. Its leading number goes through showYear,
  // so "4" gives 第4年.
  showYear(static_cast<int>(common::LeadingNumber(ctx_.CurrentYear)));
  // A countdown panel that is showing is stopped and started again after the year changes.
  if (ucHelp11->isVisible()) {
    ucHelp11->停止();
    ucHelp11->启动();
  }
  ctx_.messages->show(QStringLiteral("准备开始下一年度的广告竞单"), Icon::Information);
  desk_.open(QStringLiteral("Form7"), QString(), this);
}

void Form1::Timer1_Timer() {
  // The panel is shown once and never hidden here. The mode is read from ctx on every tick.
  if (ctx_.PenaltyMode == QStringLiteral("自动") && ucHelp11->isHidden()) ucHelp11->show();
  // Runs inside TimerTick, so a database error stops this timer while its message box is open.
  TimerTick(ctx_, Timer1, [this] { instructor::SweepPresence(ctx_.db(), databaseNow()); });
  // When strHS is 显示 the panel sits at 572 pixels. Any other value shifts it right by its own
  // width less 8.
  const int left =
      ucMsg1->strHS == QStringLiteral("显示") ? kMessagePanelLeft : ucMsg1->width() + kMessagePanelLeft - 8;
  ucMsg1->move(left, ucMsg1->y());
}

void Form1::highlightCaption(int index) {
  // An index of -1, or any value outside 0..9, turns every caption black.
  for (int i = 0; i < 10; ++i)
    Label2[i]->setStyleSheet(i == index ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
    int index = -1;
    for (int i = 0; i < 10; ++i)
      if (watched == Image1[i] && event->type() == QEvent::Enter) index = i;
    highlightCaption(index);
  }
  return QWidget::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  // Both timers are stopped first so neither fires while the window closes.
  ucHelp11->Timer1->stop();
  // The countdown is cleared in the database only while its panel is showing, which the timer
  // allows only in automatic mode.
  if (ucHelp11->isVisible()) common::WithDbErrorShown(ctx_, [this] { instructor::ClearTimeoutCountdown(ctx_.db()); });
  event->accept();
}

void Form1::paintEvent(QPaintEvent*) {
  // The background below the banner, and the strip between the left column and the icons.
  QPainter p(this);
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, QColor(0xEE, 0xF3, 0xFA));
  fill.setColorAt(1, QColor(0xC9, 0xDA, 0xEF));
  p.fillRect(rect(), fill);
  const QRect strip = platform::TwipsRect(4620, 1110, 480, 5625);
  QLinearGradient bar(strip.topLeft(), strip.topRight());
  bar.setColorAt(0, QColor(0xC9, 0xDA, 0xEF));
  bar.setColorAt(0.5, QColor(0x7F, 0xA6, 0xD6));
  bar.setColorAt(1, QColor(0xC9, 0xDA, 0xEF));
  // Only a line about 4 pixels wide in the middle of the strip is filled, because the strip is
  // narrowed by half its width less 2 on each side.
  p.fillRect(strip.adjusted(strip.width() / 2 - 2, 0, -(strip.width() / 2 - 2), 0), bar);
}

}  // namespace coach
