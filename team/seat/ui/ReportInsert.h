#pragma once
// ReportInsert (财务报表申报): the team types its three statements of the year, saves them for
// later (暂时保存), submits them against the automatic statements (提交), or, where the instructor
// allows it, pays for the automatic statements to be submitted in their place (强行提交). The logic
// is in team/seat/StatementEntry.h and StatementSubmission.h; the window shows and collects cells.
#include <QColor>
#include <QDialog>
#include <functional>
#include <map>
#include <utility>

#include "common/ProgramContext.h"
#include "platform/ui/DialogMessages.h"
#include "platform/ui/Grid.h"
#include "rules/RuleBook.h"
#include "team/seat/StatementEntry.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace team {

struct StatementDifferences;

class ReportInsert : public QDialog {
  Q_OBJECT

 public:
  // Loads at once (Form_Load) for ctx.CurrentCompany at its CurrentTime and CurrentStep.
  ReportInsert(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Form_Load();
  void Command1_Click();  // 暂时保存
  void Command2_Click();  // 提交
  void Command3_Click();  // 强行提交
  void SSTab1_Click();
  void Grid1_RowColChange();
  void Grid2_Click();
  void Grid3_Click();

  // The window's routines.
  void 各表数据装载();
  void 表格重算();

  // The statements as the grids show them, with the window's company, year and lock.
  StatementEntryForm shown() const;

  QLabel* Label1 = nullptr;   // company
  QLabel* Label13 = nullptr;  // "公司第"
  QLabel* Label11 = nullptr;  // year
  QLabel* Label12 = nullptr;  // "年财务报表申报"
  QLabel* Label10 = nullptr;  // the notice of a locked window
  QTabWidget* SSTab1 = nullptr;
  platform::Grid* Grid1 = nullptr;
  platform::Grid* Grid2 = nullptr;
  platform::Grid* Grid3 = nullptr;
  QWidget* Picture1 = nullptr;
  QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;  // counter captions
  QLabel *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;  // error counters
  QPushButton* Command3 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  platform::Messages& messages();
  platform::Grid* grid(Sheet sheet) const;
  void layOut();                                 // the three layouts and the cells that may be typed
  void display(const StatementEntryForm& form);  // the value cells into the grids
  void markDifferences(const StatementDifferences& d);
  // Runs a button's action on the statements the grids show, then shows the statements it leaves:
  // the button disabled and the hourglass shown meanwhile. A database failure or a refusal the
  // action answers is shown; answers whether the action went through.
  bool act(QPushButton* button, const std::function<QString(StatementEntryForm&)>& action);

  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  StatementEntryForm form_;  // company, year, lock and switch of the opening
  bool showing_ = false;     // the window itself fills or colours the grids: no typing of the players
  // The back colour the layout gave each compared cell, which a new check restores before marking.
  std::map<std::pair<int, std::pair<int, int>>, QColor> layoutColours_;
  platform::DialogMessages dialogs_{this};  // when the context has no routine
};

// Opens ReportInsert modal and centred for the current company (its step 财务报表).
void OpenReportInsert(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

}  // namespace team
