/*
 * A dialog showing one analysis for a chosen year. Form_Load fills the year combo from
 * AnalysisYears and selects the last entry. Each Combo1_Click then sets the title and draws the
 * analysis kind. The five-force analysis appears as a table in Grid1; the other kinds appear as a
 * chart in Chart1 through showChart, which keeps the drawn data. Both views are pages of one
 * stack. For the cost-structure change, the company comes from item and the year picker is hidden.
 */
#include "scoring/ui/analyze2.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "common/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Twips.h"
#include "scoring/AnalysisChoice.h"
#include "scoring/CostStructure.h"
#include "scoring/FiveForce.h"
#include "scoring/MarketCharts.h"
#include "scoring/ui/ChartOfData.h"
#include "scoring/ui/GridOfTable.h"

namespace scoring {

analyze2::analyze2(common::ProgramContext& ctx, const QString& kind, const QString& item, QWidget* parent)
    : QDialog(parent), ctx_(ctx), kind_(kind), item_(item) {
  setObjectName(QStringLiteral("analyze2"));
  setWindowTitle(QStringLiteral("数据分析"));
  setFixedSize(platform::TwipsSize(13950, 9345));
  move(platform::TwipsPoint(630, 1440));
  Label1 = common::Label(this, QStringLiteral("Label1"), QStringLiteral("经营分析点评"), {3170, 630, 9440, 510});
  Label1->setFont(common::HeiTi(20, true));
  Label2 = common::Label(this, QStringLiteral("Label2"), QStringLiteral("年度："), {510, 1575, 600, 300});
  Combo1 = common::Combo(this, QStringLiteral("Combo1"), {1110, 1530, 1605, 330});
  pages = common::Named(new QStackedWidget(this), QStringLiteral("pages"));
  pages->setGeometry(platform::TwipsRect(510, 1965, 12870, 7110));
  Grid1 = common::Named(new platform::Grid(pages), QStringLiteral("Grid1"));
  Chart1 = common::Named(new QChartView(pages), QStringLiteral("Chart1"));
  Chart1->setRenderHint(QPainter::Antialiasing);
  Chart1->chart()->setFont(common::SongTi(10));
  // Chart1 is added first, so it is the stack's current page until one is chosen.
  pages->addWidget(Chart1);
  pages->addWidget(Grid1);
  // Form_Load runs before the signal is connected, so adding years does not redraw on each change;
  // it calls Combo1_Click once itself.
  Form_Load();
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
}

void analyze2::Form_Load() {
  if (kind_ == kCostStructureChange) SelectedCompany = item_;
  common::WithDbErrorShown(ctx_, [this] {
    for (int year : AnalysisYears(ctx_, kind_, item_)) Combo1->addItem(YearItem(year));
  });
  // With no stored years, nothing is selected or drawn, and Label1 keeps its initial text.
  if (Combo1->count() == 0) return;  // nothing stored: nothing to draw
  // Selects the last item, which is the last year AnalysisYears returned.
  Combo1->setCurrentIndex(Combo1->count() - 1);
  Combo1_Click();
}

void analyze2::Combo1_Click() {
  SelectedYear = YearOfItem(Combo1->currentText());
  Label1->setText(AnalysisTitle(kind_, kind_ == kCostStructureChange ? SelectedCompany : item_, SelectedYear));
  // The chart page is shown by default; showFiveForce switches the stack to the grid.
  pages->setCurrentWidget(Chart1);
  common::WithDbErrorShown(ctx_, [this] {
    if (kind_ == kMarketShare)
      showChart(MarketShare(ctx_, SelectedYear, item_));
    else if (kind_ == kAdvertisingReturn)
      showChart(AdvertisingReturn(ctx_, SelectedYear));
    else if (kind_ == kFiveForce)
      showFiveForce();
    else if (kind_ == kCostStructure)
      showChart(CostStructure(ctx_, SelectedYear));
    else if (kind_ == kCostStructureChange)
      showChart(CostStructureChange(ctx_, SelectedCompany));
  });
  // CostStructureChange takes no year, so the year picker and its label are hidden once the chart
  // is drawn.
  if (kind_ == kCostStructureChange) {
    Combo1->hide();
    Label2->hide();
  }
}

void analyze2::showChart(const ChartData& data) {
  // The data is kept so that shownChart returns what was drawn last.
  chart_ = data;
  DrawChart(Chart1->chart(), data);
}

void analyze2::showFiveForce() {
  pages->setCurrentWidget(Grid1);
  const auto t = FiveForceTable(ctx_, SelectedYear);
  // The table gets one fixed header row and two fixed columns.
  ShowTable(*Grid1, t, 1, 2);
  // One merged cell per group in column 0.
  for (int r = 1; r < t.rows();) {
    int end = r;
    while (end + 1 < t.rows() && t.text(end + 1, 0) == t.text(r, 0)) ++end;
    Grid1->setMergeCells(r, 0, end - r + 1, 1);
    r = end + 1;
  }
  Grid1->setColWidthTwips(1, 2000);
  // Columns from 3 onward are 1050 twips wide; columns 0 and 2 keep their default width.
  for (int c = 3; c < t.cols(); ++c) Grid1->setColWidthTwips(c, 1050);
  Grid1->setRowHeightTwipsAll(420);
  Grid1->setCellAlignment(0, 0, t.rows() - 1, t.cols() - 1, Qt::AlignCenter);
}

}  // namespace scoring
