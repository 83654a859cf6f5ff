/*
 * Loads P1..P5 through a 5×14 table of member pointers whose column order matches the query's
 * columns after 启用. The cost and fee lookups answer by product name through the same table.
 */
#include "rules/ProductRules.h"

#include "rules/Stored.h"

namespace rules {
namespace {

// The fourteen values of product n in the order of the columns the loader reads.
#define MERIDEX_PRODUCT(n)                                                                                       \
  {                                                                                                              \
    &产品规则::P##n##开发费用, &产品规则::P##n##开发周期, &产品规则::P##n##加工费, &产品规则::P##n##直接成本,    \
        &产品规则::P##n##R1, &产品规则::P##n##R2, &产品规则::P##n##R3, &产品规则::P##n##R4, &产品规则::P##n##R5, \
        &产品规则::P##n##P1, &产品规则::P##n##P2, &产品规则::P##n##P3, &产品规则::P##n##P4, &产品规则::P##n##P5  \
  }
// In each row, index 2 is 加工费 and index 3 is 直接成本; the two lookups depend on these positions.
MaybeValue 产品规则::*const kValues[5][14] = {MERIDEX_PRODUCT(1), MERIDEX_PRODUCT(2), MERIDEX_PRODUCT(3),
                                              MERIDEX_PRODUCT(4), MERIDEX_PRODUCT(5)};
#undef MERIDEX_PRODUCT

// The product's number 1..5 when the name is exactly "P1".."P5", else 0.
int ProductNumber(const QString& name) {
  for (int n = 1; n <= 5; ++n)
    if (name == QStringLiteral("P%1").arg(n)) return n;
  return 0;
}

}  // namespace

void 产品规则::规则初始化(common::Database& db) {
  EnableArray flags(6);
  for (int n = 1; n <= 5; ++n) {
    const auto row = stored::FirstRow(
        db,
        QStringLiteral("select 启用, 开发费用, 开发周期, 加工费, 直接成本, R1, R2, R3, R4, R5, P1, P2, P3, P4, P5 "
                       "from 规则库_产品研发 where 产品名称 = ? order by 序号"),
        {QStringLiteral("P%1").arg(n)});
    // Unlike the market and material loaders, nothing is cleared here, so a product without a row
    // keeps its previous values.
    if (!row) continue;
    flags[static_cast<size_t>(n)] = stored::Number(stored::At(*row, 0));
    // Query column k+1 goes to table entry k, because column 0 is 启用.
    for (int k = 0; k < 14; ++k) this->*kValues[n - 1][k] = stored::Number(stored::At(*row, k + 1));
  }
  产品启用 = std::move(flags);
}

MaybeValue 产品规则::直接成本(const QString& 产品名) const {
  // Any name other than exactly "P1".."P5" gives 0, and the lookup then returns empty.
  const int n = ProductNumber(产品名);
  return n ? this->*kValues[n - 1][3] : MaybeValue();
}

MaybeValue 产品规则::加工费(const QString& 产品名) const {
  const int n = ProductNumber(产品名);
  return n ? this->*kValues[n - 1][2] : MaybeValue();
}

}  // namespace rules
