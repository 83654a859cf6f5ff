#pragma once
// ViewLog ("查询操作日志"): one company's operation records year by year, one record's details, and
// the export of all its records as a rich-text file into the data folder.
#include <QDateTime>
#include <QDialog>
#include <functional>

#include "common/ProgramContext.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class Grid;
}

namespace views {

class ViewLog : public QDialog {
 public:
  ViewLog(common::ProgramContext& ctx, const QString& company, QWidget* parent = nullptr);

  void Form_Load();
  void Combo1_Click();
  void ShowOperationLog();
  void Grid1_Click(int row);
  void ExportOperationLog();  // Command2

  QComboBox* Combo1 = nullptr;
  platform::Grid* Grid1 = nullptr;
  QLineEdit* StepBox = nullptr;
  QLineEdit* TimeBox = nullptr;
  QPlainTextEdit* ContentBox = nullptr;
  QPushButton* Command2 = nullptr;

  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };  // the export's clock

 private:
  common::ProgramContext& ctx_;
  QString company_;
};

}  // namespace views
