#pragma once
// ReportAuto, the automatic statements of one company and year on screen (both programs): three tabs
// with the expense detail, the income statement and the balance sheet that ComputeAutoStatements
// gives for ViewCompany, ViewTime and ViewStep. It writes nothing. Callers that only need the
// numbers call ComputeAutoStatements (statements/AutoStatements.h) and never load this window.
#include <QDialog>

#include "common/ProgramContext.h"
#include "platform/ui/DialogMessages.h"
#include "platform/ui/Grid.h"
#include "rules/RuleBook.h"
#include "statements/AutoStatements.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace statements {

class ReportAuto : public QDialog {
  Q_OBJECT

 public:
  // Loads at once (Form_Load) for the view values the caller has set in the context.
  ReportAuto(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void Command2_Click();  // 取消
  void Grid2_Click();
  void Grid3_Click();
  void SSTab1_Click(int previousTab);
  void Grid3_RowColChange(int row, int col);

  // The window's routines (see AutoStatements.h), working on what the grids show.
  void 表格重算();
  void 各表数据自动装载();
  void 去除零功能();

  // What the grids show, as statements.
  AutoStatements shown() const;

  QLabel* Label1 = nullptr;  // title
  QTabWidget* SSTab1 = nullptr;
  platform::Grid* Grid1 = nullptr;
  platform::Grid* Grid2 = nullptr;
  platform::Grid* Grid3 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  platform::Messages& messages();
  void display(const AutoStatements& s);

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  AutoStatements view_;                     // company, time, step and year of the load
  platform::DialogMessages dialogs_{this};  // when the context has no routine
};

// Opens ReportAuto modal and centred for a company at its own 当前时间 and 当前业务 (the view
// values are set from its 公司信息 row). A database failure is shown and nothing opens.
void OpenReportAuto(common::ProgramContext& ctx, const rules::RuleBook& book, const QString& company,
                    QWidget* parent = nullptr);

}  // namespace statements
