#pragma once
// The product and raw-material frames: the product grid over 规则库_产品研发, the purchase frame
// over 规则库_原材料 and 规则库_紧急采购, and the direct-cost recalculation that keeps each product's
// 直接成本 equal to its processing fee plus its recipe at the stored prices.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "ruleeditor/Refusal.h"

namespace common {
class Database;
}

namespace ruleeditor {

// Grid columns of the product grid: 0 产品, 1 启用, 2 开发费用, 3 开发周期, 4 加工费, 5 直接成本,
// 6..10 耗R1..耗R5, 11..15 耗P1..耗P5.
inline constexpr int kProductColumns = 16;
inline constexpr int kDirectCostColumn = 5;
QString ProductColumnCaption(int col);

struct ProductRow {
  bool enabled = false;  // the tick of 启用 (what is saved)
  QStringList cells;     // the 16 cell texts by grid column (cell 1 the stored 启用 text)
};

struct ProductForm {
  QVector<ProductRow> rows;  // ordered by 产品名称
};

struct PurchaseForm {
  struct Material {
    QString name;  // 原料名称
    bool enabled = false;
    QString price;  // 直接成本 as typed
  };
  QVector<Material> materials;               // in 序号 order, five at most
  std::array<QString, 5> materialMultiples;  // R1倍数..R5倍数
  std::array<QString, 5> productMultiples;   // P1倍数..P5倍数
};

ProductForm LoadProductForm(common::Database& db);
PurchaseForm LoadPurchaseForm(common::Database& db);

// The prices the recalculation uses: the leading number of each material's box (R1..R5, 0 for a
// missing one).
std::array<double, 5> MaterialPrices(const PurchaseForm& purchase);

// One pass from the top: 直接成本 = 加工费 + Σ 耗Rk × price Rk + Σ 耗Pk × 直接成本 of row k (k = 1..4,
// as the rows stand at that moment; a missing row counts 0). Cells are read by the leading-number
// rule; 耗P5 takes no part.
void RecalculateCosts(ProductForm& form, const std::array<double, 5>& prices);

// Empty cells of the data columns become "0"; then every data cell must be a number, 开发周期 at
// least 1 and the others not below 0.
Refusal CheckProductForm(ProductForm& form);
// Rewrites 规则库_产品研发 from the (checked) form, one transaction.
void SaveProductForm(common::Database& db, const ProductForm& form);

// The prices must be numbers not below 0, the emergency multiples numbers above 0.
Refusal CheckPurchaseForm(const PurchaseForm& form);
// Writes the purchase frame, then recalculates the stored products at the new prices and saves
// them (the stored recipes, never unsaved grid edits), one transaction.
void SavePurchaseForm(common::Database& db, const PurchaseForm& form);

// The recipes the form would store (processing fee, R1..R5, P1..P5 as stored texts), in the order of
// the line graph's recipes.
QVector<QStringList> FormRecipes(const ProductForm& form);

}  // namespace ruleeditor
