/*
 * Reads the factory, production-line and depreciation rules into forms that keep every box as
 * text, checks those texts, and writes them back. Each Check function walks its rows and boxes in
 * a fixed order and returns the refusal its FieldChecks holds in first, naming the box by a field
 * name. Each Save function turns box text into numbers with CheckedNumber and does all its writes
 * inside one common::Transaction, committing after the last. Factory rows are updated only where
 * the table had them, while the line and depreciation tables are emptied and refilled with five
 * rows.
 */
#include "ruleeditor/AssetRulesForm.h"

#include <cmath>

#include "common/Database.h"
#include "common/Numbers.h"

namespace ruleeditor {

namespace {

// Row i of FactoryForm is the type kFactoryTypes[i], and kFactoryBoxes[i] is the prefix of that
// row's box names.
const char* const kFactoryTypes[3] = {"大厂房", "中厂房", "小厂房"};
const char* const kFactoryBoxes[3] = {"U大厂房", "U中厂房", "U小厂房"};

// The four boxes of a factory row, by index: prices and rent may be 0, a factory holds a line at least.
struct FactoryBox {
  // Appended to the row's type, so 大厂房 with 的买价 reads 大厂房的买价 in a refusal.
  const char* caption;
  // Pointer to the FactoryRow member holding this box's text, read as row.*value.
  QString FactoryRow::*value;
  NumberKind kind;
};
// The array index b is also the box index handed to FieldName, so the entries must stay in the
// order of the boxes they name.
const FactoryBox kFactoryBoxKinds[4] = {{"的买价", &FactoryRow::price, NumberKind::NotNegative},
                                        {"的年租金", &FactoryRow::rent, NumberKind::NotNegative},
                                        {"的售价", &FactoryRow::salePrice, NumberKind::NotNegative},
                                        {"的容量", &FactoryRow::capacity, NumberKind::AtLeastOne}};

// The number boxes of a line row, in the order they are checked. 安装周期 has the checks of its own
// below; a batch takes one period at least; the fees and values may be 0, never below.
struct LineBox {
  // The full box name, passed with the 1-based row number to FieldName.
  const char* box;
  const char* caption;
  QString LineRow::*value;
  NumberKind kind;
};
// A negative 安装周期 passes the Any check here and is refused later by the above-0 rule in
// CheckLineForm.
const LineBox kLineBoxes[7] = {{"tb购置费", "购置费", &LineRow::price, NumberKind::NotNegative},
                               {"tb安装周期", "安装周期", &LineRow::installPeriods, NumberKind::Any},
                               {"tb生产周期", "生产周期", &LineRow::productionPeriods, NumberKind::AtLeastOne},
                               {"tb转产周期", "转产周期", &LineRow::changeoverPeriods, NumberKind::NotNegative},
                               {"tb转产费", "转产费", &LineRow::changeoverFee, NumberKind::NotNegative},
                               {"tb维修费", "维修费", &LineRow::maintenance, NumberKind::NotNegative},
                               {"tb残值", "残值", &LineRow::residual, NumberKind::NotNegative}};

}  // namespace

// The sale-term choices run from 4账期 down to 现金; saleTerm is written back as this text, not as an
// index.
QStringList SaleTermItems() {
  return {QStringLiteral("4账期"), QStringLiteral("3账期"), QStringLiteral("2账期"), QStringLiteral("1账期"),
          QStringLiteral("现金")};
}

// Runs one query per factory type. A type without a row keeps present false and empty boxes, and
// when several rows match, only the first is read.
FactoryForm LoadFactoryForm(common::Database& db) {
  FactoryForm form;
  form.factoryLimit = db.scalar(QStringLiteral("select 厂房上限 from 规则库_重要参数"));
  for (int i = 0; i < 3; ++i) {
    FactoryRow& row = form.rows[i];
    row.type = QString::fromUtf8(kFactoryTypes[i]);
    const common::TextRows found =
        db.query(QStringLiteral("select 启用, 买价, 租金, 售价, 容量, 售出账期 from 规则库_厂房 where 厂房类型 = ?"),
                 {row.type});
    if (found.isEmpty()) continue;
    const common::TextRow& r = found.front();
    row.present = true;
    // 启用 counts as enabled only when its leading number is exactly 1, so 0 or 2 both read as
    // disabled.
    row.enabled = common::LeadingNumber(r[0]) == 1;
    row.price = r[1];
    row.rent = r[2];
    row.salePrice = r[3];
    row.capacity = r[4];
    row.saleTerm = r[5];
  }
  return form;
}

// Checks run row by row in table order, each row's boxes in kFactoryBoxKinds order, and 厂房上限 comes
// last; a missing row adds no check.
Refusal CheckFactoryForm(const FactoryForm& form) {
  FieldChecks checks;
  for (int i = 0; i < 3; ++i) {
    const FactoryRow& row = form.rows[i];
    if (!row.present) continue;
    for (int b = 0; b < 4; ++b) {
      const FactoryBox& box = kFactoryBoxKinds[b];
      // The caption joins the type and the box text, as in 中厂房的容量, and the field name comes from
      // the row's prefix and box index b.
      checks.number(row.*box.value, row.type + QString::fromUtf8(box.caption), FieldName(kFactoryBoxes[i], b),
                    box.kind);
    }
  }
  checks.number(form.factoryLimit, QStringLiteral("厂房上限"), QStringLiteral("txt厂房上限"), NumberKind::AtLeastOne);
  return checks.first;
}

// Only rows that were present are updated, so a missing type is never inserted here.
void SaveFactoryForm(common::Database& db, const FactoryForm& form) {
  common::Transaction transaction(db);
  for (const FactoryRow& row : form.rows) {
    if (!row.present) continue;
    db.execute(
        QStringLiteral("update 规则库_厂房 set 启用 = ?, 买价 = ?, 租金 = ?, 售价 = ?, 容量 = ?, 售出账期 = ? "
                       "where 厂房类型 = ?"),
        {row.enabled ? QStringLiteral("1") : QStringLiteral("0"), CheckedNumber(row.price), CheckedNumber(row.rent),
         CheckedNumber(row.salePrice), CheckedNumber(row.capacity), row.saleTerm, row.type});
  }
  // This update has no where clause, so every row of 规则库_重要参数 gets the new 厂房上限, passed through
  // FormatNumber.
  db.execute(QStringLiteral("update 规则库_重要参数 set 厂房上限 = ?"), {common::FormatNumber(CheckedNumber(form.factoryLimit))});
  transaction.commit();
}

// Gives each of the five rows a name and the text "15" in every number box, so rows that the table
// does not fill still have a name and box text; colour stays 0 and the spare columns stay empty.
LineForm::LineForm() {
  const char* names[5] = {"手工", "半自动", "全自动", "柔性", "超手工"};
  const QString fifteen = QStringLiteral("15");
  for (int i = 0; i < 5; ++i) {
    rows[i].name = QString::fromUtf8(names[i]);
    rows[i].price = rows[i].installPeriods = rows[i].productionPeriods = rows[i].changeoverPeriods = fifteen;
    rows[i].changeoverFee = rows[i].maintenance = rows[i].residual = fifteen;
  }
}

// Reads line types in 资产编号 order into rows 0..4. Rows past the fifth are ignored, and rows the
// table does not reach keep the constructor's defaults.
LineForm LoadLineForm(common::Database& db) {
  LineForm form;
  const QVector<common::ValueRow> found = db.queryValues(QStringLiteral(
      "select 类型, 启用, 原值, 安装周期, 生产周期, 转产周期, 每期转产费, 维修费, 残值, 颜色, 备用1, 备用2 "
      "from 规则库_生产线 order by 资产编号"));
  for (int i = 0; i < found.size() && i < 5; ++i) {
    const common::ValueRow& r = found[i];
    LineRow& row = form.rows[i];
    row.name = common::ValueToText(r[0]);
    row.enabled = common::LeadingNumber(common::ValueToText(r[1])) == 1;
    row.price = common::ValueToText(r[2]);
    row.installPeriods = common::ValueToText(r[3]);
    row.productionPeriods = common::ValueToText(r[4]);
    row.changeoverPeriods = common::ValueToText(r[5]);
    row.changeoverFee = common::ValueToText(r[6]);
    row.maintenance = common::ValueToText(r[7]);
    row.residual = common::ValueToText(r[8]);
    // 颜色 is read as a number and cast, so a stored 255 becomes colour 255.
    row.colour = static_cast<uint32_t>(common::LeadingNumber(common::ValueToText(r[9])));
    // A null 备用 value is kept as a null QString instead of being passed through ValueToText.
    row.spare1 = r[10].isNull() ? QString() : common::ValueToText(r[10]);
    row.spare2 = r[11].isNull() ? QString() : common::ValueToText(r[11]);
  }
  return form;
}

// Runs up to three passes, each only if nothing before it was refused. First, every box of all
// five rows must hold its kind of number. Next, each row in turn must meet the 安装周期, 购置费, 生产周期 and
// 转产周期 rules. Last, the five types, with their enabled flags, go to rules::CheckLineGraphRules
// along with productCount.
Refusal CheckLineForm(const LineForm& form, int productCount) {
  FieldChecks checks;
  for (int i = 1; i <= 5; ++i) {
    const LineRow& row = form.rows[i - 1];
    const QString line = row.name + QStringLiteral("线的");
    for (const LineBox& box : kLineBoxes)
      checks.number(row.*box.value, line + QString::fromUtf8(box.caption), FieldName(box.box, i), box.kind);
  }
  // The loop stops after the first refused row, and the else-if chain gives each row at most one
  // refusal.
  for (int i = 1; i <= 5 && !checks.failed(); ++i) {
    const LineRow& row = form.rows[i - 1];
    const double periods = common::LeadingNumber(row.installPeriods);
    // Half-even rounding sends 0.5 to 0 and 2.5 to 2.
    const double wholePeriods = common::RoundHalfEven(periods);
    // A period count that rounds to 0 would divide by zero below: it is no count above 0 either.
    if (periods <= 0 || wholePeriods == 0) {
      checks.refuse(row.name + QStringLiteral("的安装周期必须大于0"), FieldName("tb安装周期", i));
    } else if (std::fmod(common::RoundHalfEven(common::LeadingNumber(row.price)), wholePeriods) != 0) {
      checks.refuse(row.name + QStringLiteral("中的安装周期不能被购置费整除"), FieldName("tb购置费", i));
    } else if (common::LeadingNumber(row.productionPeriods) > 3) {
      checks.refuse(row.name + QStringLiteral("生产线中的生产周期不能大于3"), FieldName("tb生产周期", i));
    } else if (common::LeadingNumber(row.changeoverPeriods) > 1) {
      checks.refuse(row.name + QStringLiteral("生产线中的转产周期不能大于1"), FieldName("tb转产周期", i));
    }
  }
  // The graph rules see the form through FormLineTypes, in the form it would be stored.
  if (!checks.failed()) checks.refuse(rules::CheckLineGraphRules(FormLineTypes(form), productCount));
  return checks.first;
}

// Deletes every stored line type and inserts the five rows with 资产编号 1..5, so the save order
// matches the load order and any stored rows beyond five are dropped.
void SaveLineForm(common::Database& db, const LineForm& form) {
  common::Transaction transaction(db);
  db.execute(QStringLiteral("delete from 规则库_生产线"));
  for (int i = 1; i <= 5; ++i) {
    const LineRow& row = form.rows[i - 1];
    // The column list names 每期转产费 before 转产周期, and the value list follows that order.
    db.execute(
        QStringLiteral("insert into 规则库_生产线 (类型, 原值, 安装周期, 生产周期, 每期转产费, 转产周期, 维修费, 残值, "
                       "启用, 资产编号, 颜色, 备用1, 备用2) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {row.name, CheckedNumber(row.price), CheckedNumber(row.installPeriods), CheckedNumber(row.productionPeriods),
         CheckedNumber(row.changeoverFee), CheckedNumber(row.changeoverPeriods), CheckedNumber(row.maintenance),
         CheckedNumber(row.residual), row.enabled ? QStringLiteral("1") : QStringLiteral("0"), i,
         static_cast<qlonglong>(row.colour), row.spare1, row.spare2});
  }
  transaction.commit();
}

// Row i - 1 becomes number i, the 资产编号 that SaveLineForm gives it; every type is passed with its
// enabled flag, disabled ones included.
QVector<rules::LineTypeInput> FormLineTypes(const LineForm& form) {
  QVector<rules::LineTypeInput> types;
  for (int i = 1; i <= 5; ++i) {
    const LineRow& row = form.rows[i - 1];
    rules::LineTypeInput t;
    t.number = i;
    t.name = row.name;
    t.enabled = row.enabled;
    t.price = CheckedNumber(row.price);
    t.installPeriods = CheckedNumber(row.installPeriods);
    t.productionPeriods = CheckedNumber(row.productionPeriods);
    t.changeoverPeriods = CheckedNumber(row.changeoverPeriods);
    // Only the changeover fee is passed as FormatNumber text; the other numbers go as
    // CheckedNumber returns them.
    t.changeoverFee = common::FormatNumber(CheckedNumber(row.changeoverFee));
    types << t;
  }
  return types;
}

// These labels remain only for rows that LoadDepreciationForm does not overwrite.
DepreciationForm::DepreciationForm() {
  const char* names[5] = {"手工线", "半自动线", "超手工线", "全自动线", "柔性线"};
  for (int i = 0; i < 5; ++i) rows[i].name = QString::fromUtf8(names[i]);
}

// The left outer join keeps every line type, and 类型 comes from the line table, so a row's name
// follows 规则库_生产线 even where 规则库_折旧 has no row for it.
DepreciationForm LoadDepreciationForm(common::Database& db) {
  DepreciationForm form;
  const common::TextRows found = db.query(QStringLiteral(
      "select A.类型, B.建成第1年, B.建成第2年 from 规则库_生产线 A left outer join 规则库_折旧 B on A.类型 = B.类型 "
      "order by A.资产编号"));
  // Each loaded row replaces the whole DepreciationRow, label included; rows past the fifth are
  // ignored.
  for (int i = 0; i < found.size() && i < 5; ++i) form.rows[i] = {found[i][0], found[i][1], found[i][2]};
  return form;
}

// All five rows are checked, and the field names count rows from 1.
Refusal CheckDepreciationForm(const DepreciationForm& form) {
  FieldChecks checks;
  for (int i = 1; i <= 5; ++i) {
    const DepreciationRow& row = form.rows[i - 1];
    checks.number(row.firstYear, row.name + QStringLiteral("的建成第1年折旧"), FieldName("tb第1年", i),
                  NumberKind::NotNegative);
    checks.number(row.laterYears, row.name + QStringLiteral("的建成第2-6年折旧"), FieldName("tb第2年", i),
                  NumberKind::NotNegative);
  }
  return checks.first;
}

// All five rows are inserted, including any that kept its constructor label because fewer than
// five line types were loaded.
void SaveDepreciationForm(common::Database& db, const DepreciationForm& form) {
  common::Transaction transaction(db);
  db.execute(QStringLiteral("delete from 规则库_折旧"));
  for (const DepreciationRow& row : form.rows)
    db.execute(QStringLiteral("insert into 规则库_折旧 (类型, 建成第1年, 建成第2年) values (?, ?, ?)"),
               {row.name, CheckedNumber(row.firstYear), CheckedNumber(row.laterYears)});
  transaction.commit();
}

}  // namespace ruleeditor
