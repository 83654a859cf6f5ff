#pragma once
// ReportHistory, the statements one company stored for one year (both programs): three tabs with
// the expense detail, the income statement beside last year's and the balance sheet beside last
// year's, as saved, with the balance-sheet subtotals added. It writes nothing.
#include <QDialog>

#include "common/ProgramContext.h"
#include "statements/AutoStatements.h"

class QLabel;
class QPushButton;
class QTabWidget;
namespace platform {
class Grid;
}

namespace views {

class ReportHistory : public QDialog {
 public:
  // company and the quarter counter of the year's first quarter ((year − 1) × 4 + 1).
  ReportHistory(common::ProgramContext& ctx, const QString& company, const QString& time, QWidget* parent = nullptr);

  void Form_Load();
  void 各表数据自动装载();
  void 去除零功能();
  void Command2_Click();
  void Grid3_RowColChange(int row, int col);

  // What the grids show, as statements.
  statements::AutoStatements shown() const;

  QLabel* Label1 = nullptr;
  QTabWidget* SSTab1 = nullptr;
  platform::Grid* Grid1 = nullptr;
  platform::Grid* Grid2 = nullptr;
  platform::Grid* Grid3 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;  // every showing reloads the figures

 private:
  void display(const statements::AutoStatements& s);

  common::ProgramContext& ctx_;
  QString company_, time_;
};

}  // namespace views
