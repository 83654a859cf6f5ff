/*
 * Shows the long-term loan window: the shared loan frame from BuildLoanFrame, plus a years list in
 * the page's third row. The constructor loads the window at once. Form_Load re-reads the financing
 * rules into the shared rule book and then fills the amount and years lists and the time and
 * interest labels. 确认 passes both chosen texts to RequestLongLoan through RunLoanRequest.
 */
#include "team/dialogs/ui/LoanLong.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "platform/ui/Twips.h"
#include "team/dialogs/BankLoans.h"
#include "team/dialogs/ui/MoneyDialogParts.h"

namespace team {

using common::Twips;

LoanLong::LoanLong(common::ProgramContext& ctx, rules::RuleBook& book, QWidget* parent)
    : QDialog(parent), book_(book), e_{ctx, book} {
  setObjectName(QStringLiteral("LoanLong"));
  frame_ = BuildLoanFrame(
      this, QStringLiteral("Combo3"), QStringLiteral("Label12"), {QStringLiteral("长期贷款")},
      QStringLiteral("还款约定：年初付息，到期还本"), [this] { Command1_Click(); }, [this] { Command2_Click(); });
  SSTab1 = frame_.tab;
  SSTab1->setTabText(0, QStringLiteral("长期贷款业务"));
  Combo1 = frame_.kind;
  // The kind list holds the single entry 长期贷款, so it is only shown.
  Combo1->setEnabled(false);
  Combo3 = frame_.amount;
  Label12 = frame_.time;
  Label14 = frame_.interest;
  Label15 = frame_.terms;
  Command1 = frame_.confirm;
  Command2 = frame_.cancel;
  common::Label(frame_.page, QStringLiteral("Label3"), QStringLiteral("年限"), Twips{240, 1200, 900, 330});
  Combo2 = common::Combo(frame_.page, QStringLiteral("Combo2"), Twips{1140, 1160, 1800, 330});
  Form_Load();
}

void LoanLong::Form_Load() {
  LongLoanForm form;
  common::WithDbErrorShown(e_.ctx, [&] {
    // The rules are initialised before LoadLongLoan so the lists reflect what was just read. On a
    // database failure, form keeps its defaults and the lists come up empty.
    book_.FinanceRules.规则初始化(e_.db());
    form = LoadLongLoan(e_);
  });
  Combo3->clear();
  Combo3->addItems(form.amounts);
  // Leaving no entry selected makes the user pick an amount; until then currentText is empty.
  Combo3->setCurrentIndex(-1);
  Combo2->clear();
  Combo2->addItems(form.years);
  Combo2->setCurrentIndex(-1);
  Label12->setText(form.timeLabel);
  Label14->setText(form.interestLabel);
}

void LoanLong::Command1_Click() {
  // The raw texts go to RequestLongLoan, empty when nothing was picked; its answer decides whether
  // the loan is refused.
  const QString years = Combo2->currentText(), amount = Combo3->currentText();
  RunLoanRequest(e_, this, frame_, QStringLiteral("长期贷款"), [&] { return RequestLongLoan(e_, years, amount); });
}

}  // namespace team
