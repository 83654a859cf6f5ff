#pragma once
// ViewAccounts ("手工账仿真"), the manual cash-ledger sheet of one company's game year (both
// programs): the sheet built from the company's journal, the entries behind a clicked cell, and the
// export of the whole journal as a rich-text file into the data folder.
#include <QDateTime>
#include <QDialog>
#include <functional>

#include "common/ProgramContext.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace platform {
class Grid;
}

namespace views {

class ViewAccounts : public QDialog {
 public:
  // company and its quarter counter (the sheet opens on that year); strFlag "1" hides the export.
  ViewAccounts(common::ProgramContext& ctx, const QString& company, const QString& time, const QString& strFlag,
               QWidget* parent = nullptr);

  void Form_Load();
  void BuildLedgerSheet();  // Combo1's click
  void gri2clear();
  void ShowLedgerDetail(int row, int col);
  void ExportBusinessJournal();  // Command2

  QComboBox* Combo1 = nullptr;
  platform::Grid* Grid1 = nullptr;
  QTabWidget* SSTab1 = nullptr;
  platform::Grid* Grid2 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* VistaButton1 = nullptr;

  QString strFlag;
  QString strYear;  // the shown year, one digit

  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };  // the export's clock

 private:
  common::ProgramContext& ctx_;
  QString company_, time_;
};

}  // namespace views
