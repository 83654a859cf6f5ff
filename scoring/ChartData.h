#pragma once
// A chart as data: categories (rows) along the axis, series (columns) with the legend's labels, one
// value per cell, and the pattern of the value labels at the points ("" for none). The windows draw
// it; tests read it.
#include <QString>
#include <QStringList>
#include <QVector>

namespace scoring {

struct ChartData {
  enum class Kind { Pie, Bars };
  Kind kind = Kind::Bars;
  QStringList rowLabels;
  QStringList columnLabels;
  QVector<QVector<double>> values;  // [row][column]
  QString labelPattern;             // common::FormatPattern pattern of the point labels
  bool legendAtLeft = false;        // else at the bottom

  double value(int row, int column) const { return values.value(row).value(column); }
};

}  // namespace scoring
