/*
 * Draws the orders overview for one game year: two header rows of markets and products, then four
 * rows per company (advertising, order amount, order quantity and a thin blue separator), with the
 * columns of disabled products and markets hidden. Form_Load fills the year list and picks the
 * working year, and the year list's callback rebuilds the grid from scratch in ShowYearOrders. A
 * click on a figure whose leading number is not zero hands the row's company and the chosen year
 * to the desk, which opens OrderSee.
 */
#include "views/ui/ViewOrder.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>

#include "common/Numbers.h"
#include "common/ui/CaptionBar.h"
#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "views/ViewTarget.h"
#include "views/YearOrders.h"

namespace views {

namespace {
// The separators are thin blue lines: 3 pixels, so that the blue shows beside the grid lines.
constexpr int kSeparatorTwips = 45;
const QColor kRed(255, 0, 0);
const QColor kGrey(224, 224, 224);
const QColor kBlue(0, 0, 255);
}  // namespace

ViewOrder::ViewOrder(common::ProgramContext& ctx, const rules::RuleBook& book, common::Desk& desk, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), book_(book), desk_(desk) {
  using common::Twips;
  setObjectName(QStringLiteral("ViewOrder"));
  setWindowTitle(QStringLiteral("各公司年度订单展示"));
  setFixedSize(platform::TwipsSize(15360, 10920));
  setStyleSheet(QStringLiteral("QDialog { background: white; }"));
  common::Label(this, QStringLiteral("Label1"), QStringLiteral("年度："), Twips{240, 300, 0, 0});
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), Twips{840, 240, 1600, 360}, {}, [this] { Combo1_Click(); });
  Label5 = common::Label(this, QStringLiteral("Label5"), QStringLiteral("* 点击可查看订单详细(订单总额大于0时)"),
                         Twips{3000, 270, 8000, 400});
  Label5->setFont(common::SongTi(14.25));
  Label5->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{240, 780, 14880, 9900});
  Grid1->setFont(common::SongTi(9));
  connect(Grid1, &QTableWidget::cellClicked, this, [this](int row, int col) { Grid1_Click(row, col); });
  common::AddCaptionBar(this);
  Form_Load();
}

void ViewOrder::Form_Load() {
  for (int i = 1; i <= ctx_.OperatingYears.toInt(); ++i) Combo1->addItem(QStringLiteral("第%1年").arg(i));
  // The instructor's working year; the first year when that is not in the list.
  Combo1->setCurrentIndex(
      std::max(0, Combo1->findText(QStringLiteral("第") + ctx_.CurrentYear + QStringLiteral("年"))));
  Combo1_Click();
}

QString ViewOrder::chosenYear() const {
  const QString text = Combo1->currentText();
  // Example: "第4年" has size 3, so mid(1, 1) is "4".
  return text.mid(1, text.size() - 2);
}

void ViewOrder::Combo1_Click() { ShowYearOrders(); }

void ViewOrder::ShowYearOrders() {
  Grid1->Clear();
  Grid1->setRows(2);
  Grid1->setCols(kOrderColumns);
  Grid1->setFixedRows(2);
  Grid1->setFixedCols(2);
  const QStringList& markets = OrderGridMarketRow();
  const QStringList& products = OrderGridProductRow();
  for (int c = 0; c < kOrderColumns; ++c) {
    Grid1->setTextMatrix(0, c, markets[c]);
    Grid1->setTextMatrix(1, c, products[c]);
    Grid1->setColWidthTwips(c, c <= 1 || c == kOrderTotalColumn ? 800
                               : IsOrderSeparatorColumn(c)      ? kSeparatorTwips
                                                                : 600);
    // Every column starts visible; the end of the method hides the disabled ones again.
    Grid1->setColumnHidden(c, false);
  }
  Grid1->setCellFontBold(0, 0, 1, kOrderColumns - 1, true);
  // Without any year the grid keeps only its header rows.
  if (ctx_.OperatingYears.toInt() < 1) return;

  QVector<CompanyYearOrders> figures;
  common::WithDbErrorShown(
      ctx_, [&] { figures = LoadYearOrders(ctx_.db(), ctx_.CompanyIds.mid(1, ctx_.CompanyCount), chosenYear()); });
  // Example: three companies give 2 + 12 = 14 rows, with rows 0 and 1 as the headers.
  Grid1->setRows(2 + 4 * int(figures.size()));
  for (int k = 1; k <= figures.size(); ++k) {
    const CompanyYearOrders& f = figures[k - 1];
    // Company k starts at row 4(k - 1) + 2, so company 1 starts at row 2 and company 2 at row 6;
    // row r + 3 is left for the separator.
    const int r = 4 * (k - 1) + 2;
    const char* items[3] = {"广告", "总额", "数量"};
    const QStringList* values[3] = {&f.advertising, &f.amount, &f.quantity};
    for (int i = 0; i < 3; ++i) {
      // Every row of the block carries the company name, so a click anywhere in it finds the
      // company in column 0 even after the merge below.
      Grid1->setTextMatrix(r + i, 0, f.company);
      Grid1->setTextMatrix(r + i, 1, QString::fromUtf8(items[i]));
      // Each figure list is indexed by grid column, so it needs kOrderColumns entries; entries 0
      // and 1 are not read.
      for (int c = 2; c < kOrderColumns; ++c) Grid1->setTextMatrix(r + i, c, values[i]->at(c));
    }
    Grid1->setMergeCells(r, 0, 3, 1);
    Grid1->setCellForeColor(r + 1, 2, r + 1, kOrderTotalColumn, kRed);
    if (k % 2 == 0) Grid1->setCellBackColor(r, 2, r + 2, kOrderTotalColumn, kGrey);
  }
  // Thin blue lines between the markets and between the companies.
  const int last = Grid1->Rows() - 1;
  for (int c = 2; c < kOrderTotalColumn; ++c)
    if (IsOrderSeparatorColumn(c) && last >= 2) Grid1->setCellBackColor(2, c, last, c, kBlue);
  Grid1->setRowHeightTwips(0, 650);
  Grid1->setRowHeightTwips(1, 650);
  for (int i = 2; i <= last; ++i) {
    // Rows 5, 9, 13 and so on are the fourth row of each block; with two companies the last row,
    // 9, is a separator too.
    const bool separator = (i - 1) % 4 == 0;
    Grid1->setRowHeightTwips(i, separator ? kSeparatorTwips : 360);
    if (separator) Grid1->setCellBackColor(i, 2, i, kOrderTotalColumn, kBlue);
  }
  Grid1->setCellAlignment(0, 0, last, kOrderColumns - 1, Qt::AlignCenter);
  if (last >= 2) {
    Grid1->setCellFontBold(2, 0, last, 0, true);
    Grid1->setCellFontBold(2, kOrderTotalColumn, last, kOrderTotalColumn, true);
  }
  // Merged header cells: 公司, 项目 and 合计 over both rows, each market over its five products.
  for (int c : {0, 1, kOrderTotalColumn}) Grid1->setMergeCells(0, c, 2, 1);
  // Market m's header starts at column 3 + 6m and spans five columns; market 1, for example,
  // covers columns 9 to 13.
  for (int m = 0; m < 5; ++m) Grid1->setMergeCells(0, 3 + 6 * m, 1, 5);

  std::array<bool, 5> productEnabled, marketEnabled;
  for (int i = 1; i <= 5; ++i) {
    productEnabled[i - 1] = rules::IsEnabled(book_.ProductRules.产品启用, i);
    marketEnabled[i - 1] = rules::IsEnabled(book_.MarketRules.市场启用, i);
  }
  for (int c : HiddenOrderColumns(productEnabled, marketEnabled)) Grid1->setColumnHidden(c, true);
}

void ViewOrder::Grid1_Click(int row, int col) {
  // Figures whose leading number is 0 open nothing, which matches the note in Label5.
  if (common::LeadingNumber(Grid1->TextMatrix(row, col)) == 0) return;
  desk_.open(QStringLiteral("OrderSee"), ViewArgument(Grid1->TextMatrix(row, 0), chosenYear().toInt()), this);
}

}  // namespace views
