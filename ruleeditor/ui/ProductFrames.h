#pragma once
// The frames of the products (F产品规则, the product grid) and of the raw-material purchase
// (F采购规则).
#include <QGroupBox>
#include <array>
#include <functional>

#include "ruleeditor/ProductRulesForm.h"

class QCheckBox;
class QLineEdit;
namespace platform {
class Grid;
}

namespace ruleeditor {

class ProductRulesFrame {
 public:
  // onEdited: after a user's edit of a cell (the window recalculates the direct costs).
  ProductRulesFrame(QWidget* window, std::function<void()> onEdited);
  // SetUpProductGrid and the rows of the form.
  void show(const ProductForm& form);
  ProductForm read() const;
  // The column 直接成本 of the form's rows, nothing else.
  void showDirectCosts(const ProductForm& form);

  QGroupBox* frame;
  platform::Grid* Grid1;

 private:
  void SetUpProductGrid();
  bool filling_ = false;
};

class PurchaseRulesFrame {
 public:
  explicit PurchaseRulesFrame(QWidget* window);
  void show(const PurchaseForm& form);
  PurchaseForm read() const;

  QGroupBox* frame;
  std::array<QCheckBox*, 5> chk原材料启用;
  std::array<QLineEdit*, 5> U原料;
  std::array<QLineEdit*, 5> U紧急原料;
  std::array<QLineEdit*, 5> U紧急产品;

 private:
  PurchaseForm shown_;
};

}  // namespace ruleeditor
