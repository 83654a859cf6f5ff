#pragma once
// The financing frame (F融资规则): the loan table, receivable discounting, stock sale and payables.
#include <QGroupBox>
#include <array>

#include "ruleeditor/FinanceRulesForm.h"

class QComboBox;
class QLineEdit;

namespace ruleeditor {

class FinanceRulesFrame {
 public:
  explicit FinanceRulesFrame(QWidget* window);
  void show(const FinanceForm& form);
  FinanceForm read() const;

  QGroupBox* frame;
  // Per loan row (长期贷款, 短期贷款, 高利贷款): U长贷时间/U短贷时间/U高贷时间, and so on.
  std::array<QComboBox*, 3> terms;
  std::array<QWidget*, 3> maxAmounts;  // two lists and the text box U高贷最大额度
  std::array<QLineEdit*, 3> minAmounts;
  std::array<QLineEdit*, 3> rates;
  std::array<QComboBox*, 3> interestTimes;
  QComboBox* U贷款模式;
  std::array<QLineEdit*, 4> U贴息;
  QComboBox* U贴现模式;
  QLineEdit* U原料折扣;
  QLineEdit* U产品折扣;
  std::array<QLineEdit*, 8> U应付;
  QComboBox* U应付模式;

 private:
  FinanceForm shown_;
};

}  // namespace ruleeditor
