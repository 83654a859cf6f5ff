#pragma once
// ReportFirst, the instructor's set-up of the opening balance sheet (year 0) on the template company
// U1: shows the stored sheet, can derive it afresh from U1's records (从初始化中提取数据), lets the
// instructor type the opening values, and on 确定 resets the game data and writes the sheet for
// every company (statements/OpeningBalanceSheet.h holds the logic).
#include <QDialog>

#include "common/ProgramContext.h"
#include "platform/ui/DialogMessages.h"
#include "platform/ui/Grid.h"
#include "rules/RuleBook.h"

class QLabel;
class QPushButton;

namespace statements {

class ReportFirst : public QDialog {
  Q_OBJECT

 public:
  // Loads at once (Form_Load): the stored year-0 sheet of U1 and its totals.
  ReportFirst(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void Command1_Click();  // 确定
  void Command2_Click();  // 从初始化中提取数据
  void Command3_Click();  // 取消
  void Grid3_Click();

  // The window's routines, on what the grid shows.
  void 其他数据初始化();
  void 从数据库中提取提取数据();
  void 表格重算();
  void 各表数据自动装载();

  QString company() const { return company_; }
  QString year() const { return year_; }

  QLabel* Label1 = nullptr;  // title
  platform::Grid* Grid3 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

 private:
  platform::Messages& messages();
  void layOut();  // LayoutBalanceSheet and the cells the instructor may type into

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  QString company_, year_;
  platform::DialogMessages dialogs_{this};  // when the context has no routine
};

// Opens ReportFirst modal and centred (the game initialisation's finance set-up does this).
void OpenReportFirst(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

}  // namespace statements
