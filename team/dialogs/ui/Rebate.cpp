/*
 * Lets the user discount part or all of a receivable for cash. Form_Load gets the rules text,
 * lock, mode and receivable lines from LoadRebate and fills Grid3 from them. A row click fills
 * Combo1 with the whole amounts up to that line's amount, preselects the full amount and previews
 * the result. Combo1_Click repeats the preview for another amount. lineOf maps grid row r to
 * form_.lines[r − 1]. 贴现 sends the choice to DiscountReceivable: a refusal shows the answer and
 * reloads, a success closes the window.
 */
#include "team/dialogs/ui/Rebate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/Numbers.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "team/dialogs/ui/MoneyDialogParts.h"

namespace team {

using common::Twips;

namespace {
// Background of the odd data rows.
const QColor kStripe(224, 224, 224);
}

Rebate::Rebate(engine::Engine& e, QWidget* parent) : QDialog(parent), e_(e) {
  setObjectName(QStringLiteral("Rebate"));
  setWindowTitle(QStringLiteral("应收账款贴现"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
  setFixedSize(platform::TwipsSize(9000, 7440));
  DialogTitle(this, QStringLiteral("应收账款贴现"), Twips{360, 180, 3600, 480});
  Label5 = common::Label(this, QStringLiteral("Label5"), QString(), Twips{3960, 240, 2400, 360});
  Grid3 = common::GridControl(this, QStringLiteral("Grid3"), Twips{360, 840, 5400, 3600});
  connect(Grid3, &QTableWidget::cellClicked, this, [this](int row, int) { Grid3_Click(row); });

  common::Label(this, QStringLiteral("Label1"), QStringLiteral("贴现金额"), Twips{6000, 840, 1200, 330});
  // Combo1 starts empty; each row click refills it.
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), Twips{6000, 1200, 2520, 330}, {}, [this] { Combo1_Click(); });
  SSTab1 = common::Named(new QTabWidget(this), QStringLiteral("SSTab1"));
  SSTab1->setGeometry(platform::TwipsRect(6000, 1740, 2640, 2700));
  auto* page = new QWidget;
  // Builds one caption label and read-only box pair on the tab page; the label's name is "Label"
  // plus the box's, for example "LabelText6".
  const auto preview = [page](const char* name, const QString& caption, int top) {
    common::Label(page, QStringLiteral("Label") + QString::fromLatin1(name), caption, Twips{120, top + 30, 1200, 330});
    QLineEdit* box = common::TextBox(page, QString::fromLatin1(name), Twips{1320, top, 1080, 360});
    box->setReadOnly(true);
    return box;
  };
  Text6 = preview("Text6", QStringLiteral("账期"), 180);
  Text2 = preview("Text2", QStringLiteral("现金所得"), 720);
  Text3 = preview("Text3", QStringLiteral("贴息"), 1260);
  Text4 = preview("Text4", QStringLiteral("剩余应收账款"), 1800);
  SSTab1->addTab(page, QStringLiteral("贴现后"));

  Label6_0 = common::Label(this, QStringLiteral("Label6(0)"), QStringLiteral("不同账期的应收款采用不同的贴现率，"),
                           Twips{360, 4620, 8280, 330});
  Label6_2 = common::Label(this, QStringLiteral("Label6(2)"), QString(), Twips{360, 4980, 8280, 330});
  Label6_3 = common::Label(this, QStringLiteral("Label6(3)"), QString(), Twips{360, 5340, 8280, 330});
  Label10 = common::Label(this, QStringLiteral("Label10"), QString(), Twips{360, 5820, 8280, 360});
  Label10->setStyleSheet(QStringLiteral("color: red"));
  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("贴现"), Twips{5400, 6600, 1440, 450},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"), Twips{7080, 6600, 1440, 450},
                            [this] { Command2_Click(); });
  Form_Load();
}

void Rebate::Form_Load() {
  // On a database failure, form_ keeps what it held before, and the rest of Form_Load shows that.
  common::WithDbErrorShown(e_.ctx, [this] { form_ = LoadRebate(e_); });
  Label10->setText(form_.notice);
  // A locked form disables 贴现 entirely.
  Command1->setEnabled(!form_.locked);
  Label5->setText(QStringLiteral("(") + form_.mode + QStringLiteral(")"));
  LoadReceivables();
  // With wholeOnly, the list stays on the full amount that Grid3_Click preselects.
  Combo1->setEnabled(!form_.wholeOnly);
  Label6_2->setText(form_.rateLine2);
  Label6_3->setText(form_.rateLine3);
}

void Rebate::LoadReceivables() {
  Grid3->Clear();
  // One header row plus one row per receivable line.
  Grid3->setRows(1 + form_.lines.size());
  Grid3->setCols(6);
  Grid3->setFixedRows(1);
  Grid3->setFixedCols(1);
  const QStringList headers{QStringLiteral("序号"),   QStringLiteral("金额"),     QStringLiteral("账期"),
                            QStringLiteral("到期日"), QStringLiteral("兑现完毕"), QStringLiteral("内部号")};
  // The last column is zero-width and hidden below. Its key is never read back from the grid,
  // since lineOf returns the line itself.
  const int widths[6] = {500, 1200, 900, 1200, 1500, 0};
  for (int c = 0; c < 6; ++c) {
    Grid3->setTextMatrix(0, c, headers[c]);
    Grid3->setColWidthTwips(c, widths[c]);
  }
  Grid3->setColumnHidden(5, true);
  Grid3->setRowHeightTwipsAll(360);
  for (int i = 0; i < form_.lines.size(); ++i) {
    const ReceivableLine& line = form_.lines[i];
    const int r = i + 1;
    const QStringList cells{QString::number(r), line.amount, line.term, line.due, QString(), line.key};
    for (int c = 0; c < 6; ++c) Grid3->setTextMatrix(r, c, cells[c]);
    // Odd rows are striped, so the first data row is grey.
    if (r % 2 == 1) Grid3->setCellBackColor(r, 1, r, 5, kStripe);
  }
}

const ReceivableLine* Rebate::lineOf(int row) const {
  // Null for the header row, for no current row (−1), for rows past the lines, or for a row whose
  // amount cell is empty.
  if (row < 1 || row > form_.lines.size() || Grid3->TextMatrix(row, 1).isEmpty()) return nullptr;
  return &form_.lines[row - 1];
}

void Rebate::Grid3_Click(int row) {
  const ReceivableLine* line = lineOf(row);
  if (!line) return;
  // Setting the current cell makes currentRow, used by Combo1_Click and Command1_Click, refer to
  // the clicked row.
  Grid3->setCurrentCell(row, 1);
  // The list offers 1 up to the amount's whole number: an amount of 25 gives 25 entries.
  const int whole = static_cast<int>(common::LeadingNumber(line->amount));
  Combo1->clear();
  for (int k = 1; k <= whole; ++k) Combo1->addItem(QString::number(k));
  // If no entry matches the amount text, the index is −1 and the text empty, so the preview and 贴现
  // wait for a choice.
  Combo1->setCurrentIndex(Combo1->findText(line->amount));
  Combo1_Click();
}

void Rebate::Combo1_Click() {
  const ReceivableLine* line = lineOf(Grid3->currentRow());
  // No preview runs without both a valid row and an amount.
  if (!line || Combo1->currentText().isEmpty()) return;
  common::WithDbErrorShown(e_.ctx, [&] {
    // On a database failure, the four boxes keep their earlier text.
    const DiscountPreview p = PreviewDiscount(e_, *line, common::LeadingNumber(Combo1->currentText()));
    Text6->setText(p.term);
    Text2->setText(p.cash);
    Text3->setText(p.interest);
    Text4->setText(p.remainder);
  });
}

void Rebate::Command1_Click() {
  const ReceivableLine* line = lineOf(Grid3->currentRow());
  const QString amount = Combo1->currentText();
  // Both a valid row and an amount are needed; otherwise focus goes to the amount list.
  if (!line || amount.isEmpty()) {
    e_.messages().show(kNoReceivableChosen, platform::Icon::Information);
    Combo1->setFocus();
    return;
  }
  QString answer;
  {
    // The guard's scope ends before any message, so the buttons and cursor are back first.
    BusyWhile busy{Command1, Command2};
    if (!Reached(e_.ctx, [&] { answer = DiscountReceivable(e_, form_.mode, *line, amount); })) return;
  }
  if (!answer.isEmpty()) {
    e_.messages().show(answer, platform::Icon::Information);
    // After a refusal the lines are reloaded; the window stays open.
    Form_Load();  // the receivables as they are now
    return;
  }
  e_.messages().show(QStringLiteral("贴现完毕"), platform::Icon::Information);
  // Only a completed discount closes the window.
  accept();
}

}  // namespace team
