/*
 * Builds the financing frame and moves a FinanceForm into and out of its controls. The constructor
 * lays out three loan rows, a loan-mode list, four discount rates, two stock-sale discounts and
 * eight payable bounds. show() fills these from a form and keeps the form in shown_; read() starts
 * from shown_ and overwrites every field that has a control. The loan mode travels in loans[0].
 * maxAmounts mixes lists and a text box, so both directions first check which kind each entry is.
 */
#include "ruleeditor/ui/FinanceFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/ui/Controls.h"
#include "ruleeditor/ui/FrameControls.h"

namespace ruleeditor {

namespace {

const char* const kLoans[3] = {"长期贷款", "短期贷款", "高利贷款"};
const char* const kPrefixes[3] = {"U长贷", "U短贷", "U高贷"};

// A combo gives its current item; any other widget is taken to be a line edit.
QString Text(QWidget* w) {
  if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
  return static_cast<QLineEdit*>(w)->text();
}

}  // namespace

// Loan rows sit at 800, 1600 and 2050 twips; the wider gap after the long-term row holds U贷款模式 at
// 1200.
FinanceRulesFrame::FinanceRulesFrame(QWidget* window)
    : frame(RuleFrame(window, QStringLiteral("F融资规则"), QStringLiteral("融资规则"))) {
  const char* headers[7] = {"代款类型", "代款时间", "代款模式", "最大额度", "最小额度", "年息", "付息时间"};
  const int columns[7] = {300, 1500, 2750, 4000, 5300, 6800, 8200};
  for (int c = 0; c < 7; ++c) Caption(frame, QString::fromUtf8(headers[c]), columns[c], 400);
  const QStringList yearly{QStringLiteral("年初"), QStringLiteral("年末")};
  const QStringList quarterly{QStringLiteral("季初"), QStringLiteral("季末")};
  const QStringList multiples{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
  const int rows[3] = {800, 1600, 2050};
  for (int i = 0; i < 3; ++i) {
    const int y = rows[i];
    const QString prefix = QString::fromUtf8(kPrefixes[i]);
    Caption(frame, QString::fromUtf8(kLoans[i]), 300, y);
    // Long-term loans count in years and the other two in quarters; only the high-interest loan
    // adds 随时. The term and interest-time lists are disabled, so they only show stored values,
    // which SelectItem adds when missing.
    QStringList termItems = i == 0 ? yearly : quarterly;
    if (i == 2) termItems << QStringLiteral("随时");
    terms[i] = common::Combo(frame, prefix + QStringLiteral("时间"), {1500, y, 1000, 330}, termItems);
    terms[i]->setEnabled(false);
    // The first two rows cap the loan with a multiple 1..4 picked from a list, followed by 倍. The
    // high-interest row takes an amount in W typed into a box.
    if (i < 2) {
      maxAmounts[i] = common::Combo(frame, prefix + QStringLiteral("最大额度"), {4000, y, 650, 330}, multiples);
      Caption(frame, QStringLiteral("倍"), 4700, y);
    } else {
      auto* box = common::TextBox(frame, prefix + QStringLiteral("最大额度"), {4000, y, 650, 330});
      box->setAlignment(Qt::AlignCenter);
      maxAmounts[i] = box;
      Caption(frame, QStringLiteral("W"), 4700, y);
    }
    minAmounts[i] = common::TextBox(frame, prefix + QStringLiteral("最小额度"), {5300, y, 700, 330});
    minAmounts[i]->setAlignment(Qt::AlignCenter);
    Caption(frame, QStringLiteral("W"), 6050, y);
    rates[i] = common::TextBox(frame, prefix + QStringLiteral("年息"), {6800, y, 600, 330});
    rates[i]->setAlignment(Qt::AlignCenter);
    Caption(frame, QStringLiteral("%"), 7450, y);
    interestTimes[i] =
        common::Combo(frame, prefix + QStringLiteral("付息时间"), {8200, y, 1000, 330}, i == 0 ? yearly : quarterly);
    interestTimes[i]->setEnabled(false);
  }
  // Between the first two rows, stored with the long-term loan.
  U贷款模式 = common::Combo(frame, QStringLiteral("U贷款模式"), {2750, 1200, 1100, 330},
                            {QStringLiteral("和模式"), QStringLiteral("分模式")});

  Caption(frame, QStringLiteral("资金贴现"), 300, 2850);
  Caption(frame, QStringLiteral("任何时间"), 1500, 2850);
  Caption(frame, QStringLiteral("应收额度"), 2750, 2850);
  U贴现模式 = common::Combo(frame, QStringLiteral("U贴现模式"), {4000, 2850, 1300, 330},
                            {QStringLiteral("允许拆分"), QStringLiteral("仅能全部")});
  // One discount rate per 账期, 2200 twips apart from 1500 (i=3 at 8100, with its box at 9000).
  for (int i = 0; i < 4; ++i) {
    const int x = 1500 + i * 2200;
    Caption(frame, QStringLiteral("%1 账期：").arg(i + 1), x, 3300);
    U贴息[i] = common::TextBox(frame, FieldName("U贴息", i), {x + 900, 3300, 600, 330});
    U贴息[i]->setAlignment(Qt::AlignCenter);
    Caption(frame, QStringLiteral("%"), x + 1550, 3300);
  }

  Caption(frame, QStringLiteral("库存拍卖"), 300, 4000);
  Caption(frame, QStringLiteral("任何时间"), 1500, 4000);
  Caption(frame, QStringLiteral("待扣额度"), 2750, 4000);
  Caption(frame, QStringLiteral("原材料折扣： "), 4000, 4000);
  U原料折扣 = common::TextBox(frame, QStringLiteral("U原料折扣"), {5300, 4000, 600, 330});
  Caption(frame, QStringLiteral("%"), 5950, 4000);
  Caption(frame, QStringLiteral("产成品折扣： "), 6600, 4000);
  U产品折扣 = common::TextBox(frame, QStringLiteral("U产品折扣"), {7900, 4000, 600, 330});
  Caption(frame, QStringLiteral("%"), 8550, 4000);

  Caption(frame, QStringLiteral("应付账款"), 300, 4700);
  Caption(frame, QStringLiteral("原料到货"), 1500, 4700);
  U应付模式 = common::Combo(frame, QStringLiteral("U应付模式"), {2750, 4700, 1100, 330},
                            {QStringLiteral("不使用"), QStringLiteral("使用")});
  // The U应付 index follows the caption's 账期 number, not the position on screen.
  auto box = [this](int i, int x, int y) {
    U应付[i] = common::TextBox(frame, FieldName("U应付", i), {x, y, 600, 330});
    U应付[i]->setAlignment(Qt::AlignCenter);
  };
  Caption(frame, QStringLiteral("现金： <= "), 1500, 5150);
  box(0, 2500, 5150);
  Caption(frame, QStringLiteral("W"), 3150, 5150);
  // Term t has a lower and an upper box, indices 2t-1 and 2t. t=1 gives boxes 1 and 2 at x 4800 on
  // the cash line, t=2 gives 3 and 4 at 1500 on the next line, and t=3 gives 5 and 6 at 4800
  // there. With box 0 (cash) and box 7 (term 4), all eight boxes are filled.
  const int xs[3] = {4800, 1500, 4800}, ys[3] = {5150, 5600, 5600};
  for (int t = 1; t <= 3; ++t) {
    const int x = xs[t - 1], y = ys[t - 1];
    Caption(frame, QStringLiteral("%1 账期：").arg(t), x, y);
    box(2 * t - 1, x + 1000, y);
    Caption(frame, QStringLiteral("--"), x + 1650, y);
    box(2 * t, x + 1900, y);
    Caption(frame, QStringLiteral("W"), x + 2550, y);
  }
  Caption(frame, QStringLiteral("4 账期："), 1500, 6050);
  box(7, 2500, 6050);
  Caption(frame, QStringLiteral("W"), 3150, 6050);
}

// A loan row whose present flag is false keeps its controls as they are. The rest of the frame is
// set in every case, and the mode is taken from loans[0] even when that row is absent.
void FinanceRulesFrame::show(const FinanceForm& form) {
  shown_ = form;
  for (int i = 0; i < 3; ++i) {
    const LoanRow& row = form.loans[i];
    if (!row.present) continue;
    SelectItem(terms[i], row.term);
    // U高贷最大额度 is the one text box among maxAmounts.
    if (auto* list = qobject_cast<QComboBox*>(maxAmounts[i]))
      SelectItem(list, row.maxAmount);
    else
      static_cast<QLineEdit*>(maxAmounts[i])->setText(row.maxAmount);
    minAmounts[i]->setText(row.minAmount);
    rates[i]->setText(row.rate);
    SelectItem(interestTimes[i], row.interestTime);
  }
  SelectItem(U贷款模式, form.loans[0].mode);
  for (int i = 0; i < 4; ++i) U贴息[i]->setText(form.discountRates[i]);
  SelectItem(U贴现模式, form.discountMode);
  U原料折扣->setText(form.materialDiscount);
  U产品折扣->setText(form.productDiscount);
  for (int i = 0; i < 8; ++i) U应付[i]->setText(form.payables[i]);
  SelectItem(U应付模式, form.payableMode);
}

// Every loan row is overwritten, present or not; present and other fields with no control come
// from shown_.
FinanceForm FinanceRulesFrame::read() const {
  FinanceForm form = shown_;
  for (int i = 0; i < 3; ++i) {
    LoanRow& row = form.loans[i];
    row.term = terms[i]->currentText();
    row.maxAmount = Text(maxAmounts[i]);
    row.minAmount = minAmounts[i]->text();
    row.rate = rates[i]->text();
    row.interestTime = interestTimes[i]->currentText();
  }
  form.loans[0].mode = U贷款模式->currentText();
  for (int i = 0; i < 4; ++i) form.discountRates[i] = U贴息[i]->text();
  form.discountMode = U贴现模式->currentText();
  form.materialDiscount = U原料折扣->text();
  form.productDiscount = U产品折扣->text();
  for (int i = 0; i < 8; ++i) form.payables[i] = U应付[i]->text();
  form.payableMode = U应付模式->currentText();
  return form;
}

}  // namespace ruleeditor
