#pragma once
// The market intelligence window "情报中心": a team picks another company and an item and collects
// it; the fee (when the instructor set one) is charged at each loading. Opened modeless; the views
// it opens are modal and show the other company through the view context (MarketIntelligence).
#include <QDialog>

#include "common/ProgramContext.h"
#include "common/ui/Desk.h"
#include "engine/Engine.h"
#include "rules/RuleBook.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace team {

class Form14 : public QDialog {
  Q_OBJECT

 public:
  Form14(common::ProgramContext& ctx, const rules::RuleBook& rules, common::Desk& desk, QWidget* parent = nullptr);

  // Loading: the company list, the fee label and the fee's booking.
  void Form_Load();
  void Combo1_Click();  // a click on Combo2 runs the same
  void Command1_Click();
  void Command2_Click();

  QComboBox* Combo1 = nullptr;  // 公司选择
  QComboBox* Combo2 = nullptr;  // 项目选择
  QLabel* Label3 = nullptr;     // 收集年度
  QComboBox* Combo3 = nullptr;
  QLabel* Label6 = nullptr;  // the fee
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  common::ProgramContext& ctx_;
  common::Desk& desk_;
  engine::Engine engine_;
};

}  // namespace team
