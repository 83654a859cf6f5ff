/*
 * Moves the product grid and the purchase frame between the database and their forms, checks them,
 * and keeps each product's 直接成本 derived from its processing fee and recipe. RecalculateCosts takes
 * its prices from MaterialPrices, which reads a purchase form. CheckProductForm must run before
 * SaveProductForm: it turns empty cells into "0", and the save writes any unparsable text as 0.
 * SavePurchaseForm ends by reloading the stored products, costing them at the stored prices and
 * rewriting them in the same transaction. FormRecipes gives each recipe in stored form, for
 * comparison with the line graph's recipes.
 */
#include "ruleeditor/ProductRulesForm.h"

#include "common/Database.h"
#include "common/Numbers.h"

namespace ruleeditor {

namespace {

// Captions by grid column; refusal texts use them as product name + 的 + caption.
const char* const kCaptions[kProductColumns] = {"产品", "启用", "开发费用", "开发周期", "加工费", "直接成本",
                                                "耗R1", "耗R2", "耗R3",     "耗R4",     "耗R5",   "耗P1",
                                                "耗P2", "耗P3", "耗P4",     "耗P5"};
// The columns are in grid order, so position c of a query row is grid column c.
const QString kProductColumnList =
    QStringLiteral("产品名称,启用,开发费用,开发周期,加工费,直接成本,R1,R2,R3,R4,R5,P1,P2,P3,P4,P5");

// What a data column of the product grid may hold: research takes one period at least; costs, fees
// and consumptions may be 0, never below.
NumberKind ProductColumnKind(int col) { return col == 3 ? NumberKind::AtLeastOne : NumberKind::NotNegative; }

// A checked cell as the database keeps it (the text a later load shows).
QString Stored(const QString& text) { return common::FormatNumber(CheckedNumber(text)); }

}  // namespace

QString ProductColumnCaption(int col) { return QString::fromUtf8(kCaptions[col]); }

ProductForm LoadProductForm(common::Database& db) {
  ProductForm form;
  for (const common::TextRow& row : db.query(QStringLiteral("select ") + kProductColumnList +
                                             QStringLiteral(" from 规则库_产品研发 order by 产品名称"))) {
    ProductRow product;
    product.cells = row;
    // The tick is set only when the stored text is exactly "1"; cells[1] also keeps that raw text.
    product.enabled = row[1] == QLatin1String("1");
    form.rows << product;
  }
  return form;
}

PurchaseForm LoadPurchaseForm(common::Database& db) {
  PurchaseForm form;
  for (const common::TextRow& row :
       db.query(QStringLiteral("select 原料名称, 启用, 直接成本 from 规则库_原材料 order by 序号"))) {
    // Rows past the fifth are ignored, so MaterialPrices and SavePurchaseForm see only the first
    // five by 序号.
    if (form.materials.size() == 5) break;  // the frame has five rows of boxes
    // Here 启用 is read by its leading number, unlike the product grid's exact comparison with "1".
    form.materials.push_back({row[0], common::LeadingNumber(row[1]) == 1, row[2]});
  }
  const common::TextRows multiples = db.query(QStringLiteral(
      "select R1倍数, R2倍数, R3倍数, R4倍数, R5倍数, P1倍数, P2倍数, P3倍数, P4倍数, P5倍数 from 规则库_紧急采购"));
  // With no 紧急采购 row, the multiples stay empty texts.
  if (!multiples.isEmpty())
    for (int k = 0; k < 5; ++k) {
      form.materialMultiples[k] = multiples[0][k];
      form.productMultiples[k] = multiples[0][5 + k];
    }
  return form;
}

std::array<double, 5> MaterialPrices(const PurchaseForm& purchase) {
  std::array<double, 5> prices{};
  // With fewer than five materials, the remaining prices stay 0.
  for (int k = 0; k < purchase.materials.size() && k < 5; ++k)
    prices[k] = common::LeadingNumber(purchase.materials[k].price);
  return prices;
}

void RecalculateCosts(ProductForm& form, const std::array<double, 5>& prices) {
  for (ProductRow& row : form.rows) {
    double cost = common::LeadingNumber(row.cells[4]);
    // Example: 加工费 10, 耗R1 3 at price 2 and 耗R2 1 at price 5 give 10 + 6 + 5 = 21 before the
    // components are added.
    for (int k = 0; k < 5; ++k) cost += common::LeadingNumber(row.cells[6 + k]) * prices[k];
    for (int k = 0; k < 4; ++k) {
      // Component k's cost is read from rows[k] as it stands. Rows above the current one already
      // hold their new cost, while the current row and those below still hold the old one. rows[k]
      // is the k-th row in the form's order.
      const double component = k < form.rows.size() ? common::LeadingNumber(form.rows[k].cells[kDirectCostColumn]) : 0;
      cost += common::LeadingNumber(row.cells[11 + k]) * component;
    }
    row.cells[kDirectCostColumn] = common::FormatNumber(cost);
  }
}

Refusal CheckProductForm(ProductForm& form) {
  FieldChecks checks;
  for (int i = 0; i < form.rows.size(); ++i) {
    ProductRow& row = form.rows[i];
    // Columns 0 and 1 (name and tick) are skipped; 直接成本 is checked like the other data columns.
    for (int c = 2; c < kProductColumns; ++c) {
      // The "0" is written into the form before the check and stays there, so the caller gets the
      // filled form back.
      if (row.cells[c].trimmed().isEmpty()) row.cells[c] = QStringLiteral("0");
      checks.number(row.cells[c], row.cells[0] + QStringLiteral("的") + ProductColumnCaption(c),
                    QStringLiteral("Grid1"), ProductColumnKind(c), i + 1, c);
    }
  }
  return checks.first;
}

void SaveProductForm(common::Database& db, const ProductForm& form) {
  common::Transaction transaction(db);
  // Delete then insert, so the table ends up with exactly the form's rows, and a row removed from
  // the form disappears.
  db.execute(QStringLiteral("delete from 规则库_产品研发"));
  const QString insert = QStringLiteral("insert into 规则库_产品研发(") + kProductColumnList +
                         QStringLiteral(") values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (const ProductRow& row : form.rows) {
    // 启用 is written from the tick as 1 or 0, not from cells[1].
    QVariantList values{row.cells[0], row.enabled ? 1 : 0};
    for (int c = 2; c < kProductColumns; ++c) values << CheckedNumber(row.cells[c]);
    db.execute(insert, values);
  }
  transaction.commit();
}

Refusal CheckPurchaseForm(const PurchaseForm& form) {
  FieldChecks checks;
  for (int k = 0; k < form.materials.size(); ++k)
    checks.number(form.materials[k].price, form.materials[k].name + QStringLiteral("的购买价格"), FieldName("U原料", k),
                  NumberKind::NotNegative);
  // A multiplier of 0 would make the emergency purchase free.
  for (int k = 0; k < 5; ++k)
    checks.number(form.materialMultiples[k], QStringLiteral("R%1的购买倍数").arg(k + 1), FieldName("U紧急原料", k),
                  NumberKind::Positive);
  for (int k = 0; k < 5; ++k)
    checks.number(form.productMultiples[k], QStringLiteral("P%1的购买倍数").arg(k + 1), FieldName("U紧急产品", k),
                  NumberKind::Positive);
  return checks.first;
}

void SavePurchaseForm(common::Database& db, const PurchaseForm& form) {
  common::Transaction transaction(db);
  for (const PurchaseForm::Material& m : form.materials)
    db.execute(QStringLiteral("update 规则库_原材料 set 启用 = ?, 直接成本 = ? where 原料名称 = ?"),
               {m.enabled ? QStringLiteral("1") : QStringLiteral("0"), CheckedNumber(m.price), m.name});
  QVariantList multiples;
  for (const QString& m : form.materialMultiples) multiples << CheckedNumber(m);
  for (const QString& m : form.productMultiples) multiples << CheckedNumber(m);
  db.execute(QStringLiteral("update 规则库_紧急采购 set R1倍数 = ?, R2倍数 = ?, R3倍数 = ?, R4倍数 = ?, R5倍数 = ?, "
                            "P1倍数 = ?, P2倍数 = ?, P3倍数 = ?, P4倍数 = ?, P5倍数 = ?"),
             multiples);
  // The stored products at the stored prices: unsaved edits of the product grid stay out, so the
  // product table keeps the recipes the line graph was built from.
  ProductForm products = LoadProductForm(db);
  // LoadPurchaseForm reads the prices just written in this transaction, so the products are costed
  // at the new prices.
  RecalculateCosts(products, MaterialPrices(LoadPurchaseForm(db)));
  // Same empty-to-"0" rule as CheckProductForm, with no range checks.
  for (ProductRow& row : products.rows)
    for (int c = 2; c < kProductColumns; ++c)
      if (row.cells[c].trimmed().isEmpty()) row.cells[c] = QStringLiteral("0");
  SaveProductForm(db, products);
  transaction.commit();
}

QVector<QStringList> FormRecipes(const ProductForm& form) {
  QVector<QStringList> recipes;
  for (const ProductRow& row : form.rows) {
    // Each recipe has 11 texts: 加工费, then 耗R1..耗R5 and 耗P1..耗P5, each formatted from its checked
    // number. 开发费用, 开发周期 and 直接成本 stay out, so changing them does not make the recipes differ.
    QStringList recipe{Stored(row.cells[4])};
    for (int c = 6; c < kProductColumns; ++c) recipe << Stored(row.cells[c]);
    recipes << recipe;
  }
  return recipes;
}

}  // namespace ruleeditor
