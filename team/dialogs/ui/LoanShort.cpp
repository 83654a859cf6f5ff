/*
 * Shows the short-term or high-interest loan window on the shared loan frame. ShortKindOf(strLoan)
 * sets kind_, and Form_Load selects the matching kind entry. It then runs Combo1_Click to load the
 * caption, time, amounts and interest for that kind, and locks the kind list. e_ is a reference,
 * so the engine given by the opener must outlive the window.
 */
#include "team/dialogs/ui/LoanShort.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "team/dialogs/ui/MoneyDialogParts.h"

namespace team {

LoanShort::LoanShort(engine::Engine& e, const QString& strLoan, QWidget* parent)
    : QDialog(parent), e_(e), kind_(ShortKindOf(strLoan)) {
  setObjectName(QStringLiteral("LoanShort"));
  frame_ = BuildLoanFrame(
      this, QStringLiteral("Combo2"), QStringLiteral("Label13"),
      {ShortKindName(ShortKind::Short), ShortKindName(ShortKind::High)}, QStringLiteral("还款约定：到期一次还本付息"),
      [this] { Command1_Click(); }, [this] { Command2_Click(); });
  SSTab1 = frame_.tab;
  Combo1 = frame_.kind;
  // This handler fires only on user activation, which the lock in Form_Load prevents afterwards.
  // Its work is done by the direct call there.
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  Combo2 = frame_.amount;
  Label13 = frame_.time;
  Label14 = frame_.interest;
  Label15 = frame_.terms;
  Command1 = frame_.confirm;
  Command2 = frame_.cancel;
  Form_Load();
}

void LoanShort::Form_Load() {
  // Index 1 is High and index 0 is Short, matching the order of the kinds passed to
  // BuildLoanFrame.
  Combo1->setCurrentIndex(kind_ == ShortKind::High ? 1 : 0);
  Combo1_Click();
  Combo1->setEnabled(false);
}

void LoanShort::Combo1_Click() {
  // kind_ is re-derived from the list so the loaded form and the request use the same kind.
  kind_ = Combo1->currentIndex() == 1 ? ShortKind::High : ShortKind::Short;
  const ShortLoanForm form = LoadShortLoan(e_, kind_);
  setWindowTitle(form.caption);
  SSTab1->setTabText(0, form.caption);
  Label13->setText(form.timeLabel);
  Combo2->clear();
  Combo2->addItems(form.amounts);
  // No amount is preselected, so currentText stays empty until the user picks one.
  Combo2->setCurrentIndex(-1);
  Label14->setText(form.interestLabel);
}

void LoanShort::Command1_Click() {
  const QString amount = Combo2->currentText();
  // The kind's name becomes the prefix of the manager bubble text "<kind>申请已成功".
  RunLoanRequest(e_, this, frame_, ShortKindName(kind_), [&] { return RequestShortLoan(e_, kind_, amount); });
}

}  // namespace team
