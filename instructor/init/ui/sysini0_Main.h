#pragma once
// sysini0_主界面, the initialisation window ("系统初始化"): the instructor's starting point for a new
// class. Four pages chosen by four icons: the venue settings with the game reset, the set-up
// windows of the rules and the opening position, the feature switches, and the market-order
// windows. The work is done by the routines of GameReset.h and FeatureSwitches.h.
#include <QDialog>
#include <functional>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "common/ui/Desk.h"
#include "instructor/init/GameReset.h"
#include "rules/RuleBook.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace platform {
class Grid;
}

namespace instructor {

class sysini0_主界面 : public QDialog {
 public:
  // The windows of other folders (rule editor, order windows, computer-run companies) open
  // through the desk.
  sysini0_主界面(common::ProgramContext& ctx, rules::RuleBook& book, common::Desk& desk, QWidget* parent = nullptr);

  // The window's start-up: the 教学引导区 switches, the stored venue values, page 0. A failed read
  // is said once, and then the window does not open (loaded() is false): its venue page would
  // offer values never read, and the reset would take them.
  void Form_Load();
  bool loaded() const { return loaded_; }

  void Image1_Click(int Index);
  void Image2_Click(int Index);
  void Combo4_Click();
  void Command1_Click();
  void S选项_Click(int Index) { sub选项(Index); }
  void sub选项(int Index);
  void ShowFeatureArea(const QString& area);
  void 双击改变可用性();
  void Grid4_DblClick() { 双击改变可用性(); }
  void set业务链();

  // The text of the rule-level description (lines ending in CR LF).
  static QString RuleLevelDescription(const QString& level);

  QString CurrentFeatureArea;
  common::ModalOpener showModal = common::DefaultModalOpener();  // opens the set-up windows
  OrderFileImporter importOrderFile;                             // the order-file import of the reset

  QWidget* Picture1[4];
  common::ClickLabel* Image1[4];
  common::ClickLabel* Image2[5];
  QComboBox* Combo1;
  QComboBox* Combo2;
  QComboBox* Combo3;
  QComboBox* Combo4;
  QLabel* lblMem;
  QLabel* Label14;
  QPushButton* Command1;
  QPushButton* btnRj;
  common::ClickLabel* S选项[6];
  common::ClickLabel* ST选项[6];
  platform::Grid* Grid4;

 private:
  common::ProgramContext& ctx_;
  rules::RuleBook& book_;
  common::Desk& desk_;
  bool loaded_ = false;
};

}  // namespace instructor
