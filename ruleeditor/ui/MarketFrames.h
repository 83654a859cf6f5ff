#pragma once
// The frames of market development (F市场规则) and certification (F认证规则).
#include <QGroupBox>
#include <array>

#include "ruleeditor/MarketRulesForm.h"

class QCheckBox;
class QLineEdit;

namespace ruleeditor {

class MarketRulesFrame {
 public:
  explicit MarketRulesFrame(QWidget* window);
  // A market the table lacks keeps what its row holds.
  void show(const MarketForm& form);
  MarketForm read() const;

  QGroupBox* frame;
  std::array<QCheckBox*, 5> chk市场启用;
  std::array<QLineEdit*, 5> fees;   // U本地费用 .. U国际费用
  std::array<QLineEdit*, 5> years;  // U本地时间 .. U国际时间

 private:
  MarketForm shown_;
};

class CertificationFrame {
 public:
  explicit CertificationFrame(QWidget* window);
  void show(const CertificationForm& form);
  CertificationForm read() const;

  QGroupBox* frame;
  QLineEdit* U9K时间;
  QLineEdit* U9K费用;
  QLineEdit* U14k时间;
  QLineEdit* U14k费用;

 private:
  CertificationForm shown_;
};

}  // namespace ruleeditor
