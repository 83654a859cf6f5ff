#pragma once
// Ruleset ("规则与参数设置"), the rule editor: one frame per rule group, chosen with the options on
// the right, and 保存, which checks and saves the group on screen. flag "1" opens it read-only (no
// 保存, no link to the hosting settings), any other value editable.
#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "common/ProgramContext.h"
#include "rules/RuleBook.h"

class QLabel;
class QPushButton;
class QRadioButton;
namespace common {
class Desk;
}

namespace ruleeditor {

class ScoreRulesFrame;
class KeyParameterFrame;
class RoundingFrame;
class MarketRulesFrame;
class CertificationFrame;
class FinanceRulesFrame;
class FactoryRulesFrame;
class LineRulesFrame;
class DepreciationFrame;
class ProductRulesFrame;
class PurchaseRulesFrame;

class Ruleset : public QDialog {
 public:
  Ruleset(common::ProgramContext& ctx, rules::RuleBook& book, common::Desk& desk, QWidget* parent = nullptr);
  ~Ruleset() override;

  QString flag;  // set by the opener before Form_Load

  void Form_Load();
  void Option1_Click(int index);
  void Command1_Click();
  void Label5_Click();
  void tb颜色_Click(int index);
  void 成本重算();
  int currentOption() const { return current_; }

  // The colour dialog: the colour it starts on in, the chosen one out, nullopt when cancelled.
  std::function<std::optional<QColor>(const QColor&)> CD;

  QLabel* Label1;
  QLabel* Image1;
  std::array<QRadioButton*, 11> Option1;
  QPushButton* Command1;
  QPushButton* btn生产线创建;

  std::unique_ptr<LineRulesFrame> lineFrame;
  std::unique_ptr<DepreciationFrame> depreciationFrame;
  std::unique_ptr<FinanceRulesFrame> financeFrame;
  std::unique_ptr<FactoryRulesFrame> factoryFrame;
  std::unique_ptr<MarketRulesFrame> marketFrame;
  std::unique_ptr<CertificationFrame> certificationFrame;
  std::unique_ptr<ProductRulesFrame> productFrame;
  std::unique_ptr<PurchaseRulesFrame> purchaseFrame;
  std::unique_ptr<ScoreRulesFrame> scoreFrame;
  std::unique_ptr<KeyParameterFrame> keyFrame;
  std::unique_ptr<RoundingFrame> roundingFrame;

 private:
  QWidget* frameOf(int option) const;
  void showGroup(int option);
  common::ProgramContext& ctx_;
  rules::RuleBook& book_;
  common::Desk& desk_;
  int current_ = 9;
  QColor lastColour_ = Qt::white;
};

}  // namespace ruleeditor
