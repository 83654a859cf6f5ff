#pragma once
// OrderMake, the order generator ("订单生成器"): the instructor sets the percentages of delivery
// windows, receivable terms and certificates and the spreads of quantity and price, and replaces
// every market order by orders drawn from the forecast (orders/OrderMake.h does the work).
#include <QDialog>
#include <functional>
#include <memory>

#include "common/ProgramContext.h"
#include "orders/OrderMake.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orders {

class OrderMake : public QDialog {
  Q_OBJECT

 public:
  explicit OrderMake(common::ProgramContext& ctx, QWidget* parent = nullptr);

  void Command1_Click();  // "自动生单 "
  void TextLostFocus();   // "全年" = 100 minus the six delivery shares

  // The settings as the fields hold them.
  GeneratorSettings settings() const;

  // Where chance comes from (the clock; tests give a seed).
  std::function<std::unique_ptr<UniformSource>()> makeSource = ClockSource;

  QLineEdit* Text1[7] = {};     // delivery shares: 1季度 .. 4季度, 1-2季度, 1-3季度, 全年 (read-only)
  QLineEdit* Text2[5] = {};     // term shares: 0账期 .. 4账期
  QLineEdit* Text3[9] = {};     // ISO9000 thresholds of years 1..9
  QLineEdit* Text4[9] = {};     // ISO14000 thresholds of years 1..9
  QCheckBox* Check1 = nullptr;  // 要求满足大于平均单价
  QComboBox* Combo1 = nullptr;  // 量差
  QComboBox* Combo2 = nullptr;  // 价差
  QPushButton* Command1 = nullptr;
  QLabel* Label1 = nullptr;  // the status line
  QProgressBar* ProgressBar1 = nullptr;

 private:
  common::ProgramContext& ctx_;
  bool running_ = false;
};

}  // namespace orders
