/*
 * Shows a company's automatic statements in a frameless dialog. Construction lays out the three
 * grids, then Form_Load copies the view values from the context into view_ and displays what
 * ComputeAutoStatements returns. Each later routine is a round trip: shown() reads the grids back
 * into an AutoStatements, a calculator function changes it, and display() writes the value cells
 * back. A DbError is shown through the context's message routine, or the dialog's own, and the
 * grids keep what they showed. OpenReportAuto sets the context's view values before the window is
 * built, because the constructor reads them.
 */
#include "statements/ui/ReportAuto.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "common/Routines.h"
#include "common/TimeCounter.h"
#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "common/ui/ShowFormCentered.h"
#include "platform/ui/Twips.h"
#include "statements/ui/StatementGrids.h"

namespace statements {

ReportAuto::ReportAuto(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("ReportAuto"));
  setWindowTitle(QStringLiteral("自动财务报表"));
  setFixedSize(platform::TwipsSize(10950, 7650));

  Label1 = common::Label(this, QStringLiteral("Label1"), QString(), {120, 120, 10710, 450});
  Label1->setAlignment(Qt::AlignCenter);
  QFont titleFont = Label1->font();
  titleFont.setPointSize(14);
  titleFont.setBold(true);
  Label1->setFont(titleFont);

  const StatementTabs tabs = AddStatementTabs(this, platform::TwipsRect(120, 660, 10710, 6300));
  SSTab1 = tabs.SSTab1;
  Grid1 = tabs.Grid1;
  Grid2 = tabs.Grid2;
  Grid3 = tabs.Grid3;

  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), {9270, 7080, 1560, 450},
                            [this] { Command2_Click(); });
  connect(Grid2, &QTableWidget::cellClicked, this, [this] { Grid2_Click(); });
  connect(Grid3, &QTableWidget::cellClicked, this, [this] { Grid3_Click(); });
  connect(Grid3, &QTableWidget::currentCellChanged, this, [this](int row, int col) { Grid3_RowColChange(row, col); });

  common::AddCaptionBar(this);  // drawn without the system's border: moved and closed by our own bar
  Form_Load();
  // The balance-sheet tab is selected before the tab-change connection exists, so this first
  // switch triggers no recalculation.
  SSTab1->setCurrentWidget(Grid3);
  // previous is captured by value and updated inside the mutable lambda, so SSTab1_Click receives
  // the tab being left.
  int previous = SSTab1->currentIndex();
  connect(SSTab1, &QTabWidget::currentChanged, this, [this, previous](int now) mutable {
    SSTab1_Click(previous);
    previous = now;
  });
}

platform::Messages& ReportAuto::messages() { return ctx_.messages ? *ctx_.messages : dialogs_; }

void ReportAuto::Form_Load() {
  // Resetting view_ drops the statements of any earlier load. Only company, time, step and year
  // are set again for shown() to carry.
  view_ = AutoStatements{};
  view_.company = ctx_.ViewCompany;
  view_.time = ctx_.ViewTime;
  view_.step = ctx_.ViewStep;
  view_.year = common::YearOfTime(ctx_.ViewTime);
  Label1->setText(view_.title());
  LayoutExpenseStatement(*Grid1);
  LayoutIncomeStatement(*Grid2);
  LayoutBalanceSheet(*Grid3);
  // The calculator computes; the window shows what it computed.
  try {
    // On a DbError the grids keep their empty layout.
    display(ComputeAutoStatements(ctx_, book_, view_.company, view_.time, view_.step));
  } catch (const common::DbError& e) {
    messages().show(e.message(), platform::Icon::Exclamation);
  }
}

void ReportAuto::display(const AutoStatements& s) {
  ShowValueCells(s.expense, *Grid1);
  ShowValueCells(s.income, *Grid2);
  ShowValueCells(s.balance, *Grid3);
}

AutoStatements ReportAuto::shown() const {
  // Starting from view_ keeps company, time, step and year. Only the three statements are taken
  // from the grids, including any typed edits.
  AutoStatements s = view_;
  s.expense = CellsOfGrid(*Grid1);
  s.income = CellsOfGrid(*Grid2);
  s.balance = CellsOfGrid(*Grid3);
  return s;
}

void ReportAuto::Command2_Click() { reject(); }

// A click on the income statement only recalculates. Zero clearing runs from balance-sheet clicks
// and tab changes.
void ReportAuto::Grid2_Click() { 表格重算(); }

void ReportAuto::Grid3_Click() {
  表格重算();
  去除零功能();
}

void ReportAuto::SSTab1_Click(int /*previousTab*/) {
  表格重算();
  去除零功能();
}

// The selection stays in the closing columns 2 and 5.
void ReportAuto::Grid3_RowColChange(int row, int col) { KeepInClosingColumns(*Grid3, row, col); }

// On a DbError the message is shown and display is skipped, so the grids keep their previous
// cells.
void ReportAuto::表格重算() {
  AutoStatements s = shown();
  try {
    RecalculateAutoStatements(ctx_, s);
  } catch (const common::DbError& e) {
    messages().show(e.message(), platform::Icon::Exclamation);
    return;
  }
  display(s);
}

void ReportAuto::各表数据自动装载() {
  AutoStatements s = shown();
  try {
    LoadAutoStatementData(ctx_.db(), book_, s);
  } catch (const common::DbError& e) {
    messages().show(e.message(), platform::Icon::Exclamation);
    return;
  }
  display(s);
}

void ReportAuto::去除零功能() {
  AutoStatements s = shown();
  ClearHeadingZeros(s);
  display(s);
}

void OpenReportAuto(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& company, QWidget* parent) {
  try {
    // The view values must be in the context before the window exists, because its constructor's
    // Form_Load reads them. If a later read fails, ViewCompany has already been changed.
    ctx.ViewCompany = company;
    ctx.ViewTime = common::GetCompanyTime(ctx, company);
    ctx.ViewStep = common::GetCompanyBusiness(ctx, company);
  } catch (const common::DbError& e) {
    // This local dialogs object serves only this message, since no window exists yet to own one.
    platform::DialogMessages dialogs;
    platform::Messages& messages = ctx.messages ? *ctx.messages : dialogs;
    messages.show(e.message(), platform::Icon::Exclamation);
    return;
  }
  ReportAuto window(ctx, book, parent);
  common::ShowFormCentered(&window, QStringLiteral("1"));
}

}  // namespace statements
