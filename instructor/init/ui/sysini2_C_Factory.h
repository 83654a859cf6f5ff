#pragma once
// sysini2_生产C, the factory page ("厂房管理") of the production set-up: the template company's
// factories, added, changed and deleted for every company at once; each saved factory gets its
// empty line slots in every company.
#include <QDialog>

#include "common/ProgramContext.h"
#include "common/ui/Controls.h"
#include "rules/RuleBook.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace platform {
class Grid;
}

namespace instructor {

class sysini2_生产C : public QDialog {
 public:
  sysini2_生产C(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void SetUpFactoryGrid();
  void LoadTemplateFactories();
  // Whether the opening read the template company; a failed read was said, and the window does not open.
  bool loaded() const { return loaded_; }
  void ClearFactoryEdit();
  void Grid2_Click();
  void btnAdd_Click();
  void btnDel_Click();
  void btnOk_Click();
  void btnCan_Click();

  platform::Grid* Grid2;
  QLineEdit* Text10;
  QComboBox* Combo1;
  QComboBox* Combo2;
  QPushButton* btnAdd;
  QPushButton* btnDel;
  QPushButton* btnOk;
  QPushButton* btnCan;

 private:
  void setState(bool idle, bool editing);
  // Text10's Tag: the number of the factory being edited, empty when none is.
  QString tag_;
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
  bool loaded_ = false;

 public:
  const QString& Tag() const { return tag_; }
};

}  // namespace instructor
