/*
 * Redraws a QChart from a ChartData. DrawChart clears the old series and axes, sets up the legend
 * and hands over to DrawPie or DrawBars. DrawPie uses only row 0, with one slice per column.
 * DrawBars builds one bar set per column, with one value per row, on a category axis and a value
 * axis.
 */
#include "scoring/ui/ChartOfData.h"

#include <QColor>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "common/Numbers.h"
#include "platform/ui/Fonts.h"

namespace scoring {
namespace {

void DrawPie(QChart* chart, const ChartData& data) {
  auto* series = new QPieSeries(chart);
  for (int k = 0; k < data.columnLabels.size(); ++k) {
    const double value = data.value(0, k);
    QPieSlice* slice = series->append(common::FormatPattern(value, data.labelPattern), value);
    slice->setLabelVisible(true);
    slice->setLabelPosition(QPieSlice::LabelOutside);
  }
  series->setPieSize(0.6);
  chart->addSeries(series);
  // Legend markers exist only once the series is in the chart, so their labels are set after
  // addSeries; slices carry the formatted value and the legend the column name.
  const auto markers = chart->legend()->markers(series);
  for (int k = 0; k < markers.size() && k < data.columnLabels.size(); ++k) markers[k]->setLabel(data.columnLabels[k]);
}

void DrawBars(QChart* chart, const ChartData& data) {
  auto* series = new QBarSeries(chart);
  // With value labels the bars carry the labelled value: the pattern's rounding (a percentage in
  // percent), which Qt then writes in its shortest form.
  const bool labelled = !data.labelPattern.isEmpty();
  const bool percent = data.labelPattern.endsWith(u'%');
  // Both start at 0, so the value axis always includes zero.
  double low = 0, high = 0;
  for (int k = 0; k < data.columnLabels.size(); ++k) {
    auto* set = new QBarSet(data.columnLabels[k]);
    set->setLabelColor(QColor(40, 40, 40));
    for (int r = 0; r < data.rowLabels.size(); ++r) {
      const double value = labelled ? common::LeadingNumber(common::FormatPattern(data.value(r, k), data.labelPattern))
                                    : data.value(r, k);
      *set << value;
      low = std::min(low, value);
      high = std::max(high, value);
    }
    series->append(set);
  }
  if (labelled) {
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(percent ? QStringLiteral("@value%") : QStringLiteral("@value"));
    // Fifteen significant digits, so the already rounded value is written in full.
    series->setLabelsPrecision(15);
    // Several groups get upright labels.
    if (data.rowLabels.size() > 1) series->setLabelsAngle(-90);
  }
  chart->addSeries(series);
  auto* categories = new QBarCategoryAxis(chart);
  // One unnamed category: a blank, as an empty name would be shown as its number.
  categories->append(data.rowLabels.size() == 1 && data.rowLabels[0].isEmpty() ? QStringList{QStringLiteral(" ")}
                                                                               : data.rowLabels);
  chart->addAxis(categories, Qt::AlignBottom);
  series->attachAxis(categories);
  auto* values = new QValueAxis(chart);
  // A flat range widens by 1; otherwise 10% headroom goes above the highest bar, so 0..50 becomes
  // 0..55 before nice numbers.
  values->setRange(low, high == low ? low + 1 : high + (high - low) * 0.1);
  values->applyNiceNumbers();
  chart->addAxis(values, Qt::AlignLeft);
  series->attachAxis(values);
}

}  // namespace

void DrawChart(QChart* chart, const ChartData& data) {
  chart->removeAllSeries();
  // removeAllSeries deletes the series, but removeAxis only hands the axis back, so each one is
  // deleted here.
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(data.legendAtLeft ? Qt::AlignLeft : Qt::AlignBottom);
  chart->legend()->setFont(platform::SongTi(10));
  // No columns leaves an empty chart with only the legend set up.
  if (data.columnLabels.isEmpty()) return;
  if (data.kind == ChartData::Kind::Pie)
    DrawPie(chart, data);
  else
    DrawBars(chart, data);
}

}  // namespace scoring
