#pragma once
// Form10 ("企业间原材料交易"): trade of raw materials R1..R5 between companies.
#include "team/dialogs/ui/TradeDialog.h"

namespace team {

class Form10 : public TradeDialog {
 public:
  explicit Form10(engine::Engine& e, QWidget* parent = nullptr)
      : TradeDialog(e, RawMaterialTrade(), QStringLiteral("Form10"), parent) {}
};

}  // namespace team
