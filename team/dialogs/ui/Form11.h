#pragma once
// Form11 ("企业间产成品交易"): trade of finished goods P1..P5 between companies.
#include "team/dialogs/ui/TradeDialog.h"

namespace team {

class Form11 : public TradeDialog {
 public:
  explicit Form11(engine::Engine& e, QWidget* parent = nullptr)
      : TradeDialog(e, FinishedGoodsTrade(), QStringLiteral("Form11"), parent) {}
};

}  // namespace team
