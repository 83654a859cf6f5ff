#pragma once
// analyze2, "数据分析": one business analysis for one year (both programs): the market-share pie, the
// advertising-return bars, the five-force table, the cost structure of all companies, or the change
// of one company's cost structure over the years. The grid and the chart are two pages of a stack.
#include <QDialog>

#include "common/ProgramContext.h"
#include "scoring/ChartData.h"

class QComboBox;
class QLabel;
class QStackedWidget;
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE
namespace platform {
class Grid;
}

namespace scoring {

class analyze2 : public QDialog {
  Q_OBJECT

 public:
  // kind: the analysis named by the chooser; item: its market or company ("" when none).
  analyze2(common::ProgramContext& ctx, const QString& kind, const QString& item, QWidget* parent = nullptr);

  void Form_Load();
  void Combo1_Click();

  int SelectedYear = 0;
  QString SelectedCompany;
  const ChartData& shownChart() const { return chart_; }

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* Combo1 = nullptr;
  QStackedWidget* pages = nullptr;
  platform::Grid* Grid1 = nullptr;
  QChartView* Chart1 = nullptr;

 private:
  void showFiveForce();
  void showChart(const ChartData& data);

  common::ProgramContext& ctx_;
  QString kind_;
  QString item_;
  ChartData chart_;
};

}  // namespace scoring
