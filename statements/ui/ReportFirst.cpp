/*
 * Lets the instructor set the opening balance sheet on one balance-sheet grid. The item cells of
 * columns 1 and 4 are editable, totals recompute on each click, and 确定 stores the sheet for every
 * company. Each routine reads the grid into a StatementTable, passes it to the matching
 * OpeningBalanceSheet function, and shows the value cells again. The grid is therefore the only
 * state besides the fixed company U1 and year 0. Database failures are shown as messages and leave
 * the grid unchanged.
 */
#include "statements/ui/ReportFirst.h"

#include <QLabel>
#include <QPushButton>

#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "common/ui/ShowFormCentered.h"
#include "platform/ui/Twips.h"
#include "statements/GameDataReset.h"
#include "statements/OpeningBalanceSheet.h"
#include "statements/ui/StatementGrids.h"

namespace statements {

using common::Button;
using common::Twips;

ReportFirst::ReportFirst(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("ReportFirst"));
  setWindowTitle(QStringLiteral("财务报表初始化"));
  setFixedSize(platform::TwipsSize(10680, 6930));

  Label1 = common::Label(this, QStringLiteral("Label1"), QStringLiteral("财务报表初始化设置"), {120, 120, 10440, 450});
  Label1->setAlignment(Qt::AlignCenter);
  QFont titleFont = Label1->font();
  titleFont.setPointSize(14);
  titleFont.setBold(true);
  Label1->setFont(titleFont);

  Grid3 = common::GridControl(this, QStringLiteral("Grid3"), {120, 690, 10440, 5550});

  Command1 = Button(this, QStringLiteral("Command1"), QStringLiteral("确定"), {3120, 6360, 2400, 450},
                    [this] { Command1_Click(); });
  Command2 = Button(this, QStringLiteral("Command2"), QStringLiteral("从初始化中提取数据"), {5640, 6360, 2400, 450},
                    [this] { Command2_Click(); });
  Command3 = Button(this, QStringLiteral("Command3"), QStringLiteral("取消"), {8160, 6360, 2400, 450},
                    [this] { Command3_Click(); });
  common::AddCaptionBar(this);  // drawn without the system's border: moved and closed by our own bar
  connect(Grid3, &QTableWidget::cellClicked, this, [this] { Grid3_Click(); });

  Form_Load();
}

platform::Messages& ReportFirst::messages() { return ctx_.messages ? *ctx_.messages : dialogs_; }

void ReportFirst::layOut() {
  LayoutBalanceSheet(*Grid3);
  // LayoutBalanceSheet clears the grid, so the sixteen item cells must be made editable again
  // after every layOut. Only these cells are made editable here.
  for (int r : kBalanceItemRows)
    for (int c : {1, 4}) Grid3->setCellEditable(r, c, true);
}

void ReportFirst::Form_Load() {
  // company_ and year_ must be set before the first stored read, which uses them.
  company_ = kOpeningCompany;
  year_ = kOpeningYear;
  layOut();
  // Stored values are read first and the totals computed after, so a freshly opened window shows
  // U1's year-0 sheet with consistent totals.
  从数据库中提取提取数据();
  表格重算();
}

void ReportFirst::其他数据初始化() {
  try {
    // The qualified name calls the free reset routine, not this member of the same name.
    statements::其他数据初始化(ctx_);
  } catch (const common::DbError& e) {
    messages().show(e.message(), platform::Icon::Exclamation);
  }
}

void ReportFirst::从数据库中提取提取数据() {
  // Reading the grid first keeps the cells the stored row does not cover. Without a stored row the
  // grid is shown again unchanged.
  StatementTable cells = CellsOfGrid(*Grid3);
  try {
    ReadStoredOpeningBalance(ctx_.db(), company_, year_, cells);
  } catch (const common::DbError& e) {
    messages().show(e.message(), platform::Icon::Exclamation);
    return;
  }
  ShowValueCells(cells, *Grid3);
}

void ReportFirst::各表数据自动装载() {
  StatementTable cells = CellsOfGrid(*Grid3);
  try {
    DeriveOpeningBalance(ctx_.db(), book_, company_, cells);
  } catch (const common::DbError& e) {
    messages().show(e.message(), platform::Icon::Exclamation);
    return;
  }
  ShowValueCells(cells, *Grid3);
}

void ReportFirst::表格重算() {
  StatementTable cells = CellsOfGrid(*Grid3);
  RecalculateOpeningTotals(cells);
  ShowValueCells(cells, *Grid3);
}

void ReportFirst::Grid3_Click() { 表格重算(); }

void ReportFirst::Command1_Click() {
  StatementTable cells = CellsOfGrid(*Grid3);
  bool done = false;
  try {
    // ConfirmOpeningBalanceSheet writes the recalculated totals into cells even when it returns
    // false.
    done = ConfirmOpeningBalanceSheet(ctx_, cells);
  } catch (const common::DbError& e) {
    messages().show(e.message(), platform::Icon::Exclamation);
    return;
  }
  ShowValueCells(cells, *Grid3);  // the totals it checked
  if (!done) {
    messages().show(kOpeningUnbalanced, platform::Icon::Information);
    return;
  }
  messages().show(kOpeningDone, platform::Icon::Information);
  // The dialog closes only after the sheet has been stored.
  accept();
}

void ReportFirst::Command2_Click() {
  // Laying out again empties the grid, so the derived values replace everything typed. The totals
  // are then recalculated from those derived values.
  layOut();
  各表数据自动装载();
  表格重算();
}

void ReportFirst::Command3_Click() { reject(); }

void OpenReportFirst(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent) {
  ReportFirst window(ctx, book, parent);
  common::ShowFormCentered(&window, QStringLiteral("1"));
}

}  // namespace statements
