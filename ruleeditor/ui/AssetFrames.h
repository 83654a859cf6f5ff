#pragma once
// The frames of the physical assets: factories (F厂房规则), production-line types (F生产线规则) and
// their depreciation (F生产线折旧).
#include <QGroupBox>
#include <array>
#include <functional>

#include "ruleeditor/AssetRulesForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace ruleeditor {

class FactoryRulesFrame {
 public:
  explicit FactoryRulesFrame(QWidget* window);
  // Shows each stored value as it is (a factory the table lacks keeps what its row holds).
  void show(const FactoryForm& form);
  FactoryForm read() const;
  // A user's edit of box index of the big or the small factory: 买价 and 售价 follow each other.
  void U大厂房_Change(int index);
  void U小厂房_Change(int index);

  QGroupBox* frame;
  QLineEdit* txt厂房上限;
  std::array<QCheckBox*, 3> chk厂房启用;
  std::array<std::array<QLineEdit*, 4>, 3> boxes;  // U大厂房, U中厂房, U小厂房 (0..3)
  std::array<QComboBox*, 3> saleTerms;             // U大厂房处理, U中厂房处理, U小厂房处理

 private:
  void couple(int row, int index);
  FactoryForm shown_;
};

class LineRulesFrame {
 public:
  // onColourClick(i): the click on the swatch of row i.
  LineRulesFrame(QWidget* window, std::function<void(int)> onColourClick);
  void show(const LineForm& form);
  LineForm read() const;
  uint32_t colour(int i) const { return shown_.rows[i - 1].colour; }
  void setColour(int i, uint32_t colour);

  QGroupBox* frame;
  // Rows 1..5 (index 0 unused).
  std::array<QLineEdit*, 6> txt生产线{};
  std::array<QCheckBox*, 6> chk启用{};
  std::array<QLineEdit*, 6> tb购置费{}, tb安装周期{}, tb生产周期{}, tb转产周期{}, tb转产费{}, tb维修费{}, tb残值{};
  std::array<QLabel*, 6> tb颜色{};

 private:
  LineForm shown_;
};

class DepreciationFrame {
 public:
  explicit DepreciationFrame(QWidget* window);
  void show(const DepreciationForm& form);
  DepreciationForm read() const;

  QGroupBox* frame;
  std::array<QLabel*, 6> lbl生产线1{};  // rows 1..5
  std::array<QLineEdit*, 6> tb第1年{}, tb第2年{};
};

}  // namespace ruleeditor
