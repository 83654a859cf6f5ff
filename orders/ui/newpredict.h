#pragma once
// newpredict, the market forecast editor ("市场预测编辑"): one market at a time, a quantity grid and a
// price grid of years by products, a bar chart of the quantities and a line chart of the prices
// with a check box per product, and the market's description. The instructor edits and saves the
// forecast and exports it as a workbook; a team opens it view only (no grids, no buttons).
#include <QDialog>
#include <functional>
#include <optional>

#include "common/ProgramContext.h"
#include "platform/ui/FileChooser.h"

class QBarSet;
class QChartView;
class QCheckBox;
class QLabel;
class QLineSeries;
class QPushButton;
class QValueAxis;
namespace platform {
class Grid;
}
namespace rules {
struct RuleBook;
}

namespace orders {

class newpredict : public QDialog {
  Q_OBJECT

 public:
  newpredict(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  // The team's view: the window ends above the grids and buttons, and nothing can be edited or saved.
  void setViewOnly(bool viewOnly);
  bool viewOnly() const { return viewOnly_; }

  // The save dialog of the workbook export (on screen the file dialog; tests give a scripted one).
  platform::FileChooser* files = &platform::ScreenFileChooser();

  void Form_Load();
  void Option1_Click(int index);  // a market button, 0 本地 .. 4 国际
  void Check1_Click();            // a product's price line on or off
  void Check30_Click();           // 显示标记
  void VistaButton1_Click();      // 保存
  void VistaButton2_Click();      // 导出EXECL

  QString marketLetter() const { return letter_; }

  QPushButton* Option1[5] = {};
  QLabel* lblDescription = nullptr;  // lbl说明
  QLabel* Label5 = nullptr;
  QChartView* Chart1 = nullptr;  // quantities, bars of years per product
  QChartView* Chart2 = nullptr;  // prices, a line per enabled product
  QCheckBox* Check1[5] = {};
  QCheckBox* Check30 = nullptr;
  platform::Grid* Grid1 = nullptr;  // quantities
  platform::Grid* Grid2 = nullptr;  // prices
  QPushButton* VistaButton1 = nullptr;
  QPushButton* VistaButton2 = nullptr;

  // The chart values (for tests): the bar of year y (1..9) of product p (1..5), and the point of year
  // y on the price line of product p (nullopt when the product has no line).
  double quantityBar(int year, int product) const;
  std::optional<double> pricePoint(int year, int product) const;

 private:
  void initGrid(platform::Grid* grid);  // InitQuantityGrid / InitPriceGrid
  void loadMarketForecast();
  void drawQuantityChart();
  void buildPriceChart();  // the axes and a line per enabled product, once
  void drawPriceChart();
  void cellEdited(platform::Grid* grid, int row, int col);
  void rescale();
  int years() const;
  bool productEnabled(int p) const;

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  QString letter_ = QStringLiteral("L");
  bool viewOnly_ = false;
  bool loading_ = false;
  QBarSet* bars_[9] = {};
  QLineSeries* lines_[5] = {};  // by product; nullptr for a disabled product
  QValueAxis* quantityAxis_ = nullptr;
  QValueAxis* priceAxis_ = nullptr;
};

}  // namespace orders
