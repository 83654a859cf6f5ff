/*
 * Builds the monitor of advertising and statement submissions. A grid is refreshed every second
 * from ReadSubmissionMonitor. One tab reads and writes the stop point of the teams' business (广告业务
 * or 财务报表) in the database, and another books manual overtime penalties. A manual penalty takes
 * its company from the grid row last clicked, its item from Combo1 and its minutes from Text1,
 * shows the points from ManualPenaltyPoints while typing, and is booked with BookManualPenalty. In
 * automatic mode the manual frame is hidden and a note is shown instead.
 */
#include "instructor/control/ui/Form7.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include "common/Numbers.h"
#include "common/ui/Controls.h"
#include "instructor/control/SubmissionMonitor.h"
#include "instructor/control/ui/ControlWindows.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "rules/RuleBook.h"

namespace coach {

using common::Twips;
using platform::Icon;

namespace {
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QStringList kHeaders{QStringLiteral("公司名称"), QStringLiteral("广告投放"), QStringLiteral("报表上报"),
                           QStringLiteral("目前业务"), QStringLiteral("广告扣分"), QStringLiteral("报表扣分"),
                           QStringLiteral("在线状态")};
// Column widths in twips, in the order of kHeaders. 目前业务 is the wide column.
const int kWidths[7] = {1000, 1000, 1000, 2500, 1000, 1000, 1000};
}  // namespace

Form7::Form7(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("Form7"));
  setWindowTitle(QStringLiteral("广告投放与报表编制情况"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
  setFixedSize(platform::TwipsSize(9435, 8880));
  // The banner spans the full width of the window in pixels.
  Banner(this, QStringLiteral("项目监控"), platform::TwipsToPixels(9435));

  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{270, 1530, 8895, 5590});
  connect(Grid1, &QTableWidget::cellClicked, this, [this](int row, int) { Grid1_Click(row); });

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->setGeometry(platform::TwipsRect(270, 7200, 8895, 1515));
  auto* stopTab = new QWidget;
  RadioButton1 =
      common::Named(new QRadioButton(QStringLiteral("停止在广告业务"), stopTab), QStringLiteral("RadioButton1"));
  RadioButton2 =
      common::Named(new QRadioButton(QStringLiteral("停止在财务报表"), stopTab), QStringLiteral("RadioButton2"));
  platform::PlaceTwips(RadioButton1, 900, 300, 2800, 400);
  platform::PlaceTwips(RadioButton2, 4500, 300, 2800, 400);
  // Checked before any database read, so 广告业务 shows until showStopPoint finds another value.
  RadioButton1->setChecked(true);
  // Connected to clicked rather than toggled, so only a user's click writes the stop point. The
  // setChecked calls in showStopPoint write nothing back.
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1_Click(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2_Click(); });
  SSTab1->addTab(stopTab, QStringLiteral("停止控制"));

  auto* penaltyTab = new QWidget;
  Label3 =
      common::Label(penaltyTab, QStringLiteral("Label3"), QStringLiteral("自动超时扣分"), Twips{2700, 200, 3600, 600});
  Label3->setFont(platform::HeiTi(21.75, true));
  Label3->setStyleSheet(QStringLiteral("color: red"));
  Frame1 = common::Named(new QGroupBox(QStringLiteral("手动扣分"), penaltyTab), QStringLiteral("Frame1"));
  platform::PlaceTwips(Frame1, 60, 0, 8700, 1100);
  Label13 = common::Label(Frame1, QStringLiteral("Label13"), QStringLiteral("U1"), Twips{150, 300, 600, 360});
  Label13->setFont(platform::HeiTi(15.75, true));
  Label13->setStyleSheet(QStringLiteral("color: red"));
  Combo1 = common::Combo(Frame1, QStringLiteral("Combo1"), Twips{800, 300, 1500, 330},
                         {QStringLiteral("广告业务"), QStringLiteral("财务报表")}, [this] { Combo1_Click(); });
  // No item is selected at first, so typing minutes before choosing an item brings up the prompt.
  Combo1->setCurrentIndex(-1);
  common::Label(Frame1, QStringLiteral("Label14"), QStringLiteral("超时"), Twips{2400, 330, 500, 300});
  Text1 = common::TextBox(Frame1, QStringLiteral("Text1"), Twips{2900, 300, 800, 330});
  // textEdited fires only on typing, so the clear() in Combo1_Click does not run the item check.
  connect(Text1, &QLineEdit::textEdited, this, [this] { Text1_Change(); });
  common::Label(Frame1, QStringLiteral("Label15"), QStringLiteral("分钟，扣除"), Twips{3800, 330, 1100, 300});
  Label16 = common::Label(Frame1, QStringLiteral("Label16"), QStringLiteral("0"), Twips{4900, 300, 800, 360});
  Label16->setFont(platform::HeiTi(12, true));
  Label16->setStyleSheet(QStringLiteral("color: red"));
  common::Label(Frame1, QStringLiteral("Label17"), QStringLiteral("分"), Twips{5700, 330, 300, 300});
  VistaButton2 = common::Button(Frame1, QStringLiteral("VistaButton2"), QStringLiteral("确定"),
                                Twips{6300, 270, 1000, 390}, [this] { VistaButton2_Click(); });
  common::Label(Frame1, QStringLiteral("Label18"), QStringLiteral("点击上面的表格选中要处理的公司"),
                Twips{150, 760, 4000, 270});
  SSTab1->addTab(penaltyTab, QStringLiteral("超时扣分"));

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] {
    TimerTick(ctx_, Timer1, [this] {
      fillGrid();
      // A stop point the opening could not read (the server away) is shown once it can be.
      if (!stopPointShown_) showStopPoint();
    });
  });
  // Form_Load runs before the timer starts, so the first tick finds the grid already sized.
  Form_Load();
  Timer1->start();
}

void Form7::Form_Load() {
  common::OneBoxPerAction oneBox;  // the grid and the stop point: a server away is said once
  Grid1->Clear();
  Grid1->setCols(7);
  // One row per company of the game plus the heading. fillGrid adds rows when more come back.
  Grid1->setRows(ctx_.CompanyCount + 1);
  Grid1->setFixedCols(1);
  Grid1->setFixedRows(1);
  for (int c = 0; c < 7; ++c) {
    Grid1->setTextMatrix(0, c, kHeaders[c]);
    Grid1->setColWidthTwips(c, kWidths[c]);
  }
  Grid1->setRowHeightTwipsAll(400);
  RefreshSubmissionGrid();
  // A failed read leaves stopPointShown_ false, so the timer tries again every second.
  common::WithDbErrorShown(ctx_, [this] { showStopPoint(); });
  // The automatic mode books the penalties itself: the frame gives way to the note beneath it.
  const bool automatic = ctx_.PenaltyMode == QStringLiteral("自动");
  Frame1->setVisible(!automatic);
  Label3->setVisible(automatic);
}

void Form7::showStopPoint() {
  const QString stop = instructor::ReadStopPoint(ctx_.db());
  if (stop == QStringLiteral("广告业务")) RadioButton1->setChecked(true);
  if (stop == QStringLiteral("财务报表")) RadioButton2->setChecked(true);
  // Set even when the stored value is neither name. In that case the radio buttons keep their
  // state.
  stopPointShown_ = true;
}

void Form7::RefreshSubmissionGrid() {
  // The guarded form for calls outside the timer. The timer calls fillGrid directly inside
  // TimerTick.
  common::WithDbErrorShown(ctx_, [this] { fillGrid(); });
}

void Form7::fillGrid() {
  const QVector<instructor::MonitorRow> rows = instructor::ReadSubmissionMonitor(ctx_);
  // More companies than the game's count still show, each in a row of its own.
  if (Grid1->Rows() < rows.size() + 1) Grid1->setRows(rows.size() + 1);
  for (int i = 0; i < rows.size(); ++i) {
    const instructor::MonitorRow& m = rows[i];
    const int r = i + 1;
    const QStringList cells{m.company, m.advertising, m.statements, m.position, m.adPenalty, m.reportPenalty, m.online};
    for (int c = 0; c < 7; ++c) Grid1->setTextMatrix(r, c, cells[c]);
    // In 广告投放, 报表上报 and 在线状态 the kMissing value is blue and any other value red.
    for (int c : {1, 2, 6}) Grid1->setCellForeColor(r, c, cells[c] == instructor::kMissing ? kBlue : kRed);
    for (int c : {4, 5}) {
      Grid1->setCellForeColor(r, c, kRed);
      Grid1->setCellFontBold(r, c, true);
    }
  }
  Grid1->setCellAlignment(0, 1, Grid1->Rows() - 1, 6, Qt::AlignCenter);
}

void Form7::RadioButton1_Click() {
  common::WithDbErrorShown(ctx_, [this] { instructor::SetStopPoint(ctx_.db(), QStringLiteral("广告业务")); });
}

void Form7::RadioButton2_Click() {
  common::WithDbErrorShown(ctx_, [this] { instructor::SetStopPoint(ctx_.db(), QStringLiteral("财务报表")); });
}

void Form7::Grid1_Click(int row) {
  // Clicks on the heading are ignored. The company name becomes the target of the manual penalty.
  if (row >= 1) Label13->setText(Grid1->TextMatrix(row, 0));
}

// A new item clears the minutes typed for the previous one.
void Form7::Combo1_Click() { Text1->clear(); }

void Form7::Text1_Change() {
  // Each keystroke without an item shows the prompt and leaves the points label as it was.
  if (Combo1->currentIndex() < 0) {
    ctx_.messages->show(QStringLiteral("请选择具体的扣分项目"), Icon::Information);
    return;
  }
  // Recomputed from the score rules on each edit, and shown through FormatNumber.
  Label16->setText(
      common::FormatNumber(instructor::ManualPenaltyPoints(book_.ScoreRules, Combo1->currentText(), Text1->text())));
}

void Form7::VistaButton2_Click() {
  common::WithDbErrorShown(ctx_, [this] {
    const QString refusal =
        instructor::BookManualPenalty(ctx_, book_.ScoreRules, Label13->text(),
                                      Combo1->currentIndex() < 0 ? QString() : Combo1->currentText(), Text1->text());
    if (!refusal.isEmpty()) {
      ctx_.messages->show(refusal, Icon::Critical);
      return;
    }
    // Cleared only after a booking, so a refused one keeps the inputs for another try.
    Label13->clear();
    Text1->clear();
    Label16->setText(QStringLiteral("0"));
    ctx_.messages->show(QStringLiteral("分数已经扣除"), Icon::Information);
    // Reads the grid again so the new penalty shows at once rather than at the next tick.
    RefreshSubmissionGrid();
  });
}

}  // namespace coach
