#pragma once
// The factory, production-line and depreciation frames: 规则库_厂房 with 厂房上限, the five line
// types of 规则库_生产线 and their depreciation in 规则库_折旧.
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

#include "ruleeditor/Refusal.h"
#include "rules/LineGraph.h"

namespace common {
class Database;
}

namespace ruleeditor {

struct FactoryRow {
  QString type;          // 大厂房, 中厂房, 小厂房
  bool present = false;  // the table holds the row (中厂房 may be missing)
  bool enabled = false;
  QString price, rent, salePrice, capacity;  // 买价, 租金, 售价, 容量
  QString saleTerm;                          // 售出账期
};

struct FactoryForm {
  std::array<FactoryRow, 3> rows;  // 大厂房, 中厂房, 小厂房
  QString factoryLimit;            // 厂房上限
};

// The items of the 处理方式 lists.
QStringList SaleTermItems();

FactoryForm LoadFactoryForm(common::Database& db);
// Numbers in the boxes of the present rows (prices and rent not below 0, 容量 at least 1) and
// 厂房上限 at least 1.
Refusal CheckFactoryForm(const FactoryForm& form);
// Updates the present rows and 厂房上限, one transaction.
void SaveFactoryForm(common::Database& db, const FactoryForm& form);

struct LineRow {
  QString name;
  bool enabled = false;
  QString price, installPeriods, productionPeriods, changeoverPeriods, changeoverFee, maintenance, residual;
  uint32_t colour = 0;     // blue × 65536 + green × 256 + red
  QString spare1, spare2;  // 备用1, 备用2, kept as stored
};

struct LineForm {
  std::array<LineRow, 5> rows;  // row i is the type with 资产编号 i + 1
  LineForm();  // the frame before any show: 手工, 半自动, 全自动, 柔性, 超手工, "15" in every box
};

// The stored line types in 资产编号 order; rows beyond five are not shown.
LineForm LoadLineForm(common::Database& db);
// Numbers in every box (生产周期 at least 1, the others but 安装周期 not below 0), then per row in
// order: 安装周期 above 0, 购置费 divisible by 安装周期 (both rounded), 生产周期 not above 3, 转产周期
// not above 1; then the enabled types must make a sound line graph with productCount products.
Refusal CheckLineForm(const LineForm& form, int productCount);
// Rewrites 规则库_生产线 with five rows, 资产编号 1..5, one transaction.
void SaveLineForm(common::Database& db, const LineForm& form);
// The line types the form would store, as the line graph takes them.
QVector<rules::LineTypeInput> FormLineTypes(const LineForm& form);

struct DepreciationRow {
  QString name;                   // the line type, as the line table names it
  QString firstYear, laterYears;  // 建成第1年, 建成第2年
};

struct DepreciationForm {
  std::array<DepreciationRow, 5> rows;
  DepreciationForm();  // labels 手工线, 半自动线, 超手工线, 全自动线, 柔性线 and empty boxes
};

// The line types in 资产编号 order with their depreciation (empty where a type has no row).
DepreciationForm LoadDepreciationForm(common::Database& db);
// Numbers not below 0 in every box.
Refusal CheckDepreciationForm(const DepreciationForm& form);
// Rewrites 规则库_折旧 with five rows, one transaction.
void SaveDepreciationForm(common::Database& db, const DepreciationForm& form);

}  // namespace ruleeditor
