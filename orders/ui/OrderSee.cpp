/*
 * Fills the shared company-order grid and builds the order view. FillCompanyOrderGrid loads the
 * company's orders for the year of a quarter counter, writes a header row and one row per order,
 * colours the 总额 of unpaid orders red, and can sum 数量 and 总额 into the spare last row. OrderSee's
 * four buttons each call showMode, which refills Grid3 for either the context's company or the one
 * given to showCompany. A grid click copies that row's cells into the locked detail fields.
 */
#include "orders/ui/OrderSee.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "common/Numbers.h"
#include "common/TimeCounter.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"

namespace orders {

namespace {
constexpr int kRowTwips = 360;
// The layout's widths, with 订单号, 到期时间 and the ISO columns widened so that their texts show whole.
constexpr int kWidths[13] = {500, 1100, 600, 600, 600, 600, 800, 600, 800, 1300, 1500, 1000, 1000};
// Used for column 6, the 总额 cell, of orders that are not yet paid.
const QColor kUnpaidRed(255, 0, 0);  // colour value 255
}  // namespace

void FillCompanyOrderGrid(common::ProgramContext& ctx, platform::Grid* grid, OrderViewMode mode, bool withTotals) {
  FillCompanyOrderGrid(ctx.db(), ctx.CurrentCompany, ctx.CurrentTime, grid, mode, withTotals);
}

void FillCompanyOrderGrid(common::Database& db, const QString& company, const QString& time, platform::Grid* grid,
                          OrderViewMode mode, bool withTotals) {
  // The year is passed to the loader as its decimal text.
  const QVector<CompanyOrderRow> rows = LoadCompanyOrders(db, company, QString::number(common::YearOfTime(time)), mode);
  grid->Clear();
  // The header row plus the trailing row; three orders give five rows, with orders in rows 1..3
  // and row 4 spare, and the spare row stays blank when withTotals is false.
  grid->setRows(int(rows.size()) + 2);
  grid->setCols(13);
  grid->setFixedRows(1);
  grid->setFixedCols(1);
  grid->setRowHeightTwipsAll(kRowTwips);
  const QStringList& headers = CompanyOrderHeaders();
  // CompanyOrderHeaders must hold at least 13 entries.
  for (int c = 0; c < 13; ++c) {
    grid->setColWidthTwips(c, kWidths[c]);
    grid->setTextMatrix(0, c, headers[c]);
  }
  for (int k = 1; k <= rows.size(); ++k) {
    const QStringList cells = CompanyOrderCells(k, rows[k - 1]);
    for (int c = 0; c < 13; ++c) grid->setTextMatrix(k, c, cells[c]);
    if (rows[k - 1].unpaid) grid->setCellForeColor(k, 6, kUnpaidRed);
  }
  if (!withTotals) return;
  // The sums cover the order rows only, between the header and the spare row, reading the number
  // at the start of each cell's text.
  const int last = grid->Rows() - 1;
  double quantity = 0, total = 0;
  for (int k = 1; k < last; ++k) {
    quantity += common::LeadingNumber(grid->TextMatrix(k, 4));
    total += common::LeadingNumber(grid->TextMatrix(k, 6));
  }
  grid->setTextMatrix(last, 0, QStringLiteral("合计"));
  // With no orders, last is 1, so only "合计" shows and no zero totals.
  if (last > 1) {
    grid->setTextMatrix(last, 4, common::FormatNumber(quantity));
    grid->setTextMatrix(last, 6, common::FormatNumber(total));
  }
}

OrderSee::OrderSee(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  using common::Twips;
  setObjectName(QStringLiteral("OrderSee"));
  setWindowTitle(QStringLiteral("企业查阅业务"));
  setFixedSize(platform::TwipsSize(12300, 9300));
  auto* caption =
      common::Label(this, QStringLiteral("Caption"), QStringLiteral("订单交货业务"), Twips{300, 150, 3000, 300});
  caption->setFont(common::SongTi(10));
  Label9 = common::Named(common::Heading(this, QStringLiteral("订单查阅业务"), 300, 450), QStringLiteral("Label9"));

  Command1 = common::Button(this, QStringLiteral("Command1"), QStringLiteral("未交付订单"), Twips{300, 1150, 1500, 420},
                            [this] { Command1_Click(); });
  Command2 = common::Button(this, QStringLiteral("Command2"), QStringLiteral("已交付订单"),
                            Twips{1950, 1150, 1500, 420}, [this] { Command2_Click(); });
  Command3 = common::Button(this, QStringLiteral("Command3"), QStringLiteral("违约订单"), Twips{3600, 1150, 1500, 420},
                            [this] { Command3_Click(); });
  Command4 = common::Button(this, QStringLiteral("Command4"), QStringLiteral("全部订单"), Twips{5250, 1150, 1500, 420},
                            [this] { Command4_Click(); });

  XPTabstrip1 = common::Named(new QTabBar(this), QStringLiteral("XPTabstrip1"));
  XPTabstrip1->addTab(OrderViewCaption(OrderViewMode::All));
  platform::PlaceTwips(XPTabstrip1, 300, 1750, 2000, 360);
  Grid3 = common::GridControl(this, QStringLiteral("Grid3"), Twips{300, 2100, 11700, 3900});
  Grid3->setFont(common::SongTi(9));
  connect(Grid3, &QTableWidget::cellClicked, this, [this](int row, int) { Grid3_Click(row); });

  // The details of the picked order: two rows of locked fields on grey.
  const char* labels[8] = {"订单号", "产品", "数量", "总额", "账期", "交货期", "到期时间", " 认证"};
  // Nine fields but eight labels: the last two fields share the " 认证" label, which stands before
  // the field at 6600.
  const Twips places[9] = {{1000, 6200, 1300, 330}, {3200, 6200, 800, 330},  {4900, 6200, 800, 330},
                           {6600, 6200, 900, 330},  {8300, 6200, 700, 330},  {1000, 6650, 1300, 330},
                           {3400, 6650, 1900, 330}, {6600, 6650, 1300, 330}, {8000, 6650, 1300, 330}};
  const int labelLeft[8] = {300, 2500, 4200, 5900, 7600, 300, 2500, 5900};
  for (int i = 0; i < 8; ++i)
    common::Label(this, common::ArrayName("Label1", i), QString::fromUtf8(labels[i]),
                  Twips{labelLeft[i], places[i].top + 30, 0, 0});
  for (int i = 0; i < 9; ++i) {
    Text1[i] = common::TextBox(this, common::ArrayName("Text1", i), places[i]);
    Text1[i]->setReadOnly(true);
    // The grey background marks the fields as locked.
    Text1[i]->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
  }
  for (int i = 0; i < 5; ++i) {
    Label6[i] = common::Label(this, common::ArrayName("Label6", i), QString(), Twips{300, 7250 + i * 360, 11700, 330});
    Label6[i]->setFont(common::SongTi(10));
  }
}

void OrderSee::Form_Load() {
  // The help text names the default deduction rate from the rule book; the loop reads its first
  // five lines.
  const QStringList help = OrderHelpLines(book_.KeyParameters.T1违约扣款率.text());
  for (int i = 0; i < 5; ++i) Label6[i]->setText(help[i]);
  if (flag == QLatin1String("ALL"))
    Command4_Click();
  else
    Command1_Click();
}

// Only stores the company and time; they take effect at the next showMode, and an empty company
// means the context's own.
void OrderSee::showCompany(const QString& company, const QString& time) {
  company_ = company;
  time_ = time;
}

void OrderSee::showMode(OrderViewMode mode) {
  XPTabstrip1->setTabText(0, OrderViewCaption(mode));
  common::WithDbErrorShown(ctx_, [&] {
    if (company_.isEmpty())
      FillCompanyOrderGrid(ctx_, Grid3, mode, true);
    else
      FillCompanyOrderGrid(ctx_.db(), company_, time_, Grid3, mode, true);
  });
}

void OrderSee::Grid3_Click(int row) {
  // Grid columns 1, 3, 4, 6, 7, 8 and 9 feed 订单号, 产品, 数量, 总额, 账期, 交货期 and 到期时间 in that order;
  // columns 2, 5 and 10 are not shown.
  const int columns[7] = {1, 3, 4, 6, 7, 8, 9};
  for (int i = 0; i < 7; ++i) Text1[i]->setText(Grid3->TextMatrix(row, columns[i]));
  // A certificate shows only when its cell holds exactly "1"; any other text leaves the field
  // blank.
  Text1[7]->setText(Grid3->TextMatrix(row, 11) == QLatin1String("1") ? QStringLiteral("ISO9000") : QString());
  Text1[8]->setText(Grid3->TextMatrix(row, 12) == QLatin1String("1") ? QStringLiteral("ISO14000") : QString());
}

}  // namespace orders
