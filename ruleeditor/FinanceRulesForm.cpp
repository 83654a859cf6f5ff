/*
 * Loads the financing rules into text boxes, checks that every box holds a number not below 0, and
 * writes them back in one transaction. Loan rows work like the factory rows: one query per type, a
 * present flag, and updates only where the row existed. Each of the other three tables is read as
 * its first row through FirstTextRow. The column lists of 规则库_融资2 and 规则库_融资4 come from
 * LeadingColumns on both load and save, so values are read and written by the same names in the
 * same order.
 */
#include "ruleeditor/FinanceRulesForm.h"

#include "common/Database.h"
#include "ruleeditor/SingleRow.h"

namespace ruleeditor {

namespace {

// Index i ties loan type kLoans[i] to the box prefix kLoanBoxes[i].
const char* const kLoans[3] = {"长期贷款", "短期贷款", "高利贷款"};
const char* const kLoanBoxes[3] = {"U长贷", "U短贷", "U高贷"};

// The number boxes of a loan row: the box after the row's prefix, the caption, the value.
struct LoanBox {
  const char* box;
  const char* caption;
  QString LoanRow::*value;
};
// The field name is the prefix followed by the box, so U短贷 with 年息 gives U短贷年息.
const LoanBox kLoanBoxKinds[3] = {{"最大额度", "的最大额度", &LoanRow::maxAmount},
                                  {"最小额度", "的最小额度", &LoanRow::minAmount},
                                  {"年息", "的年息", &LoanRow::rate}};

}  // namespace

// Only the first row per loan type is read; a missing type keeps present false and empty text.
FinanceForm LoadFinanceForm(common::Database& db) {
  FinanceForm form;
  for (int i = 0; i < 3; ++i) {
    LoanRow& row = form.loans[i];
    row.type = QString::fromUtf8(kLoans[i]);
    const common::TextRows found = db.query(
        QStringLiteral(
            "select 贷款时间, 贷款模式, 最大额度, 最小额度, 息率, 付息时间 from 规则库_融资1 where 贷款类型 = ?"),
        {row.type});
    if (found.isEmpty()) continue;
    const common::TextRow& r = found.front();
    row.present = true;
    row.term = r[0];
    row.mode = r[1];
    row.maxAmount = r[2];
    row.minAmount = r[3];
    row.rate = r[4];
    row.interestTime = r[5];
  }
  // The select list is these four columns followed by 贴现模式, and FirstTextRow is given the width 5,
  // so d[4] is the mode.
  const QStringList discount = LeadingColumns("规则库_融资2", 4);
  const common::TextRow d = FirstTextRow(
      db, QStringLiteral("select ") + discount.join(',') + QStringLiteral(", 贴现模式 from 规则库_融资2"), 5);
  for (int i = 0; i < 4; ++i) form.discountRates[i] = d[i];
  form.discountMode = d[4];
  const common::TextRow s = FirstTextRow(db, QStringLiteral("select 原料折扣率, 产品折扣率 from 规则库_融资3"), 2);
  form.materialDiscount = s[0];
  form.productDiscount = s[1];
  // Eight payable columns followed by 应付模式 make nine values, so p[8] is the mode.
  const QStringList payable = LeadingColumns("规则库_融资4", 8);
  const common::TextRow p = FirstTextRow(
      db, QStringLiteral("select ") + payable.join(',') + QStringLiteral(", 应付模式 from 规则库_融资4"), 9);
  for (int i = 0; i < 8; ++i) form.payables[i] = p[i];
  form.payableMode = p[8];
  return form;
}

// Field names are built two ways: loan boxes join a prefix and a box name, while discounts and
// payables go through FieldName with a 0-based index, so the captions say 1 账期 for index 0.
Refusal CheckFinanceForm(const FinanceForm& form) {
  FieldChecks checks;
  for (int i = 0; i < 3; ++i) {
    const LoanRow& row = form.loans[i];
    if (!row.present) continue;
    const QString box = QString::fromUtf8(kLoanBoxes[i]);
    for (const LoanBox& b : kLoanBoxKinds)
      checks.number(row.*b.value, row.type + QString::fromUtf8(b.caption), box + QString::fromUtf8(b.box),
                    NumberKind::NotNegative);
  }
  // Amounts, rates and discounts: none of them below 0.
  for (int i = 0; i < 4; ++i)
    checks.number(form.discountRates[i], QStringLiteral("%1 账期的贴息").arg(i + 1), FieldName("U贴息", i),
                  NumberKind::NotNegative);
  checks.number(form.materialDiscount, QStringLiteral("原材料折扣"), QStringLiteral("U原料折扣"),
                NumberKind::NotNegative);
  checks.number(form.productDiscount, QStringLiteral("产成品折扣"), QStringLiteral("U产品折扣"),
                NumberKind::NotNegative);
  // Caption i names form.payables[i], so this list must keep the index order of the payables.
  const char* payables[8] = {"现金应付额",     "1 账期应付下限", "1 账期应付上限", "2 账期应付下限",
                             "2 账期应付上限", "3 账期应付下限", "3 账期应付上限", "4 账期应付额"};
  for (int i = 0; i < 8; ++i)
    checks.number(form.payables[i], QString::fromUtf8(payables[i]), FieldName("U应付", i), NumberKind::NotNegative);
  return checks.first;
}

void SaveFinanceForm(common::Database& db, const FinanceForm& form) {
  common::Transaction transaction(db);
  for (const LoanRow& row : form.loans) {
    if (!row.present) continue;
    // amounts fills the last five placeholders of either update, from 最大额度 through the where
    // clause's 贷款类型; 长期贷款 puts the term and mode in front of it, the other types only the term.
    const QVariantList amounts{CheckedNumber(row.maxAmount), CheckedNumber(row.minAmount), CheckedNumber(row.rate),
                               row.interestTime, row.type};
    if (row.type == QStringLiteral("长期贷款"))
      db.execute(
          QStringLiteral("update 规则库_融资1 set 贷款时间 = ?, 贷款模式 = ?, 最大额度 = ?, 最小额度 = ?, 息率 = ?, "
                         "付息时间 = ? where 贷款类型 = ?"),
          QVariantList{row.term, row.mode} + amounts);
    else
      db.execute(
          QStringLiteral("update 规则库_融资1 set 贷款时间 = ?, 最大额度 = ?, 最小额度 = ?, 息率 = ?, 付息时间 = ? "
                         "where 贷款类型 = ?"),
          QVariantList{row.term} + amounts);
  }
  // The column names come from LeadingColumns again, so each value goes back to the column it was
  // loaded from.
  Assignments discount;
  const QStringList discountColumns = LeadingColumns("规则库_融资2", 4);
  for (int i = 0; i < 4; ++i) discount.add(discountColumns[i], CheckedNumber(form.discountRates[i]));
  discount.add(QStringLiteral("贴现模式"), form.discountMode);
  discount.run(db, QStringLiteral("规则库_融资2"));
  // This update has no where clause, so every row of 规则库_融资3 is set.
  db.execute(QStringLiteral("update 规则库_融资3 set 原料折扣率 = ?, 产品折扣率 = ?"),
             {CheckedNumber(form.materialDiscount), CheckedNumber(form.productDiscount)});
  Assignments payable;
  const QStringList payableColumns = LeadingColumns("规则库_融资4", 8);
  for (int i = 0; i < 8; ++i) payable.add(payableColumns[i], CheckedNumber(form.payables[i]));
  payable.add(QStringLiteral("应付模式"), form.payableMode);
  payable.run(db, QStringLiteral("规则库_融资4"));
  transaction.commit();
}

}  // namespace ruleeditor
