/*
 * Builds the finance set-up window as two tabs. The first holds a cash box and five small grids
 * for long, short and high-interest loans and for receivables and payables; the second opens the
 * opening balance sheet. Form_Load copies the template company's values into the cells, and
 * Command1_Click reads the same cells back in the same layout and saves them. loaded() reports
 * whether the first read succeeded.
 */
#include "instructor/init/ui/sysini1_Finance.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/ui/Controls.h"
#include "instructor/init/FinanceSetup.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace instructor {

using common::Heading;
using common::Named;
using common::SongTi;

using platform::PlaceTwips;

namespace {

// A typed grid: one fixed header row and one fixed label column, the other cells editable.
platform::Grid* typedGrid(QWidget* parent, const char* name, int rows, int cols, const QStringList& headers,
                          const QStringList& labels, const QVector<int>& widths, int rowHeight) {
  auto* grid = Named(new platform::Grid(parent), QString::fromUtf8(name));
  grid->setRows(rows);
  grid->setCols(cols);
  grid->setFixedRows(1);
  grid->setFixedCols(1);
  // Columns beyond the width list take its last value: Grid1, given {1400, 1100} and six columns,
  // gets 1400 for the label column and 1100 for FY1 to FY5. The list must hold at least one width.
  for (int c = 0; c < cols; ++c) grid->setColWidthTwips(c, widths.value(c, widths.last()));
  grid->setRowHeightTwipsAll(rowHeight);
  for (int c = 0; c < headers.size(); ++c) grid->setTextMatrix(0, c, headers[c]);
  for (int r = 0; r < labels.size(); ++r) grid->setTextMatrix(r + 1, 0, labels[r]);
  for (int r = 1; r < rows; ++r)
    for (int c = 1; c < cols; ++c) grid->setCellEditable(r, c, true);
  // Centring covers the whole grid, including the header and label cells.
  grid->setCellAlignment(0, 0, rows - 1, cols - 1, Qt::AlignCenter);
  // The fixed size is taken last, after every width and height is set, so it matches the final
  // cell sizes.
  grid->setFixedSize(grid->sizeHint());
  return grid;
}

QLabel* section(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setFont(SongTi(10.5, true));
  PlaceTwips(label, left, top);
  return label;
}

}  // namespace

sysini1_财务::sysini1_财务(common::ProgramContext& ctx, common::Desk& desk, QWidget* parent)
    : QDialog(parent), ctx_(ctx), desk_(desk) {
  setObjectName(QStringLiteral("sysini1_财务"));
  setWindowTitle(QStringLiteral("财务中心设定"));
  setFixedSize(platform::TwipsSize(7950, 9000));
  Heading(this, QStringLiteral("财务中心初始化设置"), 300, 150);

  SSTab1 = Named(new QTabWidget(this), QStringLiteral("SSTab1"));
  SSTab1->setGeometry(platform::TwipsRect(150, 750, 7650, 8100));
  auto* money = new QWidget;
  auto* statementsTab = new QWidget;
  SSTab1->addTab(money, QStringLiteral("现金与贷款"));
  SSTab1->addTab(statementsTab, QStringLiteral("财务报表"));

  section(money, QStringLiteral("现金"), 240, 285);
  Text1 = Named(new QLineEdit(money), QStringLiteral("Text1"));
  PlaceTwips(Text1, 1000, 240, 1500, 330);
  section(money, QStringLiteral("长期贷款"), 240, 840);
  Grid1 = typedGrid(money, "Grid1", 2, 6, {QString(), "FY1", "FY2", "FY3", "FY4", "FY5"}, {QStringLiteral("数量")},
                    {1400, 1100}, 330);
  Grid1->move(platform::TwipsPoint(240, 1110));
  section(money, QStringLiteral("短期贷款"), 240, 1950);
  Grid2 =
      typedGrid(money, "Grid2", 2, 5, {QString(), "1Q", "2Q", "3Q", "4Q"}, {QStringLiteral("数量")}, {1400, 1365}, 330);
  Grid2->move(platform::TwipsPoint(240, 2220));
  section(money, QStringLiteral("高利贷"), 240, 3060);
  Grid3 =
      typedGrid(money, "Grid3", 2, 5, {QString(), "1Q", "2Q", "3Q", "4Q"}, {QStringLiteral("数量")}, {1400, 1365}, 330);
  Grid3->move(platform::TwipsPoint(240, 3330));

  auto* other = new QGroupBox(QStringLiteral("其他"), money);
  other->setGeometry(platform::TwipsRect(240, 4170, 7080, 2850));
  const QStringList terms{"1Q", "2Q", "3Q", "4Q"};
  section(other, QStringLiteral("应收账款"), 240, 330);
  // Receivables and payables run down the rows, one row per term from 1Q to 4Q, with the amount in
  // column 1; the loan grids run across a single row.
  Grid4 = typedGrid(other, "Grid4", 5, 2, {QStringLiteral("账期"), QStringLiteral("金额")}, terms, {1500, 1500}, 360);
  Grid4->move(platform::TwipsPoint(240, 600));
  section(other, QStringLiteral("应付账款"), 3720, 330);
  Grid5 = typedGrid(other, "Grid5", 5, 2, {QStringLiteral("账期"), QStringLiteral("金额")}, terms, {1500, 1500}, 360);
  Grid5->move(platform::TwipsPoint(3720, 600));

  Command1 = common::Button(money, QStringLiteral("Command1"), QStringLiteral("保存"), {4950, 7200, 1100, 400},
                            [this] { Command1_Click(); });
  Command3 = common::Button(money, QStringLiteral("Command3"), QStringLiteral("取消"), {6200, 7200, 1100, 400},
                            [this] { Command3_Click(); });

  auto* done = new QLabel(QStringLiteral("财务报表初始数据编辑完成"), statementsTab);
  done->setFont(SongTi(12, true));
  PlaceTwips(done, 600, 900);
  Command4 = common::Button(statementsTab, QStringLiteral("Command4"), QStringLiteral("资产负债表"),
                            {600, 1800, 1500, 420}, [this] { Command4_Click(); });
  Command5 = common::Button(statementsTab, QStringLiteral("Command5"), QStringLiteral("取消"), {2400, 1800, 1100, 420},
                            [this] { Command5_Click(); });

  // Connected after both tabs are added, so adding the first tab does not open the balance sheet
  // during construction.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

  // Loading here means loaded() is known as soon as construction ends.
  Form_Load();
}

void sysini1_财务::Form_Load() {
  loaded_ = common::WithDbErrorShown(ctx_, [this] {
    const FinanceTemplate t = LoadFinanceTemplate(ctx_.db());
    Text1->setText(t.cash);
    for (int i = 0; i < 5; ++i) Grid1->setTextMatrix(1, i + 1, t.longLoans[i]);
    for (int q = 0; q < 4; ++q) {
      Grid2->setTextMatrix(1, q + 1, t.shortLoans[q]);
      Grid3->setTextMatrix(1, q + 1, t.highLoans[q]);
      Grid4->setTextMatrix(q + 1, 1, t.receivables[q]);
      Grid5->setTextMatrix(q + 1, 1, t.payables[q]);
    }
  });
}

void sysini1_财务::Command1_Click() {
  FinanceTemplate t;
  t.cash = Text1->text();
  // The cells are read back with the same row and column mapping that Form_Load wrote, so an
  // unchanged window saves the values it loaded.
  for (int i = 0; i < 5; ++i) t.longLoans[i] = Grid1->TextMatrix(1, i + 1);
  for (int q = 0; q < 4; ++q) {
    t.shortLoans[q] = Grid2->TextMatrix(1, q + 1);
    t.highLoans[q] = Grid3->TextMatrix(1, q + 1);
    t.receivables[q] = Grid4->TextMatrix(q + 1, 1);
    t.payables[q] = Grid5->TextMatrix(q + 1, 1);
  }
  try {
    // The window stays open after a save; a failed save only shows its message and leaves the
    // edited cells in place.
    SaveFinanceTemplate(ctx_, t);
  } catch (const common::DbError& e) {
    ctx_.messages->show(e.message(), platform::Icon::Critical);
  }
}

void sysini1_财务::Command4_Click() { desk_.open(QStringLiteral("ReportFirst"), QString(), this); }

void sysini1_财务::SSTab1_Click() {
  // The tab is matched by its text. Every switch to 财务报表 opens the balance sheet again, while
  // returning to the first tab does nothing.
  if (SSTab1->tabText(SSTab1->currentIndex()) == QStringLiteral("财务报表")) Command4_Click();
}

}  // namespace instructor
