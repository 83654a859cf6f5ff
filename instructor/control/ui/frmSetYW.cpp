/*
 * Edits the one-key hosting settings on two tabs. Grid2 holds the plan of minutes per business
 * item. Grid1 holds the timetable of start times that ComputeStartTimes derives from that plan and
 * the base time in Text1. Form_Load fills both from LoadHosting, 设定系统时间 takes the base time from
 * the database clock, and 初始化 resets the plan to the defaults of the chosen mode and recomputes.
 * Opening the detail tab recomputes from the plan as edited. timetable_ holds the rows behind
 * Grid1, and 确定 saves what the grids show through SaveHosting.
 */
#include "instructor/control/ui/frmSetYW.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/ui/Controls.h"
#include "instructor/control/PresenceSweep.h"
#include "instructor/control/ui/ControlWindows.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace coach {

using common::Twips;
using instructor::HostingForm;

frmSetYW::frmSetYW(common::ProgramContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("frmSetYW"));
  setWindowTitle(QStringLiteral("一键托管设置"));
  setFixedSize(platform::TwipsSize(11820, 9255));
  SSTab1 = common::Named(new QTabWidget(this), QStringLiteral("SSTab1"));
  SSTab1->setGeometry(platform::TwipsRect(240, 240, 11340, 7800));
  auto* basic = new QWidget;
  Check1 = common::CheckBox(basic, QStringLiteral("Check1"), QStringLiteral("启用一键托管功能"),
                            Twips{240, 240, 2600, 360}, [this] { Check1_Click(); });
  Text1 = common::TextBox(basic, QStringLiteral("Text1"), Twips{3000, 220, 3000, 390});
  Text1->setFont(platform::SongTi(10.5));
  Command3 = common::Button(basic, QStringLiteral("Command3"), QStringLiteral("设定系统时间(&S)"),
                            Twips{6200, 200, 2200, 420}, [this] { Command3_Click(); });
  Check3 = common::CheckBox(basic, QStringLiteral("Check3"), QStringLiteral("只设定年度结束时间"),
                            Twips{8600, 240, 2500, 360}, [this] { Check3_Click(); });
  Grid2 = common::GridControl(basic, QStringLiteral("Grid2"), Twips{240, 840, 10800, 6300});
  SSTab1->addTab(basic, QStringLiteral("基本"));
  auto* detail = new QWidget;
  Check2 = common::CheckBox(detail, QStringLiteral("Check2"), QStringLiteral("隐藏未设置项"),
                            Twips{240, 240, 2600, 360}, [this] { Check2_Click(); });
  Grid1 = common::GridControl(detail, QStringLiteral("Grid1"), Twips{240, 840, 10800, 6300});
  SSTab1->addTab(detail, QStringLiteral("详细设置"));
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
  Command5 = common::Button(this, QStringLiteral("Command5"), QStringLiteral("初始化(&D)"),
                            Twips{6360, 8280, 1600, 450}, [this] { Command5_Click(); });
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("确定"), Twips{8100, 8280, 1600, 450},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), Twips{9840, 8280, 1600, 450},
                            [this] { Command2_Click(); });
  Form_Load();
}

void frmSetYW::Form_Load() {
  HostingForm form;
  // If loading fails, form stays default-constructed and the dialog opens with those default
  // values.
  common::WithDbErrorShown(ctx_, [&] { form = instructor::LoadHosting(ctx_); });
  Check3->setChecked(form.yearEndOnly);
  Check1->setChecked(form.hosting);
  showPlan(form.plan);
  timetable_ = form.timetable;
  showTimetable(timetable_);
  Text1->setText(form.baseTime);
  showHosting(form.hosting);
  // Check2 follows the hosting switch here, so with hosting on the timetable opens with the rows
  // that lack a start time hidden.
  Check2->setChecked(form.hosting);
  Check2_Click();
}

void frmSetYW::showHosting(bool on) {
  Command3->setEnabled(on);
  Text1->setEnabled(on);
  Grid1->setVisible(on);
  Grid2->setVisible(on);
}

void frmSetYW::showPlan(const QVector<instructor::PlanRow>& plan) {
  Grid2->Clear();
  Grid2->setCols(3);
  Grid2->setRows(plan.size() + 1);
  Grid2->setFixedRows(1);
  // Two fixed columns leave only the minutes column for editing; a plan of 3 items gives 4 rows,
  // numbered 1 to 3 below the header.
  Grid2->setFixedCols(2);
  const QStringList headers{QString(), QStringLiteral("经营业务"), QStringLiteral("开始经营时间(分)")};
  const int widths[3] = {600, 1800, 4400};
  for (int c = 0; c < 3; ++c) {
    Grid2->setTextMatrix(0, c, headers[c]);
    Grid2->setColWidthTwips(c, widths[c]);
  }
  for (int i = 0; i < plan.size(); ++i) {
    Grid2->setTextMatrix(i + 1, 0, QString::number(i + 1));
    Grid2->setTextMatrix(i + 1, 1, plan[i].item);
    Grid2->setTextMatrix(i + 1, 2, plan[i].minutes);
    Grid2->setCellEditable(i + 1, 2, true);
  }
  Grid2->setRowHeightTwipsAll(400);
  Grid2->setCellAlignment(0, 0, Grid2->Rows() - 1, 2, Qt::AlignCenter);
}

void frmSetYW::showTimetable(const QVector<instructor::TimetableRow>& rows) {
  Grid1->Clear();
  Grid1->setCols(5);
  Grid1->setRows(rows.size() + 1);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(0);
  const QStringList headers{QString(), QStringLiteral("经营年度"), QStringLiteral("经营业务"),
                            QStringLiteral("开始经营时间"), QStringLiteral("标志")};
  const int widths[4] = {600, 1800, 2400, 4400};
  for (int c = 0; c < 5; ++c) Grid1->setTextMatrix(0, c, headers[c]);
  for (int c = 0; c < 4; ++c) Grid1->setColWidthTwips(c, widths[c]);
  for (int i = 0; i < rows.size(); ++i) {
    const instructor::TimetableRow& row = rows[i];
    const QStringList cells{QString::number(row.number), QString::number(row.year), row.item, row.startTime,
                            QStringLiteral("0")};
    for (int c = 0; c < 5; ++c) {
      Grid1->setTextMatrix(i + 1, c, cells[c]);
      // Only the start-time column (3) is editable. formFromGrids reads it back by row, so Grid1
      // row i+1 must stay the row of timetable_[i]; this holds because every assignment to
      // timetable_ is followed by showTimetable.
      Grid1->setCellEditable(i + 1, c, c == 3);
    }
    // Order-meeting rows are painted green across all five columns.
    if (row.item == instructor::kOrderMeeting) Grid1->setCellBackColor(i + 1, 0, i + 1, 4, QColor(109, 219, 2));
  }
  Grid1->setRowHeightTwipsAll(400);
  Grid1->setCellAlignment(0, 0, Grid1->Rows() - 1, 4, Qt::AlignCenter);
}

HostingForm frmSetYW::formFromGrids() const {
  HostingForm form;
  form.hosting = Check1->isChecked();
  form.yearEndOnly = Check3->isChecked();
  form.baseTime = Text1->text();
  for (int r = 1; r < Grid2->Rows(); ++r) form.plan.push_back({Grid2->TextMatrix(r, 1), Grid2->TextMatrix(r, 2)});
  form.timetable = timetable_;
  // Start times are trimmed, so a cell of only spaces counts as empty.
  for (int i = 0; i < form.timetable.size(); ++i) form.timetable[i].startTime = Grid1->TextMatrix(i + 1, 3).trimmed();
  return form;
}

void frmSetYW::recompute(bool defaults) {
  // With defaults, the plan in Grid2 is replaced by the defaults of the chosen mode before the
  // timetable is recomputed, which discards any edited minutes.
  if (defaults) showPlan(instructor::DefaultPlan(Check3->isChecked()));
  HostingForm form = formFromGrids();
  instructor::ComputeStartTimes(form);
  timetable_ = form.timetable;
  showTimetable(timetable_);
  // After every recompute Check2 is forced on, so only rows with a start time show.
  Check2->setChecked(true);
  Check2_Click();
}

void frmSetYW::Check1_Click() {
  showHosting(Check1->isChecked());
  // Turning hosting on fetches the database time and recomputes. Turning it off empties the base
  // time, so a save then stores an empty base time.
  if (Check1->isChecked()) {
    Command3_Click();
  } else {
    Text1->clear();
  }
}

void frmSetYW::Check2_Click() {
  for (int r = 1; r < Grid1->Rows(); ++r)
    Grid1->setRowHidden(r, Check2->isChecked() && Grid1->TextMatrix(r, 3).isEmpty());
}

void frmSetYW::Check3_Click() {
  QVector<instructor::PlanRow> plan = instructor::DefaultPlan(Check3->isChecked());
  // Switching mode loads that mode's items with blank minutes; the timetable is not recomputed
  // until 初始化 or the detail tab.
  for (instructor::PlanRow& p : plan) p.minutes.clear();
  showPlan(plan);
}

void frmSetYW::Command3_Click() {
  common::WithDbErrorShown(
      ctx_, [this] { Text1->setText(instructor::DatabaseNow(ctx_.db()).toString(instructor::kDateTimeFormat)); });
  Command5_Click();
}

void frmSetYW::Command5_Click() {
  // The base time must parse in kDateTimeFormat after trimming; otherwise nothing is recomputed
  // and focus returns to Text1.
  if (!QDateTime::fromString(Text1->text().trimmed(), instructor::kDateTimeFormat).isValid()) {
    ctx_.messages->show(QStringLiteral("请设置系统时间，或设置格式不正确！"), platform::Icon::Information);
    Text1->setFocus();
    return;
  }
  recompute(true);
  Command1->setFocus();
}

void frmSetYW::SSTab1_Click(int tab) {
  // Opening the detail tab (index 1) recomputes from the minutes as typed in Grid2, without
  // resetting them to defaults.
  if (tab == 1) recompute(false);
}

void frmSetYW::Command1_Click() {
  common::WithDbErrorShown(ctx_, [this] {
    // The dialog closes only when ShowAnswer reports success; a thrown database error skips accept
    // and leaves it open.
    if (ShowAnswer(ctx_, instructor::SaveHosting(ctx_, formFromGrids()), QStringLiteral("托管设置成功！"))) accept();
  });
}

}  // namespace coach
