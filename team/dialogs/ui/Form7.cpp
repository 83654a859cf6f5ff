/*
 * Collects and submits the team's advertising for the year. Form_Load fetches the form from the
 * engine and fills a 5×5 grid of markets by products. It hides the markets and products not shown,
 * and locks the cells and 提交 when the form is locked. 提交 reads the grid back, checks it, asks for
 * confirmation when nothing is spent, then submits while the buttons are busy. A refusal that
 * reports a lock reloads the window. Success opens the order selection on the desk and closes the
 * dialog.
 */
#include "team/dialogs/ui/Form7.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "common/ui/Controls.h"
#include "common/ui/Desk.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "team/dialogs/ui/MoneyDialogParts.h"

namespace team {

using common::Twips;
using platform::Icon;

Form7::Form7(engine::Engine& e, common::Desk& desk, QWidget* parent) : QDialog(parent), e_(e), desk_(desk) {
  setObjectName(QStringLiteral("Form7"));
  setWindowTitle(QStringLiteral("新广告投入"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
  setFixedSize(platform::TwipsSize(8400, 5160));
  const QFont heading = platform::HeiTi(14, true);
  Label4 = common::Label(this, QStringLiteral("Label4"), QString(), Twips{600, 240, 600, 420});
  auto* label1 = common::Label(this, QStringLiteral("Label1"), QStringLiteral("公司第"), Twips{1200, 240, 1000, 420});
  Label3 = common::Label(this, QStringLiteral("Label3"), QString(), Twips{2200, 240, 400, 420});
  auto* label2 =
      common::Label(this, QStringLiteral("Label2"), QStringLiteral("年度广告费申报"), Twips{2600, 240, 2400, 420});
  for (QLabel* l : {Label4, label1, Label3, label2}) l->setFont(heading);
  Label4->setStyleSheet(QStringLiteral("color: #c00000"));
  Label3->setStyleSheet(QStringLiteral("color: #c00000"));
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label3->setAlignment(Qt::AlignCenter);

  SSTab1 = common::Named(new QTabWidget(this), QStringLiteral("SSTab1"));
  SSTab1->setGeometry(platform::TwipsRect(240, 840, 7920, 2940));
  auto* page = new QWidget;
  Grid1 = common::GridControl(page, QStringLiteral("Grid1"), Twips{120, 120, 7640, 2280});
  SSTab1->addTab(page, QStringLiteral("投入数量"));

  Label10 = common::Label(this, QStringLiteral("Label10"), QString(), Twips{240, 3900, 7920, 360});
  Label10->setStyleSheet(QStringLiteral("color: red"));
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("提交"), Twips{4680, 4440, 1560, 450},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), Twips{6480, 4440, 1560, 450},
                            [this] { Command2_Click(); });
  // Form_Load comes last because it writes into the labels, grid and buttons created above.
  Form_Load();
}

void Form7::InitAdGrid() {
  // Row 0 and column 0 are headers, so grid cell (i, j) for i, j in 1..5 holds amounts[i-1][j-1].
  Grid1->Clear();
  Grid1->setRows(6);
  Grid1->setCols(6);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(1);
  // The columns take 1800 + 5*1150 = 7550 twips, within the grid's width of 7640.
  Grid1->setColWidthTwips(0, 1800);
  for (int c = 1; c <= 5; ++c) Grid1->setColWidthTwips(c, 1150);
  Grid1->setRowHeightTwipsAll(360);
  Grid1->setTextMatrix(0, 0, QStringLiteral("市场"));
  for (int j = 1; j <= 5; ++j) Grid1->setTextMatrix(0, j, QStringLiteral("P") + QString::number(j));
  for (int i = 1; i <= 5; ++i) Grid1->setTextMatrix(i, 0, form_.marketNames[i - 1]);
  Grid1->setCellAlignment(0, 0, 5, 5, Qt::AlignCenter);
}

void Form7::Form_Load() {
  // If the load fails, form_ keeps what it held before, which on the first load is its default
  // value.
  common::WithDbErrorShown(e_.ctx, [this] { form_ = LoadAdvertising(e_); });
  Label4->setText(form_.company);
  Label3->setText(form_.year);
  Label10->setText(form_.notice);
  // A locked form disables both 提交 and every amount cell, so nothing can be typed or sent.
  Command1->setEnabled(!form_.locked);
  InitAdGrid();
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 5; ++j) {
      Grid1->setTextMatrix(i, j, form_.amounts[i - 1][j - 1]);
      Grid1->setCellEditable(i, j, !form_.locked);
    }
    // Hidden rows and columns still hold their amounts. typedCells reads all 25 cells, and
    // AdvertisingText gets marketShown with them.
    Grid1->setRowHidden(i, !form_.marketShown[i - 1]);
  }
  for (int j = 1; j <= 5; ++j) Grid1->setColumnHidden(j, !form_.productShown[j - 1]);
}

AdCells Form7::typedCells() const {
  AdCells cells;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) cells[i][j] = Grid1->TextMatrix(i + 1, j + 1);
  return cells;
}

void Form7::Command1_Click() {
  const AdCells cells = typedCells();
  const QString wrong = CheckAdCells(cells);
  if (!wrong.isEmpty()) {
    e_.messages().show(wrong, Icon::Critical);
    return;
  }
  const QString text = AdvertisingText(cells, form_.marketShown);
  // Declining the zero-advertising question leaves the dialog open with the amounts as typed.
  if (IsZeroAdvertising(text) && !e_.messages().ask(QStringLiteral("广告没有投放，确认要提交吗？"))) return;
  QString answer;
  {
    // The busy guard's scope ends before any message is shown. When Reached returns false, the
    // dialog stays open and nothing else is done.
    BusyWhile busy{Command1, Command2};
    if (!Reached(e_.ctx, [&] { answer = SubmitAdvertising(e_, text); })) return;
  }
  if (!answer.isEmpty()) {
    e_.messages().show(answer, Icon::Information);
    // Locked meanwhile (orders released, or submitted elsewhere): the window shows the lock now.
    if (answer == kAdsReleased || answer == kAdsClosed) Form_Load();
    return;
  }
  e_.messages().show(QStringLiteral("本年度广告数据，提交完毕！"), Icon::Information);
  // The order selection is opened with this dialog as its parent before the dialog is accepted.
  desk_.open(QStringLiteral("Netorder"), QString(), this);
  accept();
}

}  // namespace team
