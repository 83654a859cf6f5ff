/*
 * A dialog for typing the team's three year statements, with a title built from separate labels, a
 * tab of three grids, error counters and three buttons, laid out in twips. Form_Load loads the
 * entry form into form_, lays out the grids and shows their values. Every edit or navigation
 * rebuilds a form from the grids with shown(), recalculates it and writes it back with display().
 * While the window writes cells itself, the showing_ flag stops that recalculation from running
 * again. The buttons go through act(), which runs a save, submit or forced submission under
 * database-error handling and redisplays the result; a submission then colours the cells that
 * differ and fills the counters.
 */
#include "team/seat/ui/ReportInsert.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "common/ui/ShowFormCentered.h"
#include "platform/ui/Twips.h"
#include "statements/ui/StatementGrids.h"
#include "team/seat/StatementSubmission.h"

namespace team {

using common::Label;

namespace {

// kMark is the yellow of a cell a submission found different; kRed colours the lock notice and the
// four counters.
const QColor kMark(255, 255, 0);
const QColor kRed(255, 0, 0);
// Every loop over the sheets uses this order, and grid() maps it as Expense to Grid1, Income to
// Grid2 and Balance to Grid3.
constexpr Sheet kSheets[] = {Sheet::Expense, Sheet::Income, Sheet::Balance};

// Only this label's copy of its palette is changed, so only its text colour changes.
void SetColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// The four title parts share a 14-point bold font, and vertical centring is added to each
// horizontal alignment, so "company 公司第 year 年财务报表申报" reads as one line.
QLabel* TitlePart(QWidget* parent, const QString& name, const QString& text, common::Twips at,
                  Qt::Alignment alignment) {
  QLabel* label = Label(parent, name, text, at);
  QFont font = label->font();
  font.setPointSize(14);
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

// The cells a check compares, by statement: (column, rows).
std::vector<std::pair<int, std::pair<int, int>>> ComparedCells(Sheet sheet) {
  // The ranges are inclusive: Expense compares column 1, rows 0 to 10 (11 cells), Income column 2,
  // rows 1 to 12, and Balance columns 2 and 5, rows 1 to 13 (26 cells).
  if (sheet == Sheet::Expense) return {{1, {0, 10}}};
  if (sheet == Sheet::Income) return {{2, {1, 12}}};
  return {{2, {1, 13}}, {5, {1, 13}}};
}

}  // namespace

ReportInsert::ReportInsert(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("ReportInsert"));
  setWindowTitle(QStringLiteral("财务报表申报"));
  setFixedSize(platform::TwipsSize(10950, 8430));

  Label1 = TitlePart(this, QStringLiteral("Label1"), QString(), {120, 120, 3900, 450}, Qt::AlignRight);
  Label13 = TitlePart(this, QStringLiteral("Label13"), QStringLiteral("公司第"), {4020, 120, 900, 450}, Qt::AlignLeft);
  Label11 = TitlePart(this, QStringLiteral("Label11"), QString(), {4920, 120, 300, 450}, Qt::AlignHCenter);
  Label12 = TitlePart(this, QStringLiteral("Label12"), QStringLiteral("年财务报表申报"), {5220, 120, 2700, 450},
                      Qt::AlignLeft);
  Label10 = Label(this, QStringLiteral("Label10"), QString(), {120, 600, 10710, 300});
  Label10->setAlignment(Qt::AlignCenter);
  SetColour(Label10, kRed);

  // The helper creates the tab widget with its three grids, and the fields keep direct pointers to
  // each one.
  const statements::StatementTabs tabs = statements::AddStatementTabs(this, platform::TwipsRect(120, 930, 10710, 6300));
  SSTab1 = tabs.SSTab1;
  Grid1 = tabs.Grid1;
  Grid2 = tabs.Grid2;
  Grid3 = tabs.Grid3;

  Picture1 = common::Named(new QWidget(this), QStringLiteral("Picture1"));
  Picture1->setGeometry(platform::TwipsRect(120, 7320, 10710, 420));
  Label2 = Label(Picture1, QStringLiteral("Label2"), QStringLiteral("综合费用表错误："), {0, 60, 1560, 300});
  Label6 = Label(Picture1, QStringLiteral("Label6"), QString(), {1560, 60, 1020, 300});
  Label3 = Label(Picture1, QStringLiteral("Label3"), QStringLiteral("利润表错误："), {2700, 60, 1200, 300});
  Label7 = Label(Picture1, QStringLiteral("Label7"), QString(), {3900, 60, 1020, 300});
  Label4 = Label(Picture1, QStringLiteral("Label4"), QStringLiteral("资产负债表错误："), {5040, 60, 1560, 300});
  Label8 = Label(Picture1, QStringLiteral("Label8"), QString(), {6600, 60, 1020, 300});
  Label5 = Label(Picture1, QStringLiteral("Label5"), QStringLiteral("错误累计："), {7740, 60, 1080, 300});
  Label9 = Label(Picture1, QStringLiteral("Label9"), QString(), {8820, 60, 1020, 300});
  for (QLabel* counter : {Label6, Label7, Label8, Label9}) SetColour(counter, kRed);

  Command3 = common::Button(this, QStringLiteral("Command3"), QStringLiteral("强行提交"), {5880, 7860, 1560, 450},
                            [this] { Command3_Click(); });
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("暂时保存"), {7560, 7860, 1560, 450},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("提交"), {9240, 7860, 1560, 450},
                            [this] { Command2_Click(); });

  common::AddCaptionBar(this);  // drawn without the system's border: moved and closed by our own bar
  // Loading runs before the signals are connected, so filling the grids here calls none of the
  // handlers below.
  Form_Load();
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this] { Grid1_RowColChange(); });
  connect(Grid2, &QTableWidget::cellClicked, this, [this] { Grid2_Click(); });
  connect(Grid3, &QTableWidget::cellClicked, this, [this] { Grid3_Click(); });
  // Each typed value recalculates the derived cells at once.
  for (platform::Grid* g : {Grid1, Grid2, Grid3})
    connect(g, &QTableWidget::cellChanged, this, [this] {
      // Without this check, every cell that display() writes would emit cellChanged and start 表格重算
      // again, which would write the cells again.
      if (!showing_) 表格重算();
    });
}

// Messages go through the context's routine when it has one, otherwise through the dialog's own
// message boxes.
platform::Messages& ReportInsert::messages() { return ctx_.messages ? *ctx_.messages : dialogs_; }

platform::Grid* ReportInsert::grid(Sheet sheet) const {
  return sheet == Sheet::Expense ? Grid1 : sheet == Sheet::Income ? Grid2 : Grid3;
}

void ReportInsert::Form_Load() {
  // If the database call fails, the error is shown and form_ keeps the value it already had.
  common::WithDbErrorShown(ctx_, [this] { form_ = LoadStatementEntry(ctx_); });
  // A locked form disables all three buttons, and layOut makes no cell editable.
  if (form_.locked) {
    Label10->setText(kEntryLocked);
    for (QPushButton* button : {Command1, Command2, Command3}) button->setEnabled(false);
  }
  Label1->setText(ctx_.CurrentCompany);
  Label11->setText(form_.year);
  Command3->setVisible(form_.forcedSubmissionShown);
  for (QLabel* counter : {Label6, Label7, Label8, Label9}) counter->setText(QStringLiteral("0处错误"));
  // The layout comes before display(), because it sets the grids' shape that the values are then
  // written into.
  layOut();
  display(form_);
}

void ReportInsert::layOut() {
  showing_ = true;
  statements::LayoutExpenseStatement(*Grid1);
  statements::LayoutIncomeStatement(*Grid2);
  statements::LayoutBalanceSheet(*Grid3);
  layoutColours_.clear();
  for (Sheet sheet : kSheets) {
    platform::Grid* g = grid(sheet);
    for (int r = 0; r < g->Rows(); ++r)
      for (int c = 0; c < g->Cols(); ++c) g->setCellEditable(r, c, !form_.locked && IsEnterableCell(sheet, r, c));
    // Each compared cell's layout background is recorded under the key (sheet index, (row,
    // column)), and the map is cleared first so a repeated layout leaves no old colours.
    for (const auto& [col, rows] : ComparedCells(sheet))
      for (int r = rows.first; r <= rows.second; ++r)
        layoutColours_[{static_cast<int>(sheet), {r, col}}] = g->CellBackColor(r, col);
  }
  showing_ = false;
}

void ReportInsert::display(const StatementEntryForm& form) {
  showing_ = true;
  for (Sheet sheet : kSheets) statements::ShowValueCells(form.sheet(sheet), *grid(sheet));
  showing_ = false;
}

// The copy keeps form_'s company, year and lock, and only the three sheets are replaced by the
// current cell values.
StatementEntryForm ReportInsert::shown() const {
  StatementEntryForm form = form_;
  for (Sheet sheet : kSheets) form.sheet(sheet) = statements::CellsOfGrid(*grid(sheet));
  return form;
}

// The stored statements are loaded into the form the grids show, then written back into the grids.
void ReportInsert::各表数据装载() {
  StatementEntryForm form = shown();
  common::WithDbErrorShown(ctx_, [&] { LoadStoredStatements(ctx_.db(), form); });
  display(form);
}

// The calculation runs on what the grids hold, so typed values feed the derived cells; display()
// sets showing_, so writing the results does not start another recalculation.
void ReportInsert::表格重算() {
  StatementEntryForm form = shown();
  RecalculateEntry(form);
  display(form);
}

// Switching tabs, moving the current cell in Grid1, or clicking in Grid2 or Grid3 all recalculate
// the form.
void ReportInsert::SSTab1_Click() { 表格重算(); }
void ReportInsert::Grid1_RowColChange() { 表格重算(); }
void ReportInsert::Grid2_Click() { 表格重算(); }
void ReportInsert::Grid3_Click() { 表格重算(); }

bool ReportInsert::act(QPushButton* button, const std::function<QString(StatementEntryForm&)>& action) {
  button->setEnabled(false);
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  StatementEntryForm form = shown();
  QString refusal;
  // failed becomes false only when the action returns without the wrapper catching a database
  // error.
  bool failed = true;
  common::WithDbErrorShown(ctx_, [&] {
    refusal = action(form);
    failed = false;
  });
  // The grids are redrawn from the form in either case, and the button and cursor are restored
  // before any message box opens.
  display(form);
  button->setEnabled(true);
  QGuiApplication::restoreOverrideCursor();
  if (failed) return false;
  if (!refusal.isEmpty()) messages().show(refusal, platform::Icon::Information);
  // The result is true only when there was no database failure and the refusal text is empty. For
  // example, a refusal "X" is shown and the result is false, so a caller shows no success message.
  return refusal.isEmpty();
}

void ReportInsert::markDifferences(const StatementDifferences& d) {
  showing_ = true;  // colours are no typing
  // Every compared cell first gets its layout colour back, then the new differences are marked, so
  // marks from an earlier check do not linger.
  for (Sheet sheet : kSheets)
    for (const auto& [col, rows] : ComparedCells(sheet))
      for (int r = rows.first; r <= rows.second; ++r)
        grid(sheet)->setCellBackColor(r, col, layoutColours_[{static_cast<int>(sheet), {r, col}}]);
  for (const EntryCell& cell : d.cells) grid(cell.sheet)->setCellBackColor(cell.row, cell.col, kMark);
  showing_ = false;
  // Each counter shows one sheet's count of differences, and Label9 shows d.total().
  Label6->setText(QString::number(d.expense));
  Label7->setText(QString::number(d.income));
  Label8->setText(QString::number(d.balance));
  Label9->setText(QString::number(d.total()));
}

void ReportInsert::Command1_Click() {
  if (act(Command1, [this](StatementEntryForm& form) { return SaveStatementEntry(ctx_, form); }))
    messages().show(kEntrySaved, platform::Icon::Information);
}

void ReportInsert::Command2_Click() {
  // result is filled inside the action; when act() answers false, it is not read.
  SubmissionResult result;
  const bool checked = act(Command2, [&](StatementEntryForm& form) {
    result = SubmitStatements(ctx_, book_, form);
    return result.refusal;
  });
  if (!checked) return;
  markDifferences(result.differences);
  // The differences stay marked even when the submission is not accepted, so the team can see
  // which cells differ while the dialog stays open.
  if (!result.accepted()) {
    messages().show(kSubmissionWrong, platform::Icon::Information);
    return;
  }
  messages().show(kSubmissionDone, platform::Icon::Information);
  // accept() closes the dialog only after a submission was accepted.
  accept();
}

void ReportInsert::Command3_Click() {
  // The question comes from the rule book, and declining it does nothing.
  if (!messages().ask(ForcedSubmissionQuestion(book_), platform::Icon::Question, kForcedCaption)) return;
  if (!act(Command3, [this](StatementEntryForm& form) { return ForceSubmission(ctx_, book_, form); })) return;
  messages().show(kForcedDone, platform::Icon::Information);
  accept();
}

void OpenReportInsert(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent) {
  // The window lives on the stack, so ShowFormCentered must return only after the window is
  // closed.
  ReportInsert window(ctx, book, parent);
  common::ShowFormCentered(&window, QStringLiteral("1"));
}

}  // namespace team
