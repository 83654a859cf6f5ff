/*
 * Builds and runs the team's office window: a drawn office whose department areas open the current
 * step's dialogs, a task strip, a clock, cash and title labels, a navigation bar of charged and
 * free icons, an extension panel and a lock sign. The constructor only creates widgets. Form_Load
 * fills them from the database and starts a one-second timer whose ticks, through OfficeTimer,
 * lock the screen, show a countdown, reload board settings or end the program. Windows open
 * through desk_, and the office is read again afterwards. Once set, ending_ stops every later tick
 * and closing question.
 */
#include "team/shell/ui/Form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/TimeCounter.h"
#include "common/ui/Controls.h"
#include "common/ui/ucMsg.h"
#include "engine/Position.h"
#include "engine/StepWalk.h"
#include "platform/ui/Grid.h"
#include "statements/StatementFlags.h"
#include "team/shell/BridgeProgram.h"
#include "team/shell/IconFees.h"
#include "team/shell/OfficeState.h"
#include "team/shell/Presence.h"
#include "team/shell/StepDispatch.h"
#include "team/shell/TeamLogin.h"
#include "team/shell/ui/OfficePicture.h"
#include "team/shell/ui/ucHelp1.h"

namespace team {

using common::ClickLabel;
using platform::Icon;

namespace {

// Navigation slot p has its left edge at kNavRight - p * kNavStep, so slot 0 is at 852 and slot 6
// at 420. Each slot is kNavSize wide and 20 pixels taller for its caption.
constexpr int kNavTop = 596, kNavSize = 64, kNavStep = 72, kNavRight = 852;  // position 0's left edge
// The message panel shows with its left edge at kMessagePanelLeft. It is pushed aside to
// kMessagePanelLeft + its width - 8, which leaves an 8-pixel strip in view.
constexpr int kMessagePanelLeft = 712, kMessagePanelTop = 470;

// Places a control in window pixels.
template <typename W>
W* At(W* widget, const QRect& r) {
  widget->setGeometry(r);
  return widget;
}

// Without a picture the label stays empty, a click area with nothing drawn over the office
// picture.
ClickLabel* PictureAt(QWidget* parent, const QString& name, const QRect& r, const QPixmap& picture = QPixmap()) {
  auto* label = common::Named(new ClickLabel(parent), name);
  label->setGeometry(r);
  if (!picture.isNull()) label->setPixmap(picture);
  return label;
}

struct NavLook {
  const char* name;
  const char* caption;
  QColor colour;
  const char* glyph;
};
// Seven looks for the seven navigation slots. The name becomes the icon's objectName, which
// Nav_Click, Nav_MouseMove and navIcon match on.
const NavLook kNavLooks[] = {
    {"Nav导航盘面", "盘面", QColor(52, 120, 190), "盘"},  {"Nav导航报表", "报表", QColor(40, 150, 120), "表"},
    {"Nav导航流程", "流程", QColor(200, 130, 40), "账"},  {"Nav导航间谍", "间谍", QColor(120, 90, 160), "谍"},
    {"Nav导航动推", "动推", QColor(200, 70, 70), "推"},   {"NAV导航信息化", "信息化", QColor(70, 110, 140), "Kx"},
    {"Nav导航密码", "密码", QColor(100, 100, 110), "密"},
};

// The board window of a board mode ("" for none).
QString BoardForm(const QString& boardMode) {
  // Kx, Xq and Zv have their own board windows and Yb shares Zv's. Any other mode gives "", for
  // which openBoard opens nothing.
  if (boardMode == QLatin1String("Kx")) return QStringLiteral("godesk");
  if (boardMode == QLatin1String("Xq")) return QStringLiteral("godeskXq");
  if (boardMode == QLatin1String("Zv") || boardMode == QLatin1String("Yb")) return QStringLiteral("godeskZv");
  return {};
}

// The timer's clock on screen: milliseconds since the program started.
std::function<int64_t()> MonotonicClock() {
  // Held by a shared pointer so that every copy of the returned function reads the same running
  // timer, started when MonotonicClock is called.
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  return [started] { return started->elapsed(); };
}

}  // namespace

// timer_ is constructed from engine_, so engine_ is ready first only if it is declared first,
// because members initialise in declaration order. Both act for the company logged in when the
// office is built.
Form1::Form1(common::ProgramContext& ctx, rules::RuleBook& rules, common::Desk& desk, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      rules_(rules),
      desk_(desk),
      engine_{ctx, rules},
      timer_(engine_, ctx.CurrentCompany) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral(" Meridex（学生端）"));
  setFixedSize(kOfficeWidth, kOfficeHeight);
  clock = MonotonicClock();
  // Timer1_Timer, LeaveTakenOverCompany and closeEvent all end the program through this. By
  // default it leaves the event loop with code 0.
  endProgram = [] { QCoreApplication::exit(0); };

  // The office picture fills the window behind everything else. Mouse tracking and the event
  // filter let any move over it hide the navigation hover frame, and a click on it hides the
  // extension panel.
  Image7 = PictureAt(this, QStringLiteral("Image7"), rect());
  Image7->setMouseTracking(true);
  Image7->installEventFilter(this);
  connect(Image7, &ClickLabel::clicked, this, [this] { Image7_Click(); });

  Label3 = common::Named(new QLabel(this), "Label3");
  At(Label3, QRect(300, 12, 416, 44))->setAlignment(Qt::AlignCenter);
  Label3->setFont(common::HeiTi(22, true));
  Label3->setStyleSheet(
      QStringLiteral("color: rgb(255, 220, 0); background: rgba(40, 50, 70, 170); border-radius: 8px;"));

  v时钟 = PictureAt(this, QStringLiteral("v时钟"), QRect(40, 12, 120, 120));
  v时钟年度 = common::Named(new QLabel(this), "v时钟年度");
  At(v时钟年度, QRect(76, 86, 48, 24))->setAlignment(Qt::AlignCenter);
  v时钟年度->setFont(common::HeiTi(13, true));
  v时钟年度->setStyleSheet(QStringLiteral("color: rgb(30, 60, 140);"));

  Label2 = common::Named(new QLabel(QStringLiteral("第  季度任务"), this), "Label2");
  At(Label2, QRect(24, 142, 160, 22));
  Label2->setFont(common::HeiTi(11, true));
  // The quarter stands in the gap of "第  季度任务".
  const QFontMetrics metrics(Label2->font());
  v任务板季度 = common::Named(new QLabel(this), "v任务板季度");
  // The left edge is 24 plus the width of "第", and the width is that of two spaces in Label2's
  // font, so the red number lands in the gap whatever the font.
  At(v任务板季度, QRect(24 + metrics.horizontalAdvance(QStringLiteral("第")), 142,
                        metrics.horizontalAdvance(QStringLiteral("  ")), 22))
      ->setAlignment(Qt::AlignCenter);
  v任务板季度->setFont(common::HeiTi(11, true));
  v任务板季度->setStyleSheet(QStringLiteral("color: red;"));
  taskGrid1 = common::GridControl(this, QStringLiteral("taskGrid1"), {360, 2460, 1470, 4200});
  taskGrid1->setCols(2);
  taskGrid1->setColWidthTwips(0, 400);
  taskGrid1->setColWidthTwips(1, 1000);

  v现金显示框 = common::Named(new QLabel(this), "v现金显示框");
  At(v现金显示框, QRect(24, 436, 170, 26));
  v现金显示框->setFont(common::HeiTi(12, true));
  v现金显示框->setStyleSheet(QStringLiteral("color: rgb(0, 90, 0); background: rgba(255, 255, 255, 200);"));

  // Areas, bubbles and bubble texts are appended in the order of OfficeRooms(), so index i in
  // areas_, bubblePictures_ and bubbleTexts_ belongs to room i. ShowCurrentDepartment and
  // ShowManagerBubble rely on this.
  for (const OfficeRoom& room : OfficeRooms()) {
    ClickLabel* area = PictureAt(this, QStringLiteral("v%1蒙板").arg(room.department), room.rect);
    area->setCursor(Qt::PointingHandCursor);
    area->setToolTip(room.department + QStringLiteral("部：办理本步骤的业务"));
    const QString department = room.department;
    connect(area, &ClickLabel::clicked, this, [this, department] { DepartmentArea_Click(department); });
    areas_ << area;
    QLabel* bubble = PictureAt(this, QStringLiteral("v%1对话框").arg(room.department),
                               QRect(room.bubble, QSize(260, 84)), DrawBubble(QSize(260, 84)));
    QLabel* text = common::Named(new QLabel(room.department + QStringLiteral("主管："), this),
                                 QStringLiteral("v%1发言").arg(room.department));
    At(text, QRect(room.bubble + QPoint(10, 6), QSize(240, 56)))->setWordWrap(true);
    bubblePictures_ << bubble;
    bubbleTexts_ << text;
  }

  Label1 = PictureAt(this, QStringLiteral("Label1"), GeneralManagerDoor());
  Label1->setCursor(Qt::PointingHandCursor);
  connect(Label1, &ClickLabel::clicked, this, [this] { Label1_Click(); });
  v总经理秘书1 =
      PictureAt(this, QStringLiteral("v总经理秘书1"), QRect(0, 300, 230, 160), DrawSecretary(QSize(230, 160)));
  V总经理秘书同意 = common::Named(new QPushButton(QStringLiteral("同 意"), this), "V总经理秘书同意");
  V总经理秘书暂缓 = common::Named(new QPushButton(QStringLiteral("暂 缓"), this), "V总经理秘书暂缓");
  connect(V总经理秘书同意, &QPushButton::clicked, this, [this] { V总经理秘书同意_Click(); });
  connect(V总经理秘书暂缓, &QPushButton::clicked, this, [this] { V总经理秘书暂缓_Click(); });
  placeSecretary(false);

  // These invisible markers only mark the seven slot positions; ApplyBoardSettings moves the icons
  // of the navigation bar onto them.
  for (int p = 0; p < 7; ++p) {
    auto* marker = common::Named(new QLabel(this), common::ArrayName("v导航定位框", p));
    At(marker, QRect(kNavRight - p * kNavStep, kNavTop, kNavSize, kNavSize + 20))->hide();
    navMarkers_ << marker;
  }
  for (const NavLook& look : kNavLooks) {
    const QString name = QString::fromUtf8(look.name);
    ClickLabel* icon = PictureAt(
        this, name, QRect(0, kNavTop, kNavSize, kNavSize + 20),
        common::CaptionedIcon(look.colour, QString::fromUtf8(look.glyph), QString::fromUtf8(look.caption), 48));
    icon->setCursor(Qt::PointingHandCursor);
    icon->setMouseTracking(true);
    icon->installEventFilter(this);
    connect(icon, &ClickLabel::clicked, this, [this, name] { Nav_Click(name); });
    navIcons_ << icon;
  }
  Nav系统扩展 =
      PictureAt(this, QStringLiteral("Nav系统扩展"), QRect(kNavRight + kNavStep + 10, kNavTop, kNavSize, kNavSize + 20),
                common::CaptionedIcon(QColor(230, 150, 30), QStringLiteral("+"), QStringLiteral("扩展"), 48));
  Nav系统扩展->setCursor(Qt::PointingHandCursor);
  Nav系统扩展->setMouseTracking(true);
  Nav系统扩展->installEventFilter(this);
  connect(Nav系统扩展, &ClickLabel::clicked, this, [this] { Nav系统扩展_Click(); });

  // The hover frame explains the icon under the mouse and shows its fee. Nav_MouseMove fills and
  // places it; Image7_MouseMove hides it.
  nav导航框架 = common::Named(new QGroupBox(QStringLiteral("动态推盘"), this), "nav导航框架");
  At(nav导航框架, QRect(500, 470, 330, 118));
  nav导航框架->setStyleSheet(QStringLiteral("QGroupBox { background: rgb(255, 252, 235); font-weight: bold; }"));
  v导航框架_解释 = common::Named(new QLabel(nav导航框架), "v导航框架_解释");
  At(v导航框架_解释, QRect(8, 20, 314, 62))->setWordWrap(true);
  auto* label44 = common::Named(new QLabel(QStringLiteral("目前使用状态："), nav导航框架), "Label44");
  At(label44, QRect(8, 88, 110, 22));
  v收费标签 = common::Named(new QLabel(QStringLiteral("免费"), nav导航框架), "v收费标签");
  At(v收费标签, QRect(120, 88, 120, 22))->setStyleSheet(QStringLiteral("color: red;"));
  nav导航框架->hide();

  Frame4 = common::Named(new QGroupBox(QStringLiteral("拓展业务"), this), "Frame4");
  At(Frame4, QRect(220, 150, 600, 390));
  Frame4->setStyleSheet(QStringLiteral("QGroupBox { background: rgb(245, 247, 252); font-weight: bold; }"));
  const QVector<ExtensionIcon>& icons = ExtensionIcons();
  for (int i = 0; i < icons.size(); ++i) {
    // Four icons to a row: icon i sits at x 20 + (i % 4) * 142 and y 30 + (i / 4) * 88, so icon 5
    // is at (162, 118).
    const QRect cell(20 + (i % 4) * 142, 30 + (i / 4) * 88, 132, 84);
    ClickLabel* icon = PictureAt(Frame4, icons[i].icon, cell,
                                 common::CaptionedIcon(QColor::fromHsv((i * 23) % 360, 150, 190),
                                                       icons[i].caption.left(1), icons[i].caption, 48));
    icon->setAlignment(Qt::AlignCenter);
    icon->setCursor(Qt::PointingHandCursor);
    connect(icon, &ClickLabel::clicked, this, [this, i] { GD_Click(i); });
    auto* caption = common::Named(new QLabel(icons[i].caption, Frame4), common::ArrayName("说明", i));
    caption->hide();  // the caption is drawn with the icon
    // A grey overlay over the same cell marks its icon as unavailable; GD_Click ignores clicks
    // while the overlay is visible.
    auto* grey = common::Named(new QLabel(Frame4), common::ArrayName("灰度", i));
    At(grey, cell)->setStyleSheet(QStringLiteral("background: rgba(120, 120, 120, 170); border-radius: 6px;"));
    grey->hide();
    gdIcons_ << icon;
    greyOverlays_ << grey;
  }
  ClickLabel* close0 = PictureAt(Frame4, common::ArrayName("Label20", 0), QRect(566, 6, 24, 22));
  close0->setText(QStringLiteral("×"));
  close0->setCursor(Qt::PointingHandCursor);
  connect(close0, &ClickLabel::clicked, this, [this] { Label20_Click(0); });
  Frame4->hide();

  Frame1 = common::Named(new QGroupBox(this), "Frame1");
  At(Frame1, QRect(10, 480, 300, 110));
  Frame1->setStyleSheet(QStringLiteral("QGroupBox { background: rgb(255, 255, 225); }"));
  Label6 = common::Named(new QLabel(Frame1), "Label6");
  At(Label6, QRect(8, 8, 262, 94))->setWordWrap(true);
  ClickLabel* close1 = PictureAt(Frame1, common::ArrayName("Label20", 1), QRect(274, 4, 22, 22));
  close1->setText(QStringLiteral("×"));
  connect(close1, &ClickLabel::clicked, this, [this] { Label20_Click(1); });
  Frame1->hide();

  ucHelp11 = new ucHelp1(this);
  ucHelp11->move(10, kNavTop);
  ucHelp11->hide();
  connect(ucHelp11, &ucHelp1::helpClicked, this, [this] { ucHelp11_HelpClick(); });
  connect(ucHelp11, &ucHelp1::orderMeetingClicked, this, [this] { ucHelp11_OrderMeetingClick(); });

  ucMsg1 = new common::ucMsg(ctx, this);
  ucMsg1->setObjectName(QStringLiteral("ucMsg1"));
  // A failed send in the message panel leaves the office only when the connection reports a
  // refused write.
  connect(ucMsg1, &common::ucMsg::sendFailed, this, [this] { LeaveAfterRefusedWrite(); });

  // The lock sign covers everything else.
  Label7 = common::Named(new QLabel(QStringLiteral("锁屏状态"), this), "Label7");
  At(Label7, rect())->setAlignment(Qt::AlignCenter);
  Label7->setFont(common::HeiTi(72, true));
  Label7->setStyleSheet(QStringLiteral("color: red; background: rgba(40, 40, 40, 150);"));
  Label7->hide();

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

Form1::~Form1() = default;

// The first initialisation and the rule loading share one WithDbErrorShown call, so a failure in
// the initialisation also skips the rule loading. The panel starts pushed aside. One tick runs at
// once, before the timer starts, so the lock sign, countdown and board settings are right from the
// start.
void Form1::Form_Load() {
  common::WithDbErrorShown(ctx_, [this] {
    整个界面初始化();
    rules::LoadTeamRules(ctx_.db(), rules_);
  });
  setWindowTitle(windowTitle() + QLatin1Char(' ') + ctx_.ProgramVersion);
  Label7->setGeometry(Image7->geometry());
  ucMsg1->启动();
  ucMsg1->move(kMessagePanelLeft + ucMsg1->width() - 8, kMessagePanelTop);
  Form_Activate();
  Timer1_Timer();
  Timer1->start();
}

void Form1::Form_Activate() {
  // Quietly: a message box here would activate the window again when it closes, one box after the
  // other for as long as the database fails (a server away); the timer and the message panel say so.
  try {
    // Only cash, title and the extension panel are refreshed here; a DbError leaves them as they
    // were.
    const OfficeView view = ReadOffice(ctx_);
    v现金显示框->setText(view.cashText);
    Label3->setText(view.title);
    if (statements::IsReportDone(ctx_, ctx_.CurrentCompany)) Frame4->hide();
  } catch (const common::DbError&) {
  }
}

// Board settings go to timer_ before the icons are arranged, so the timer and the navigation bar
// work from the same settings.
void Form1::整个界面初始化() {
  ShowTaskStrip();
  HideManagerBubbles();
  ShowClock();
  const BoardSettings settings = LoadBoardSettings(ctx_);
  timer_.setSettings(settings);
  ApplyBoardSettings(settings);
  ShowCurrentDepartment();
  v现金显示框->setText(CashText(ctx_.db(), ctx_.CurrentCompany));
}

void Form1::ShowTaskStrip() {
  const QStringList tasks = QuarterTasks(ctx_.db(), ctx_.CurrentStep, ctx_.CurrentTime);
  // The row count follows the task count, so an empty list leaves no rows and DepartmentArea_Click
  // then passes an empty first task.
  taskGrid1->setRows(tasks.size());
  for (int i = 0; i < tasks.size(); ++i) {
    taskGrid1->setTextMatrix(i, 0, QString::number(i + 1));
    taskGrid1->setTextMatrix(i, 1, tasks[i]);
  }
  v任务板季度->setText(QString::number(common::QuarterOfTime(ctx_.CurrentTime)));
}

void Form1::ApplyBoardSettings(const BoardSettings& settings) {
  for (QLabel* marker : navMarkers_) marker->hide();
  for (ClickLabel* icon : navIcons_) icon->hide();
  // Slot p gets the icon named at navBar[p]. Entries beyond the seven markers are ignored, and
  // icons not named stay hidden.
  for (int p = 0; p < settings.navBar.size() && p < navMarkers_.size(); ++p) {
    QWidget* icon = navIcon(settings.navBar[p]);
    icon->move(navMarkers_[p]->pos());
    icon->show();
  }
  // The 信息化 icon is redrawn with bridgePicture as its glyph: green for Xq, brown for Zv and slate
  // for any other value.
  const QColor bridge = settings.bridgePicture == QLatin1String("Xq")   ? QColor(60, 140, 90)
                        : settings.bridgePicture == QLatin1String("Zv") ? QColor(150, 90, 60)
                                                                        : QColor(70, 110, 140);
  if (auto* icon = qobject_cast<ClickLabel*>(navIcon(QStringLiteral("NAV导航信息化"))))
    icon->setPixmap(common::CaptionedIcon(bridge, settings.bridgePicture, QStringLiteral("信息化"), 48));
}

void Form1::ApplyFeatureVisibility(bool statementsSubmitted) {
  const QVector<bool> greyed = GreyedExtensions(ctx_.db(), statementsSubmitted);
  for (int i = 0; i < greyOverlays_.size(); ++i) {
    // value(i) gives false past the end of greyed, so an icon without an entry stays usable. raise
    // keeps each overlay above its icon.
    greyOverlays_[i]->setVisible(greyed.value(i));
    greyOverlays_[i]->raise();
  }
}

void Form1::ShowCurrentDepartment() {
  for (ClickLabel* area : areas_) area->hide();
  // Only the area of the department holding the current step is shown; if no room matches, no area
  // is clickable.
  department_ = engine::LoadStepInfo(engine_);
  Image7->setPixmap(DrawOffice(department_));
  const QVector<OfficeRoom>& rooms = OfficeRooms();
  for (int i = 0; i < rooms.size(); ++i)
    if (rooms[i].department == department_) areas_[i]->show();
}

void Form1::ShowClock() {
  v时钟->setPixmap(DrawClock(static_cast<int>(common::QuarterOfTime(ctx_.CurrentTime)), v时钟->width()));
  v时钟年度->setText(QString::number(common::YearOfTime(ctx_.CurrentTime)));
}

void Form1::HideManagerBubbles() {
  for (QLabel* label : bubblePictures_) label->hide();
  for (QLabel* label : bubbleTexts_) label->hide();
}

void Form1::ShowManagerBubble(const QString& department, const QString& text) {
  const QVector<OfficeRoom>& rooms = OfficeRooms();
  for (int i = 0; i < rooms.size(); ++i) {
    // Every room of that department gets the bubble. The picture is raised before its text, so the
    // text stays on top.
    if (rooms[i].department != department) continue;
    bubblePictures_[i]->show();
    bubblePictures_[i]->raise();
    bubbleTexts_[i]->setText(text);
    bubbleTexts_[i]->show();
    bubbleTexts_[i]->raise();
  }
}

void Form1::Timer1_Timer() {
  if (ending_) return;  // a closing office acts for its company no more
  // The message panel slides in or aside whatever the tick finds (it says when the server is away).
  ucMsg1->move(ucMsg1->strHS == QStringLiteral("显示") ? kMessagePanelLeft : kMessagePanelLeft + ucMsg1->width() - 8,
               kMessagePanelTop);
  OfficeTimer::Tick tick;
  try {
    tick = timer_.tick(clock());
  } catch (const common::DbError& e) {
    // A lost connection must not end the program; the next tick tries again. A failure that repeats
    // every second is logged once, until a tick succeeds.
    if (e.message() != tickFailureLogged_)
      qWarning("teamdesk: the office timer could not reach the game database: %s", qUtf8Printable(e.message()));
    tickFailureLogged_ = e.message();
    return;
  }
  tickFailureLogged_.clear();
  // A takeover is handled before anything else in the tick, so nothing more is drawn for a company
  // this office no longer holds.
  if (tick.takenOver) {
    LeaveTakenOverCompany();
    return;
  }
  // The server answers again after a step change whose new position the office could not show.
  if (!positionShown_ && ctx_.CurrentCompany == timer_.company()) {
    // The company check keeps a retry from showing a position once CurrentCompany is no longer the
    // timer's company. A failure leaves positionShown_ false for the next tick.
    try {
      engine::LoadCurrentStep(engine_);
      showPosition();
    } catch (const common::DbError& e) {
      qWarning("teamdesk: the office could not read its company's position: %s", qUtf8Printable(e.message()));
    }
  }
  // Each tick also settles a charge left pending by a click whose answer was cut off, and opens
  // its window once it is booked.
  openPaidCharge();
  if (tick.settingsReloaded) ApplyBoardSettings(timer_.settings());
  // The countdown panel and the lock sign follow the tick's flags every second, so they disappear
  // as soon as a tick clears them.
  ucHelp11->setVisible(tick.countdownShown);
  ucHelp11->showCountdown(timer_.countdown());
  Label7->setVisible(tick.locked);
  if (tick.locked) Label7->raise();
  if (tick.hideHelp) Frame1->hide();
  if (tick.exitProgram) {
    ending_ = true;  // no closing question; the stamp is left to the instructor's sweep
    Timer1->stop();
    endProgram();
  }
}

// Visible dialogs are rejected first, so no window keeps acting for the company. The taken-over
// message is skipped when the connection itself reports a refused write. backToLogin is preferred
// to ending the program. close() then meets ending_ already set, so closeEvent accepts without
// asking or releasing.
void Form1::LeaveTakenOverCompany() {
  ending_ = true;  // no closing question, and no release: the stamp is the new holder's
  Timer1->stop();
  for (QDialog* dialog : findChildren<QDialog*>())
    if (dialog->isVisible()) dialog->reject();
  if (!ctx_.DbConnection || !ctx_.DbConnection->writeRefused()) ctx_.messages->show(kTakenOver, Icon::Exclamation);
  if (backToLogin)
    backToLogin();
  else
    endProgram();
  close();
}

// Returns true only when the office actually left, and callers then return at once. If ending_ is
// already set, another path is already leaving.
bool Form1::LeaveAfterRefusedWrite() {
  if (ending_ || !ctx_.DbConnection || !ctx_.DbConnection->writeRefused()) return false;
  LeaveTakenOverCompany();
  return true;
}

void Form1::openWindow(const QString& form, const QString& argument) {
  // An empty form, as for a step outside the table, opens nothing.
  if (form.isEmpty()) return;
  desk_.open(form, argument, this);
  if (ending_ || LeaveAfterRefusedWrite()) return;  // the company was taken over while the window was open
  // A rollback may have moved the company to another step: the whole office follows it.
  if (form == QLatin1String("Form9")) common::WithDbErrorShown(ctx_, [this] { 整个界面初始化(); });
  // After any window, Form_Activate reads cash, title and the extension panel's visibility again.
  Form_Activate();
}

void Form1::DepartmentArea_Click(const QString& department) {
  // An empty grid gives an empty first task, which only the 生产 area answers with a message.
  const QString firstTask = taskGrid1->Rows() > 0 ? taskGrid1->TextMatrix(0, 1) : QString();
  const AreaClick click = ClickDepartmentArea(department, firstTask);
  if (!click.message.isEmpty()) {
    ctx_.messages->show(click.message, Icon::Information);
    return;
  }
  openWindow(click.window.form, click.window.argument);
}

void Form1::placeSecretary(bool shown) {
  // The secretary sits at half the window width plus 60, with 同意 90 pixels to its right and 暂缓 60
  // pixels further. All three are placed on each call and then shown and raised together, or
  // hidden together.
  const int left = width() / 2 + 60;
  v总经理秘书1->move(left, 300);
  V总经理秘书同意->setGeometry(left + 90, 420, 56, 28);
  V总经理秘书暂缓->setGeometry(V总经理秘书同意->x() + 60, 420, 56, 28);
  for (QWidget* w : {static_cast<QWidget*>(v总经理秘书1), static_cast<QWidget*>(V总经理秘书同意),
                     static_cast<QWidget*>(V总经理秘书暂缓)}) {
    w->setVisible(shown);
    if (shown) w->raise();
  }
}

void Form1::Label1_Click() { placeSecretary(true); }

void Form1::V总经理秘书暂缓_Click() { placeSecretary(false); }

// The button is disabled and the wait cursor shown while the step changes, so a double click
// cannot advance two steps.
void Form1::V总经理秘书同意_Click() {
  V总经理秘书同意->setEnabled(false);
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  HideManagerBubbles();
  common::WithDbErrorShown(ctx_, [this] {
    // With the position on screen, the company advances one step. If the connection refused the
    // write, the office leaves; if no step was walked, nothing is redrawn. Without the position on
    // screen, the current step is only loaded and shown, so the first click after a lost
    // connection redraws rather than advances.
    if (positionShown_) {
      const bool walked = engine::AdvanceStep(engine_);
      if (LeaveAfterRefusedWrite() || !walked) return;
    } else {
      engine::LoadCurrentStep(engine_);  // shown first: the company moves only from the step on screen
    }
    showPosition();
    // The secretary is hidden only when the new position reached the screen, so after a failure
    // the 同意 button stays for another try.
    if (positionShown_) placeSecretary(false);
  });
  V总经理秘书同意->setEnabled(true);
  QGuiApplication::restoreOverrideCursor();
}

void Form1::showPosition() {
  // positionShown_ becomes true only when all four parts are drawn. A LostConnection leaves it
  // false, so Timer1_Timer and the next 同意 click retry; any other DbError reaches the caller.
  try {
    ShowCurrentDepartment();
    v现金显示框->setText(CashText(ctx_.db(), ctx_.CurrentCompany, QStringLiteral("现金：")));
    ShowTaskStrip();
    ShowClock();
    positionShown_ = true;
  } catch (const common::LostConnection&) {
    // Not said again: the step change has said what became of it, the message panel that the server
    // is away.
    positionShown_ = false;
  }
}

QWidget* Form1::navIcon(const QString& name) const {
  for (ClickLabel* icon : navIcons_)
    if (icon->objectName() == name) return icon;
  return nullptr;
}

void Form1::openBoard() {
  const QString form = BoardForm(ctx_.BoardMode);
  // The board opens for the logged-in company; an unknown board mode opens nothing.
  if (!form.isEmpty()) desk_.open(form, ctx_.CurrentCompany, this);
}

void Form1::openCharged(ChargedIcon icon) {
  // Sets the View fields to the company's own company, time and step before the statements or
  // ledger window opens.
  const auto viewOwn = [this] {
    ctx_.ViewCompany = ctx_.CurrentCompany;
    ctx_.ViewTime = ctx_.CurrentTime;
    ctx_.ViewStep = ctx_.CurrentStep;
  };
  switch (icon) {
    case ChargedIcon::Statements:
      viewOwn();
      openWindow(QStringLiteral("ReportAuto"), ctx_.CurrentCompany);
      break;
    case ChargedIcon::Ledger:
      viewOwn();
      openWindow(QStringLiteral("ViewAccounts"), QStringLiteral("0"));
      break;
    case ChargedIcon::Board:
      ctx_.BoardViewMode = QStringLiteral("基本");
      openBoard();
      Form_Activate();
      break;
    case ChargedIcon::Intelligence:
      desk_.open(QStringLiteral("Form14"), QString(), this);
      break;
  }
}

void Form1::openPaidCharge() {
  // With nothing pending there is nothing to ask the server. A DbError keeps the charge pending
  // for the next tick or click.
  if (!charges_.pending()) return;
  std::optional<ChargedIcon> paid;
  try {
    paid = charges_.settle();
  } catch (const common::DbError&) {
    return;  // still away: the next second or click finds it out
  }
  if (paid) openCharged(*paid);
}

void Form1::Nav_Click(const QString& icon) {
  static const QHash<QString, ChargedIcon> kCharged = {{QStringLiteral("Nav导航报表"), ChargedIcon::Statements},
                                                       {QStringLiteral("Nav导航流程"), ChargedIcon::Ledger},
                                                       {QStringLiteral("Nav导航盘面"), ChargedIcon::Board},
                                                       {QStringLiteral("Nav导航间谍"), ChargedIcon::Intelligence}};
  // For charged icons, settling an earlier charge and making the new one run in one
  // WithDbErrorShown call. Example: a click on 报表 whose commit was cut off leaves the charge
  // pending. The next 报表 click settles it as Statements, which equals which, so use is skipped,
  // refusal stays empty and ReportAuto opens once without a second charge.
  if (const auto charged = kCharged.find(icon); charged != kCharged.end()) {
    const ChargedIcon which = *charged;
    std::optional<ChargedIcon> paidBefore;
    QString refusal;
    // A failed charge opens nothing: its box said so, the window would again.
    const bool answered = common::WithDbErrorShown(ctx_, [&] {
      // An earlier click's charge whose outcome a cut-off commit left unknown is found out first:
      // booked, its window opens and this click of the same icon charges nothing more.
      paidBefore = charges_.settle();
      if (paidBefore != which) refusal = charges_.use(which);
    });
    // An earlier charge for another icon opens its own window first; this click's window follows
    // when the server answered.
    if (paidBefore && paidBefore != which) openCharged(*paidBefore);
    if (!answered) {
      openPaidCharge();  // the server may answer at once after a commit cut off in its answer
      return;
    }
    if (!refusal.isEmpty()) {
      ctx_.messages->show(refusal, Icon::Information);
      return;
    }
    openCharged(which);
  } else if (icon == QStringLiteral("Nav导航动推")) {
    // 动推 sets the board's view mode and opens the board. The whole office is then initialised
    // again and the secretary hidden.
    ctx_.BoardViewMode = QStringLiteral("动推");
    openBoard();
    common::WithDbErrorShown(ctx_, [this] { 整个界面初始化(); });
    placeSecretary(false);
  } else if (icon == QStringLiteral("NAV导航信息化")) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // An empty refusal means the bridge program started; the wait cursor is restored before any
    // message.
    const QString refusal = StartBridgeProgram(ctx_);
    QGuiApplication::restoreOverrideCursor();
    if (!refusal.isEmpty()) ctx_.messages->show(refusal, Icon::Information);
  } else if (icon == QStringLiteral("Nav导航密码")) {
    openWindow(QStringLiteral("FPassWord"), ctx_.CurrentCompany);
  }
}

void Form1::Nav_MouseMove(const QString& icon) {
  if (icon == kPasswordIcon) return;
  const NavHover hover = NavHoverText(icon);
  // Repeated moves over the icon already explained change nothing. Image7_MouseMove clears the
  // title, so the next entry shows the frame again.
  if (nav导航框架->title() == hover.caption && nav导航框架->isVisible()) return;
  QWidget* source = icon == QStringLiteral("Nav系统扩展") ? Nav系统扩展 : navIcon(icon);
  nav导航框架->setTitle(hover.caption);
  v导航框架_解释->setText(hover.explanation);
  // The frame is placed 10 pixels left of the icon, but clamped so it ends 4 pixels inside the
  // window's right edge.
  nav导航框架->move(qMin(source->x() - 10, width() - nav导航框架->width() - 4), nav导航框架->y());
  v收费标签->setText(FeeLabel(rules_, icon));
  nav导航框架->show();
  nav导航框架->raise();
}

void Form1::Image7_MouseMove() {
  nav导航框架->hide();
  nav导航框架->setTitle(QString());
}

void Form1::Image7_Click() { Frame4->hide(); }

void Form1::Label20_Click(int index) { (index == 0 ? static_cast<QWidget*>(Frame4) : Frame1)->hide(); }

void Form1::Nav系统扩展_Click() {
  common::WithDbErrorShown(ctx_, [this] {
    const bool submitted = statements::IsReportDone(ctx_, ctx_.CurrentCompany);
    if (!submitted) nav导航框架->hide();
    ApplyFeatureVisibility(submitted);
  });
  Frame4->show();
  Frame4->raise();
  Frame1->hide();
}

void Form1::GD_Click(int index) {
  // An index without an overlay and a greyed icon are both ignored.
  if (greyOverlays_.value(index) == nullptr || greyOverlays_[index]->isVisible()) return;  // covered
  const ExtensionIcon& icon = ExtensionIcons()[index];
  if (icon.form == QLatin1String("Regcompany")) ctx_.ViewCompany = ctx_.CurrentCompany;
  openWindow(icon.form, icon.argument);
}

void Form1::ucHelp11_HelpClick() {
  Frame4->hide();
  // A countdown without help text leaves the previous help in Label6.
  const QString help = CountdownHelp(ucHelp11->Label2->text());
  if (!help.isEmpty()) Label6->setText(help);
  Frame1->show();
  Frame1->raise();
}

void Form1::ucHelp11_OrderMeetingClick() { openWindow(QStringLiteral("Netorder")); }

bool Form1::event(QEvent* event) {
  // Skipped before the shared connection exists, since Form_Activate reads the database.
  if (event->type() == QEvent::WindowActivate && ctx_.DbConnection) Form_Activate();
  return QWidget::event(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // Enter is handled as well as MouseMove, so the hover frame appears as soon as the pointer
  // enters an icon.
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    if (watched == Image7)
      Image7_MouseMove();
    else if (watched == Nav系统扩展)
      Nav_MouseMove(QStringLiteral("Nav系统扩展"));
    else if (auto* icon = qobject_cast<ClickLabel*>(watched); icon && navIcons_.contains(icon))
      Nav_MouseMove(icon->objectName());
  }
  return QWidget::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event) {
  // A close started by the user asks first and gives back the company's presence. If ending_ is
  // already set by a takeover, the timer's exit or an earlier close, the window closes with no
  // question and no release.
  if (!ending_) {
    if (!ctx_.messages->ask(QStringLiteral("在确认业务推进正常的情况下，可以关闭本系统，要关闭吗？"), Icon::Question,
                            QStringLiteral("重要信息"))) {
      event->ignore();
      return;
    }
    try {
      ReleasePresence(ctx_.db(), timer_.company(), timer_.token());
    } catch (const common::DbError&) {
      // The instructor's sweep clears a stamp that is no longer renewed.
    }
    ending_ = true;
    Timer1->stop();
    endProgram();
  }
  event->accept();
}

}  // namespace team
