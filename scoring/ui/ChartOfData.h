#pragma once
// Draws a ChartData into a Qt chart: a pie (one slice per series, legend labels from the series,
// value labels outside the slices) or grouped bars (one group per row, one bar set per series),
// value labels in the chart's pattern, the legend at the left or the bottom.
#include "scoring/ChartData.h"

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace scoring {

void DrawChart(QChart* chart, const ChartData& data);

}  // namespace scoring
