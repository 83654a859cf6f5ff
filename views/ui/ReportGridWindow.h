#pragma once
// The frame both comparison windows share (all companies of a year, all years of a company): a
// list on the left, the title of the shown statement, three option buttons for the statement and
// the comparison grid. Each window says what its list holds and what its columns are.
#include <QDialog>

#include "common/ProgramContext.h"
#include "views/StoredReports.h"

class QComboBox;
class QLabel;
class QRadioButton;
namespace platform {
class Grid;
}

namespace views {

class ReportGridWindow : public QDialog {
 public:
  void Combo1_Click();
  void Option1_Click(int index);

  QLabel* Label1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QLabel* Label2 = nullptr;
  QRadioButton* Option1[3] = {};  // 0 资产负债表, 1 利润表, 2 综合费用表
  platform::Grid* Grid1 = nullptr;

 protected:
  // listCaption: "年度：" or "公司："; width: the window's and the grid's width in twips.
  ReportGridWindow(common::ProgramContext& ctx, const QString& name, const QString& caption, const QString& listCaption,
                   int width, QWidget* parent);
  // Fills the list and selects its first item (which shows the balance sheets).
  void load(const QStringList& items);

  Statement chosenStatement() const;
  // The title after a choice in the list, and after a click on an option button.
  virtual QString listTitle() const = 0;
  // The column headers, and one column's texts.
  virtual QStringList headers() const = 0;
  virtual QStringList column(Statement statement, int col) = 0;

  common::ProgramContext& ctx_;

 private:
  void showStatement(Statement statement);
};

}  // namespace views
