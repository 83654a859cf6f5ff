/*
 * Shows one company's operation records for a chosen year in a grid and repeats the clicked
 * record's step, time and content in large read-only boxes on the right; it also exports all the
 * records. The constructor builds the controls and calls Form_Load, which sets up the grid header
 * once, chooses the working year and fills the rows through Combo1_Click. Later year changes only
 * reset the row count, so the header set in Form_Load has to stay in row 0.
 */
#include "views/ui/ViewLog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "views/ExportText.h"
#include "views/OperationRecords.h"

namespace views {

namespace {
// %1 takes the text colour; all three detail boxes share the grey background.
const QString kDetailStyle = QStringLiteral("background: rgb(224, 224, 224); color: %1;");
}

ViewLog::ViewLog(common::ProgramContext& ctx, const QString& company, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), company_(company) {
  using common::Twips;
  setObjectName(QStringLiteral("ViewLog"));
  setWindowTitle(QStringLiteral("查询操作日志"));
  setFixedSize(platform::TwipsSize(14010, 10800));
  common::Label(this, QStringLiteral("Label1"), QStringLiteral("年度："), Twips{240, 300, 0, 0});
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), Twips{840, 240, 1600, 360}, {}, [this] { Combo1_Click(); });
  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{240, 780, 10200, 9780});
  Grid1->setFont(common::SongTi(9));
  // Only the row matters: a click in any column of a record fills the same details.
  connect(Grid1, &QTableWidget::cellClicked, this, [this](int row, int) { Grid1_Click(row); });

  const auto detailLabel = [this](const char* name, const char* text, int top) {
    QLabel* label = common::Label(this, QString::fromUtf8(name), QString::fromUtf8(text), Twips{10620, top, 0, 0});
    label->setFont(common::SongTi(12, true));
    label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192)"));
    label->adjustSize();
  };
  detailLabel("Label2", "业务名称", 780);
  StepBox = common::TextBox(this, QStringLiteral("StepBox"), Twips{10620, 1140, 3150, 480});
  StepBox->setStyleSheet(kDetailStyle.arg(QStringLiteral("black")));
  detailLabel("Label3", "操作时间", 1800);
  TimeBox = common::TextBox(this, QStringLiteral("TimeBox"), Twips{10620, 2160, 3150, 480});
  TimeBox->setStyleSheet(kDetailStyle.arg(QStringLiteral("red")));
  detailLabel("Label4", "内容", 2820);
  ContentBox = common::Named(new QPlainTextEdit(this), QStringLiteral("ContentBox"));
  platform::PlaceTwips(ContentBox, 10620, 3180, 3150, 6300);
  ContentBox->setStyleSheet(kDetailStyle.arg(QStringLiteral("red")));
  for (QWidget* box : std::initializer_list<QWidget*>{StepBox, TimeBox, ContentBox})
    box->setFont(common::SongTi(14.25, true));
  StepBox->setReadOnly(true);
  TimeBox->setReadOnly(true);
  ContentBox->setReadOnly(true);
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("操作日志导出"),
                            Twips{10620, 9960, 3150, 600}, [this] { ExportOperationLog(); });
  common::AddCaptionBar(this);
  Form_Load();
}

void ViewLog::Form_Load() {
  for (int i = 1; i <= ctx_.OperatingYears.toInt(); ++i) Combo1->addItem(QStringLiteral("第%1年").arg(i));
  Grid1->Clear();
  Grid1->setRows(1);
  Grid1->setCols(6);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(2);
  const int widths[6] = {500, 500, 1400, 1800, 4800, 1000};  // 业务名称 widened: the step names show whole
  for (int c = 0; c < 6; ++c) {
    Grid1->setColWidthTwips(c, widths[c]);
    Grid1->setTextMatrix(0, c, OperationLogHeaders()[c]);
  }
  Grid1->setRowHeightTwips(0, 360);
  // The working year; the first year when that is not in the list.
  const int working = ctx_.CurrentYear.toInt() - 1;
  Combo1->setCurrentIndex(working >= 0 && working < Combo1->count() ? working : 0);
  Combo1_Click();
}

void ViewLog::Combo1_Click() { ShowOperationLog(); }

void ViewLog::ShowOperationLog() {
  // Drops the previous year's records but keeps header row 0.
  Grid1->setRows(1);
  if (Combo1->currentIndex() < 0) return;
  QVector<QStringList> rows;
  common::WithDbErrorShown(
      ctx_, [&] { rows = LoadOperationLog(ctx_.db(), company_, QString::number(Combo1->currentIndex() + 1)); });
  Grid1->setRows(1 + int(rows.size()));
  for (int i = 1; i <= rows.size(); ++i) {
    Grid1->setRowHeightTwips(i, 240);
    // Each loaded row must have at least six texts, one per grid column.
    for (int c = 0; c < 6; ++c) Grid1->setTextMatrix(i, c, rows[i - 1][c]);
  }
  // Moves the current cell to the first record when there is one; an empty year leaves only the
  // header.
  if (!rows.isEmpty()) Grid1->setCurrentCell(1, 1);
}

void ViewLog::Grid1_Click(int r) {
  if (r < 1) return;  // the header row: no record
  // Columns 2, 3 and 4 hold the step name, the time and the content; the content passes through
  // OperationContentLines before it is shown.
  StepBox->setText(Grid1->TextMatrix(r, 2));
  TimeBox->setText(Grid1->TextMatrix(r, 3));
  ContentBox->setPlainText(OperationContentLines(Grid1->TextMatrix(r, 4)));
}

void ViewLog::ExportOperationLog() {
  common::WithDbErrorShown(ctx_, [this] {
    // Exports every record of the company, not only the chosen year, stamped with now().
    ExportAndTell(ctx_, company_, kOperationLogExport, OperationLogExportText(ctx_.db(), company_), now());
  });
}

}  // namespace views
