/*
 * Builds the manual cash-ledger dialog: a fixed sheet of ledger rows by quarter on the left, and
 * on the right a tab with the journal entries behind a clicked cell, their income and expense
 * totals, and an export button. The constructor lays out the controls and calls Form_Load, which
 * fills the year list and builds the sheet for the company's year. BuildLedgerSheet, the year
 * list's callback, stores the shown year in strYear, and ShowLedgerDetail reads that year, so a
 * detail belongs to the year on screen. gri2clear empties the detail side before either method
 * fills it.
 */
#include "views/ui/ViewAccounts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/TimeCounter.h"
#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "views/ExportText.h"
#include "views/LedgerSheet.h"

namespace views {

namespace {
// Background of the cells IsLedgerGreyCell marks; ShowLedgerDetail also ignores clicks on those
// cells.
const QColor kPanelGrey(0xE0, 0xE0, 0xE0);
const QColor kIncomeBlue(0, 0, 255);
const QColor kExpenseRed(255, 0, 0);
}  // namespace

ViewAccounts::ViewAccounts(common::ProgramContext& ctx, const QString& company, const QString& time,
                           const QString& flag, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), strFlag(flag), ctx_(ctx), company_(company), time_(time) {
  using common::Twips;
  setObjectName(QStringLiteral("ViewAccounts"));
  setWindowTitle(QStringLiteral("手工账仿真"));
  setFixedSize(platform::TwipsSize(13800, 10200));

  QLabel* title = common::Label(this, QStringLiteral("Label1"), QStringLiteral("手工账仿真"), Twips{240, 120, 0, 0});
  title->setFont(common::SongTi(22, true));
  title->adjustSize();
  common::Label(this, QStringLiteral("Label2"), QStringLiteral("每执行完一项操作，CEO请在相应的方格内打勾。"),
                Twips{3300, 330, 0, 0});
  common::Label(this, QStringLiteral("Label3"), QStringLiteral("年度："), Twips{9600, 330, 0, 0});
  // The year list's callback rebuilds the whole sheet, which also empties the detail tab.
  Combo1 =
      common::Combo(this, QStringLiteral("Combo1"), Twips{10200, 270, 1500, 360}, {}, [this] { BuildLedgerSheet(); });

  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{240, 900, 6000, 8640});
  Grid1->setFont(common::SongTi(9));
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Grid columns 2 to 5 hold quarters 1 to 4, so ShowLedgerDetail works with col - 1.
  connect(Grid1, &QTableWidget::cellClicked, this, [this](int row, int col) { ShowLedgerDetail(row, col); });

  SSTab1 = common::Named(new QTabWidget(this), QStringLiteral("SSTab1"));
  SSTab1->setGeometry(platform::TwipsRect(6480, 900, 7080, 7560));
  Grid2 = common::Named(new platform::Grid(SSTab1), QStringLiteral("Grid2"));
  Grid2->setFont(common::SongTi(9));
  SSTab1->addTab(Grid2, QStringLiteral("业务描述"));
  QLabel* incomeLabel =
      common::Label(this, QStringLiteral("Label4"), QStringLiteral("收入合计"), Twips{6600, 8700, 0, 0});
  incomeLabel->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
  Text1 = common::TextBox(this, QStringLiteral("Text1"), Twips{7560, 8640, 1800, 360});
  QLabel* expenseLabel =
      common::Label(this, QStringLiteral("Label5"), QStringLiteral("支出合计"), Twips{9840, 8700, 0, 0});
  expenseLabel->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
  Text2 = common::TextBox(this, QStringLiteral("Text2"), Twips{10800, 8640, 1800, 360});
  Text2->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
  Text1->setReadOnly(true);
  Text2->setReadOnly(true);
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("业务过程导出"),
                            Twips{8400, 9360, 2280, 480}, [this] { ExportBusinessJournal(); });
  VistaButton1 = common::Button(this, QStringLiteral("VistaButton1"), QStringLiteral("关闭"),
                                Twips{11280, 9360, 2280, 480}, [this] { reject(); });
  common::AddCaptionBar(this);
  Form_Load();
}

void ViewAccounts::Form_Load() {
  // Flag "1" keeps the journal export out of reach; the rest of the dialog is unchanged.
  if (strFlag == QLatin1String("1")) Command2->hide();
  for (int i = 1; i <= ctx_.OperatingYears.toInt(); ++i) Combo1->addItem(QStringLiteral("第%1年").arg(i));
  // The company's current year; the first year when that is not in the list.
  const int index = int(common::YearOfTime(time_)) - 1;
  // Example: a time in year 2 gives index 1, which is "第2年".
  Combo1->setCurrentIndex(index >= 0 && index < Combo1->count() ? index : 0);
  BuildLedgerSheet();
}

void ViewAccounts::gri2clear() {
  // Leaves only the header row, so an earlier detail never stays beside a new year or cell; the
  // totals are cleared with it.
  Grid2->Clear();
  Grid2->setRows(1);
  Grid2->setCols(4);
  Grid2->setFixedRows(1);
  Grid2->setFixedCols(1);
  const char* headers[4] = {"", "业务摘要", "收入", "支出"};
  const int widths[4] = {500, 4500, 700, 700};
  for (int c = 0; c < 4; ++c) {
    Grid2->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
    Grid2->setColWidthTwips(c, widths[c]);
  }
  Grid2->setRowHeightTwipsAll(400);
  Text1->clear();
  Text2->clear();
}

void ViewAccounts::BuildLedgerSheet() {
  gri2clear();
  Grid1->Clear();
  Grid1->setRows(kLedgerRows + 1);
  Grid1->setCols(7);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(2);
  const char* headers[6] = {"", "手工操作流程", "1季", "2季", "3季", "4季"};
  for (int c = 0; c < 6; ++c) Grid1->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
  // The seventh column gets width 0 and no header, so it takes no room on screen.
  const int widths[7] = {500, 3500, 480, 480, 480, 480, 0};
  for (int c = 0; c < 7; ++c) Grid1->setColWidthTwips(c, widths[c]);
  Grid1->setRowHeightTwips(0, 360);
  for (int r = 1; r <= kLedgerRows; ++r) {
    Grid1->setRowHeightTwips(r, 240);
    Grid1->setTextMatrix(r, 0, QString::number(r));
    Grid1->setTextMatrix(r, 1, LedgerRowLabels()[r]);
    for (int q = 1; q <= 4; ++q)
      if (IsLedgerGreyCell(r, q)) Grid1->setCellBackColor(r, q + 1, kPanelGrey);
  }
  Grid1->setCellAlignment(1, 2, kLedgerRows, 5, Qt::AlignRight | Qt::AlignVCenter);
  // With no years in the list the sheet keeps its labels and grey panels but no figures, and
  // strYear keeps its earlier value.
  if (Combo1->currentIndex() < 0) return;
  const QString item = Combo1->currentText();
  // Strips "第" and "年": "第3年" has size 3, and mid(1, 1) gives "3".
  strYear = QString::number(item.mid(1, item.size() - 2).toInt());

  common::WithDbErrorShown(ctx_, [this] {
    // The whole sheet comes from one load; cell (r, q) is ledger row r in quarter q and lands in
    // grid column q + 1.
    const LedgerSheet sheet = views::BuildLedgerSheet(ctx_.db(), company_, strYear.toInt());
    for (int r = 1; r <= kLedgerRows; ++r)
      for (int q = 1; q <= 4; ++q) {
        const LedgerCell& cell = sheet.at(r, q);
        Grid1->setTextMatrix(r, q + 1, cell.text);
        if (cell.colour != LedgerCell::Colour::None)
          Grid1->setCellForeColor(r, q + 1, cell.colour == LedgerCell::Colour::Income ? kIncomeBlue : kExpenseRed);
        if (cell.hasEntries) Grid1->setCellFontBold(r, q + 1, true);
      }
  });
}

void ViewAccounts::ShowLedgerDetail(int row, int col) {
  if (IsLedgerGreyCell(row, col - 1)) return;  // the grey panels take the click
  gri2clear();
  LedgerDetail detail;
  common::WithDbErrorShown(ctx_,
                           [&] { detail = LoadLedgerDetail(ctx_.db(), company_, strYear.toInt(), row, col - 1); });
  // Row 0 stays the header; each detail row takes the next grid row and must hold four texts, for
  // columns 0 to 3.
  Grid2->setRows(1 + int(detail.rows.size()));
  for (int i = 1; i <= detail.rows.size(); ++i)
    for (int c = 0; c < 4; ++c) Grid2->setTextMatrix(i, c, detail.rows[i - 1][c]);
  Text1->setText(detail.incomeTotal);
  Text2->setText(detail.expenseTotal);
}

void ViewAccounts::ExportBusinessJournal() {
  // Writes the company's whole journal, not just the shown year, as kJournalExport; now is a
  // replaceable member, so the export time can be set from outside.
  common::WithDbErrorShown(
      ctx_, [this] { ExportAndTell(ctx_, company_, kJournalExport, LedgerExportText(ctx_.db(), company_), now()); });
}

}  // namespace views
