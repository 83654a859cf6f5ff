/*
 * Edits one market's sales forecast as two grids of years by products, quantities in Grid1 and
 * prices in Grid2, each backed by a chart. Option1_Click drives the flow: it rebuilds both grids,
 * sets letter_, fills the grids from the database with loading_ raised, and then redraws both
 * charts. The bar chart is drawn from Grid1's text. The price lines are read from the database for
 * each checked product. Later cell edits move only the matching bar or point and rescale both
 * axes. Saving sends the grid texts back through SaveForecast.
 */
#include "orders/ui/newpredict.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <algorithm>

#include "common/Numbers.h"
#include "common/ui/Controls.h"
#include "orders/Forecast.h"
#include "orders/Markets.h"
#include "orders/OrderExchange.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "rules/RuleBook.h"

namespace orders {

namespace {

using common::Twips;

// In twips, and used twice: as the top of the grids and as the whole window's height in view-only
// mode, so shrinking to it cuts the window off just above the grids.
constexpr int kTop = 7800;  // the grids and buttons start here; the team's view ends here
// The years' bars, distinct enough to tell nine apart on a projector.
const QColor kYearColours[9] = {QColor(31, 119, 180),  QColor(255, 127, 14),  QColor(44, 160, 44),
                                QColor(214, 39, 40),   QColor(148, 103, 189), QColor(140, 86, 75),
                                QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34)};
// Indexed by product minus one and used both for a check box's text and for that product's line
// pen, so each box matches its line.
const QColor kProductColours[5] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255), QColor(200, 160, 0),
                                   QColor(255, 0, 255)};

// Places the view in twips and gives it antialiasing, a 4-pixel margin and a legend under the
// plot.
QChartView* ChartView(QWidget* parent, const QString& name, Twips at) {
  auto* view = common::Named(new QChartView(parent), name);
  platform::PlaceTwips(view, at.left, at.top, at.width, at.height);
  view->setRenderHint(QPainter::Antialiasing);
  view->chart()->setMargins(QMargins(4, 4, 4, 4));
  view->chart()->legend()->setAlignment(Qt::AlignBottom);
  return view;
}

}  // namespace

// Builds every widget but loads no data; the grids stay empty until Form_Load or a market button
// calls Option1_Click.
newpredict::newpredict(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
  setObjectName(QStringLiteral("newpredict"));
  setWindowTitle(QStringLiteral("市场预测编辑"));
  setFixedSize(platform::TwipsSize(17235, 10680));

  // A QButtonGroup is exclusive by default, so checking one market button unchecks the others.
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    // These positions give every button a slot of its own; Form_Load later hides disabled markets
    // and packs the rest to the left.
    Option1[i] =
        common::Button(this, common::ArrayName("Option1", i), kMarkets[size_t(i)].name + QStringLiteral("市场"),
                       Twips{300 + i * 1560, 570, 1500, 380}, [this, i] { Option1_Click(i); });
    Option1[i]->setCheckable(true);
    group->addButton(Option1[i]);
  }
  auto* label8 =
      common::Label(this, QStringLiteral("Label8"), QStringLiteral("预测分析"), Twips{11500, 560, 1500, 400});
  label8->setFont(common::HeiTi(14, true));
  Label5 = common::Label(this, QStringLiteral("Label5"), QString(), Twips{13100, 520, 3500, 450});
  Label5->setFont(common::HeiTi(18, true));
  Label5->setStyleSheet(QStringLiteral("color: #d00000;"));
  lblDescription = common::Label(this, QStringLiteral("lbl说明"), QStringLiteral("    这个市场的说明"),
                                 Twips{300, 990, 16600, 1050});
  lblDescription->setWordWrap(true);
  lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDescription->setFont(common::SongTi(10.5));

  Chart1 = ChartView(this, QStringLiteral("Chart1"), Twips{300, 2250, 8200, 4900});
  Chart2 = ChartView(this, QStringLiteral("Chart2"), Twips{8700, 2250, 8250, 4900});
  common::Label(this, QStringLiteral("Label6"), QStringLiteral("需求量"), Twips{400, 1950, 900, 300});
  for (int p = 0; p < 5; ++p) {
    Check1[p] = common::CheckBox(this, common::ArrayName("Check1", p), QStringLiteral("P%1产品").arg(p + 1),
                                 Twips{8800 + p * 1350, 7250, 1300, 330}, [this] { Check1_Click(); });
    Check1[p]->setChecked(true);
    Check1[p]->setStyleSheet(QStringLiteral("color: %1;").arg(kProductColours[p].name()));
  }
  Check30 = common::CheckBox(this, QStringLiteral("Check30"), QStringLiteral("显示标记"), Twips{15650, 7250, 1300, 330},
                             [this] { Check30_Click(); });

  // The quantity chart: a bar set per year 1..9 over the five products.
  auto* barSeries = new QBarSeries;
  // Each year's set gets five zero bars up front, so replace(p - 1, …) in drawQuantityChart and
  // cellEdited always finds an existing bar.
  for (int y = 0; y < 9; ++y) {
    bars_[y] = new QBarSet(QString::number(y + 1));
    bars_[y]->setColor(kYearColours[y]);
    bars_[y]->setBorderColor(kYearColours[y]);
    for (int p = 0; p < 5; ++p) *bars_[y] << 0;
    barSeries->append(bars_[y]);
  }
  QChart* quantities = Chart1->chart();
  quantities->addSeries(barSeries);
  auto* productAxis = new QBarCategoryAxis;
  productAxis->append({"P1产品", "P2产品", "P3产品", "P4产品", "P5产品"});
  quantities->addAxis(productAxis, Qt::AlignBottom);
  barSeries->attachAxis(productAxis);
  quantityAxis_ = new QValueAxis;
  quantityAxis_->setLabelFormat(QStringLiteral("%d"));
  quantities->addAxis(quantityAxis_, Qt::AlignLeft);
  barSeries->attachAxis(quantityAxis_);
  quantities->legend()->setVisible(true);

  Grid1 = common::GridControl(this, QStringLiteral("Grid1"), Twips{300, kTop, 4900, 2750});
  Grid2 = common::GridControl(this, QStringLiteral("Grid2"), Twips{8700, kTop, 4900, 2750});
  // cellEdited ignores the signals that fire while loading_ is set, and it also ignores header
  // cells.
  for (platform::Grid* grid : {Grid1, Grid2})
    connect(grid, &QTableWidget::cellChanged, this, [this, grid](int row, int col) { cellEdited(grid, row, col); });
  VistaButton1 = common::Button(this, QStringLiteral("VistaButton1"), QStringLiteral("保存"),
                                Twips{14400, 8670, 2000, 500}, [this] { VistaButton1_Click(); });
  VistaButton2 = common::Button(this, QStringLiteral("VistaButton2"), QStringLiteral("导出EXECL"),
                                Twips{14400, 9690, 2000, 500}, [this] { VistaButton2_Click(); });
}

// The clamp to 0..9 keeps grid rows and bar indexes within the nine bar sets; for example, an
// OperatingYears of "12" yields 9.
int newpredict::years() const { return std::clamp(int(common::LeadingNumber(ctx_.OperatingYears)), 0, 9); }

bool newpredict::productEnabled(int p) const { return rules::IsEnabled(book_.ProductRules.产品启用, p); }

void newpredict::setViewOnly(bool viewOnly) {
  viewOnly_ = viewOnly;
  // Nothing is destroyed here, so switching back restores the same widgets and contents.
  for (QWidget* w : std::initializer_list<QWidget*>{Grid1, Grid2, VistaButton1, VistaButton2}) w->setVisible(!viewOnly);
  setFixedSize(platform::TwipsSize(17235, viewOnly ? kTop : 10680));
  // This flips the editability of the current cells; initGrid applies viewOnly_ again on every
  // rebuild, so a later market switch keeps the mode.
  for (platform::Grid* grid : {Grid1, Grid2})
    for (int r = 1; r < grid->Rows(); ++r)
      for (int c = 1; c < grid->Cols(); ++c) grid->setCellEditable(r, c, !viewOnly);
}

// The market buttons are packed in order. If only market 2 (IsEnabled index 3) is disabled, button
// 3 moves to 300 + 2 × 1560 = 3420 twips.
void newpredict::Form_Load() {
  Option1_Click(0);
  int placed = 0;
  for (int k = 0; k < 5; ++k) {
    const bool enabled = rules::IsEnabled(book_.MarketRules.市场启用, k + 1);
    Option1[k]->setVisible(enabled);
    if (enabled) platform::PlaceTwips(Option1[k], 300 + placed++ * 1560, 570, 1500, 380);
  }
  Option1[0]->setFocus();
}

void newpredict::initGrid(platform::Grid* grid) {
  // Blocks cellChanged while the grid is cleared and labelled, so these writes never reach
  // cellEdited.
  const QSignalBlocker block(grid);
  grid->Clear();
  // One header row plus one row per year; column 0 holds the year labels and columns 1..5 hold the
  // products.
  grid->setRows(years() + 1);
  grid->setCols(6);
  grid->setFixedRows(1);
  grid->setFixedCols(1);
  grid->setRowHeightTwipsAll(260);
  for (int c = 0; c < 6; ++c) {
    grid->setColWidthTwips(c, 800);
    if (c > 0) grid->setTextMatrix(0, c, QStringLiteral("P%1").arg(c));
    // Column c is product c, so a disabled product's column stays in place but is hidden.
    grid->setColumnHidden(c, c > 0 && !productEnabled(c));
  }
  for (int y = 1; y <= years(); ++y) {
    grid->setTextMatrix(y, 0, QStringLiteral("%1年").arg(y));
    for (int c = 1; c < 6; ++c) grid->setCellEditable(y, c, !viewOnly_);
  }
}

void newpredict::Option1_Click(int index) {
  common::OneBoxPerAction oneBox;  // the market's forecast, then each product's prices
  const Market& market = kMarkets[size_t(std::clamp(index, 0, 4))];
  Option1[index]->setChecked(true);
  Label5->setText(Option1[index]->text());
  initGrid(Grid1);
  initGrid(Grid2);
  // letter_ must be set before loading and drawing, because loadMarketForecast and drawPriceChart
  // both read the market from it.
  letter_ = QString(market.letter);
  lblDescription->setText(MarketDescription(letter_));
  loadMarketForecast();
  drawQuantityChart();
  drawPriceChart();
}

void newpredict::loadMarketForecast() {
  // setTextMatrix below fires cellChanged for each cell. The flag makes cellEdited skip those
  // calls, since drawQuantityChart redraws everything afterwards.
  loading_ = true;
  common::WithDbErrorShown(ctx_, [this] {
    const ForecastCells cells = LoadForecast(ctx_.db(), letter_, years());
    for (int y = 1; y <= years(); ++y)
      for (int p = 1; p <= 5; ++p) {
        // The forecast rows are zero-based by year and product, and the grid rows and columns are
        // one-based.
        Grid1->setTextMatrix(y, p, cells.quantity[y - 1][size_t(p - 1)]);
        Grid2->setTextMatrix(y, p, cells.price[y - 1][size_t(p - 1)]);
      }
  });
  loading_ = false;
}

// Every value stands at its own year: a year without a row is 0, later years keep their places.
void newpredict::drawQuantityChart() {
  // All nine years are written, not just years(). With 6 years, years 7 to 9 are set to 0, which
  // clears bars left over from a market with more years.
  for (int y = 1; y <= 9; ++y)
    for (int p = 1; p <= 5; ++p)
      bars_[y - 1]->replace(p - 1, y <= years() ? common::LeadingNumber(Grid1->TextMatrix(y, p)) : 0.0);
  rescale();
}

// Runs only once, from drawPriceChart while priceAxis_ is null. The year categories and the line
// points therefore reflect years() at that first call.
void newpredict::buildPriceChart() {
  QChart* chart = Chart2->chart();
  auto* yearsAxis = new QBarCategoryAxis;
  for (int y = 1; y <= years(); ++y) yearsAxis->append(QStringLiteral("第%1年").arg(y));
  priceAxis_ = new QValueAxis;
  priceAxis_->setLabelFormat(QStringLiteral("%.1f"));
  chart->addAxis(yearsAxis, Qt::AlignBottom);
  chart->addAxis(priceAxis_, Qt::AlignLeft);
  for (int p = 1; p <= 5; ++p) {
    // A disabled product gets no check box and no line, so its lines_ entry stays nullptr.
    Check1[p - 1]->setVisible(productEnabled(p));
    if (!productEnabled(p)) continue;
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("P%1").arg(p));
    line->setPen(QPen(kProductColours[p - 1], 2));
    // Pre-filling one zero point per year gives cellEdited a point to replace at index row - 1.
    for (int y = 0; y < years(); ++y) line->append(y, 0);
    chart->addSeries(line);
    line->attachAxis(yearsAxis);
    line->attachAxis(priceAxis_);
    lines_[p - 1] = line;
  }
  chart->legend()->setVisible(true);
}

// The lines of the enabled products in product order; a product whose box is cleared stays flat at 0.
void newpredict::drawPriceChart() {
  common::OneBoxPerAction oneBox;  // one read per product
  // The axes and lines are built lazily on the first draw, after the first market has loaded.
  if (!priceAxis_) buildPriceChart();
  for (int p = 1; p <= 5; ++p) {
    QLineSeries* line = lines_[p - 1];
    if (!line) continue;
    line->setPointsVisible(Check30->isChecked());
    // Defaults to zero for every year, so a product whose box is cleared draws as a flat line at
    // 0.
    QVector<double> prices(years(), 0.0);
    if (Check1[p - 1]->isChecked())
      common::WithDbErrorShown(ctx_, [&] { prices = LoadForecastPrices(ctx_.db(), letter_, p, years()); });
    QList<QPointF> points;
    for (int y = 0; y < years(); ++y) points << QPointF(y, prices[y]);
    line->replace(points);
  }
  rescale();
}

// Sets each axis top to ceil(max × 1.1), with a floor of 1; a maximum of 250 gives 275 before
// applyNiceNumbers rounds it, and all zeros give 1. The price axis is skipped until it exists.
void newpredict::rescale() {
  double top = 0;
  for (QBarSet* set : bars_)
    for (int p = 0; p < set->count(); ++p) top = std::max(top, set->at(p));
  quantityAxis_->setRange(0, std::max(1.0, std::ceil(top * 1.1)));
  quantityAxis_->applyNiceNumbers();
  if (!priceAxis_) return;
  top = 0;
  for (QLineSeries* line : lines_)
    if (line)
      for (const QPointF& point : line->points()) top = std::max(top, point.y());
  priceAxis_->setRange(0, std::max(1.0, std::ceil(top * 1.1)));
  priceAxis_->applyNiceNumbers();
}

void newpredict::cellEdited(platform::Grid* grid, int row, int col) {
  // Skips load-time signals, the header row and column, and rows beyond years(), which have no bar
  // or point to move.
  if (loading_ || row < 1 || row > years() || col < 1 || col > 5) return;
  const double value = common::LeadingNumber(grid->TextMatrix(row, col));
  if (grid == Grid1)
    bars_[row - 1]->replace(col - 1, value);
  else if (QLineSeries* line = lines_[col - 1])
    line->replace(row - 1, QPointF(row - 1, value));
  rescale();
}

// Both arguments are one-based and unchecked: year must be 1..9 and product 1..5.
double newpredict::quantityBar(int year, int product) const { return bars_[year - 1]->at(product - 1); }

std::optional<double> newpredict::pricePoint(int year, int product) const {
  const QLineSeries* line = lines_[product - 1];
  // Returns nullopt for a product without a line or for a year outside its points.
  if (!line || year < 1 || year > line->count()) return std::nullopt;
  return line->at(year - 1).y();
}

// Redraws every line from the database rather than the grid, so unsaved price edits on the lines
// give way to the stored values.
void newpredict::Check1_Click() { drawPriceChart(); }

// Changes only the point markers; no prices are reloaded.
void newpredict::Check30_Click() {
  for (QLineSeries* line : lines_)
    if (line) line->setPointsVisible(Check30->isChecked());
}

void newpredict::VistaButton1_Click() {
  if (viewOnly_) return;  // the team's view saves nothing
  // The grid texts go out as typed; SaveForecast returns an empty text on success, or a reason for
  // refusing.
  ForecastCells cells;
  cells.years = years();
  cells.quantity.resize(years());
  cells.price.resize(years());
  for (int y = 1; y <= years(); ++y)
    for (int p = 1; p <= 5; ++p) {
      cells.quantity[y - 1][size_t(p - 1)] = Grid1->TextMatrix(y, p);
      cells.price[y - 1][size_t(p - 1)] = Grid2->TextMatrix(y, p);
    }
  QString refusal;
  common::WithDbErrorShown(ctx_, [&] { refusal = SaveForecast(ctx_.db(), letter_, cells); });
  if (!refusal.isEmpty()) ctx_.messages->show(refusal, platform::Icon::Information);
}

void newpredict::VistaButton2_Click() {
  if (viewOnly_) return;
  // Returns nullopt when the person cancels the file dialog, and then nothing is exported.
  const std::optional<QString> path =
      files->saveFile(this, QString(), ctx_.DataFolder, QStringLiteral("XLS (*.xlsx)"), QStringLiteral(".xlsx"));
  if (!path) return;
  // The button stays disabled while the export runs and is re-enabled afterwards.
  VistaButton2->setEnabled(false);
  ExportForecastXls(ctx_, path);
  VistaButton2->setEnabled(true);
}

}  // namespace orders
