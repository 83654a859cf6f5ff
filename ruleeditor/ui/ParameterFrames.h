#pragma once
// The frames of the single-row rule tables: score weights (F加减分规则), key parameters
// (F重要参数设置) and rounding modes (F取整规则).
#include <QGroupBox>
#include <array>
#include <functional>

#include "ruleeditor/ParameterRulesForm.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace ruleeditor {

class ScoreRulesFrame {
 public:
  explicit ScoreRulesFrame(QWidget* window);
  void show(const ScoreForm& form);
  ScoreForm read() const;

  QGroupBox* frame;
  std::array<QLineEdit*, kScoreWeights> U分数;
};

class KeyParameterFrame {
 public:
  // onHostingLink: the click on the link "设置".
  KeyParameterFrame(QWidget* window, std::function<void()> onHostingLink);
  void show(const KeyParameterForm& form);
  KeyParameterForm read() const;

  QGroupBox* frame;
  std::array<QLineEdit*, kKeyNumbers> U参数;
  std::array<QComboBox*, kKeyLists> lists;  // in the order of KeyListColumns(): Combo15, 14, 17, 1, 3, 4, 5, 6, 2, 16
  QComboBox* Combo4;                        // 托管设置
  QLabel* Label5;                           // the link "设置"
};

class RoundingFrame {
 public:
  explicit RoundingFrame(QWidget* window);
  void show(const RoundingForm& form);
  RoundingForm read() const;

  QGroupBox* frame;
  std::array<QComboBox*, kRoundingModes> lists;  // Combo7..Combo13
};

}  // namespace ruleeditor
