#pragma once
// Form16 (处理库存): sells raw materials or products from stock at any time at the discount rate.
#include <QDialog>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"
#include "team/dialogs/ui/StockWindowParts.h"

namespace team {

class Form16 : public QDialog {
  Q_OBJECT

 public:
  Form16(common::ProgramContext& ctx, const rules::RuleBook& book, QWidget* parent = nullptr);

  void Combo1_Click();  // type chosen
  void Combo2_Click();  // name chosen: the quantity must be chosen again
  void Combo3_Click();  // quantity chosen
  void Command1_Click();
  void Command2_Click() { reject(); }

  StockWindowParts parts;  // Combo1 type, Combo2 name, Combo3 quantity

 private:
  common::ProgramContext& ctx_;
  const rules::RuleBook& book_;
};

}  // namespace team
