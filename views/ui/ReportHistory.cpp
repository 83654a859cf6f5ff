/*
 * Read-only dialog of the statements one company stored for one year. The constructor builds the
 * title and three grids, lays them out through Form_Load and loads the stored figures, and every
 * later showing loads them again. Clicks on the balance-sheet grid and tab changes run 去除零功能,
 * which reads the grids back through shown, clears heading zeros and writes them again. The grids
 * hold the figures between calls; no other copy is kept.
 */
#include "views/ui/ReportHistory.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "common/TimeCounter.h"
#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "statements/ui/StatementGrids.h"
#include "views/StoredReports.h"

namespace views {

ReportHistory::ReportHistory(common::ProgramContext& ctx, const QString& company, const QString& time, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), company_(company), time_(time) {
  setObjectName(QStringLiteral("ReportHistory"));
  setWindowTitle(QStringLiteral("历史财务报表"));
  setFixedSize(platform::TwipsSize(11280, 8535));

  Label1 = common::Label(this, QStringLiteral("Label1"), QString(), {120, 120, 11040, 600});
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(common::SongTi(24, true));

  const statements::StatementTabs tabs = statements::AddStatementTabs(this, platform::TwipsRect(120, 840, 11040, 6900));
  SSTab1 = tabs.SSTab1;
  Grid1 = tabs.Grid1;
  Grid2 = tabs.Grid2;
  Grid3 = tabs.Grid3;

  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), {9600, 7920, 1560, 450},
                            [this] { Command2_Click(); });
  connect(Grid3, &QTableWidget::cellClicked, this, [this] { 去除零功能(); });
  connect(Grid3, &QTableWidget::currentCellChanged, this, [this](int row, int col) { Grid3_RowColChange(row, col); });

  common::AddCaptionBar(this);
  // Form_Load must lay the grids out before any loading writes their value cells.
  Form_Load();
  SSTab1->setCurrentWidget(Grid3);
  // Connected after the balance-sheet tab is selected, so that first selection does not run the
  // zero clearing.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { 去除零功能(); });
  // Loads once here; showEvent loads again on each showing.
  各表数据自动装载();
}

void ReportHistory::Form_Load() {
  statements::AutoStatements title;
  title.company = company_;
  // The year is derived from the quarter counter; for counter 5 the stored statements are those of
  // year 2.
  title.year = common::YearOfTime(time_);
  Label1->setText(title.title());
  statements::LayoutExpenseStatement(*Grid1);
  statements::LayoutIncomeStatement(*Grid2);
  statements::LayoutBalanceSheet(*Grid3);
}

void ReportHistory::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  各表数据自动装载();
}

void ReportHistory::各表数据自动装载() {
  // A database error is reported through the context's error handler instead of reaching the
  // caller.
  common::WithDbErrorShown(ctx_, [this] { display(LoadStoredStatements(ctx_.db(), company_, time_)); });
}

void ReportHistory::去除零功能() {
  // Works on what the grids currently show, not on a fresh read from the database.
  statements::AutoStatements s = shown();
  statements::ClearHeadingZeros(s);
  display(s);
}

void ReportHistory::display(const statements::AutoStatements& s) {
  statements::ShowValueCells(s.expense, *Grid1);
  statements::ShowValueCells(s.income, *Grid2);
  statements::ShowValueCells(s.balance, *Grid3);
}

// Company and time come from the constructor; the three statements are read back from the grids'
// cells.
statements::AutoStatements ReportHistory::shown() const {
  statements::AutoStatements s;
  s.company = company_;
  s.time = time_;
  s.year = common::YearOfTime(time_);
  s.expense = statements::CellsOfGrid(*Grid1);
  s.income = statements::CellsOfGrid(*Grid2);
  s.balance = statements::CellsOfGrid(*Grid3);
  return s;
}

void ReportHistory::Command2_Click() { reject(); }

// Each change of the balance sheet's current cell is passed to KeepInClosingColumns with the new
// row and column.
void ReportHistory::Grid3_RowColChange(int row, int col) { statements::KeepInClosingColumns(*Grid3, row, col); }

}  // namespace views
