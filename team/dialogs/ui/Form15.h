#pragma once
// Form15 (紧急采购): buys a raw material or product at any time at the emergency price.
#include <QDialog>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "team/dialogs/ui/StockWindowParts.h"

namespace team {

class Form15 : public QDialog {
  Q_OBJECT

 public:
  Form15(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Combo1_Click();  // type chosen
  void Combo2_Click();  // quantity chosen (a chosen name computes alike)
  void Command1_Click();
  void Command2_Click() { reject(); }

  StockWindowParts parts;  // Combo1 type, Combo3 name, Combo2 quantity

 private:
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
};

}  // namespace team
