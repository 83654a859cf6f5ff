#pragma once
// Analyze3, "杜邦分析法": one company's DuPont tree for a year (both programs): each box of the tree
// with its value for the chosen year, from the stored income statement and balance sheets.
#include <QDialog>
#include <QMap>

#include "common/ProgramContext.h"

class QComboBox;
class QLabel;

namespace scoring {

class Analyze3 : public QDialog {
  Q_OBJECT

 public:
  Analyze3(common::ProgramContext& ctx, const QString& company, QWidget* parent = nullptr);

  void Form_Load();
  void Combo1_Click();

  QString SelectedCompany;
  int SelectedYear = 0;

  QLabel* Label1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QMap<QString, QLabel*> values;  // the nineteen value labels by name

 private:
  common::ProgramContext& ctx_;
};

}  // namespace scoring
