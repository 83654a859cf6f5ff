#include "scenario/OwnRuleBook.h"

#include "ruleeditor/RulesetSave.h"
#include "scenario/ScenarioPlayer.h"
#include "statements/OpeningBalanceSheet.h"

namespace scenario {
namespace {

QString Text(int value) { return QString::number(value); }

void Save(CoachSeat& coach, int option, ruleeditor::RulesetForms& forms) {
  if (!ruleeditor::SaveRuleGroup(coach.ctx, coach.rules, option, forms).saved)
    throw ScenarioFailure(QStringLiteral("the rule group ") + ruleeditor::OptionCaption(option) +
                          QStringLiteral(" was refused: ") + coach.messages.last());
}

// The product row of this name in the product grid.
ruleeditor::ProductRow& Product(ruleeditor::RulesetForms& forms, const QString& name) {
  for (ruleeditor::ProductRow& row : forms.products.rows)
    if (row.cells.value(0) == name) return row;
  throw ScenarioFailure(QStringLiteral("no product ") + name + QStringLiteral(" in the rule book"));
}

// Saved through the rule editor's save, group by group, as the instructor edits them.
void SaveOwnRuleBook(CoachSeat& coach) {
  const OwnRules& own = kOwnRules;
  ruleeditor::RulesetForms forms = ruleeditor::LoadRulesetForms(coach.ctx.db());

  Product(forms, QStringLiteral("P1")).cells[4] = Text(own.p1ProcessingFee);
  ruleeditor::ProductRow& p2 = Product(forms, QStringLiteral("P2"));
  p2.cells[3] = Text(own.p2ResearchPeriods);
  p2.cells[4] = Text(own.p2ProcessingFee);
  // The direct costs follow the fees, as the grid recalculates them on an edit.
  ruleeditor::RecalculateCosts(forms.products, ruleeditor::MaterialPrices(forms.purchase));
  Save(coach, ruleeditor::kProductOption, forms);

  forms.lines.rows[0].price = Text(own.manualLinePrice);  // 手工: one build period
  Save(coach, ruleeditor::kLineOption, forms);

  for (ruleeditor::FactoryRow& factory : forms.factories.rows)
    if (factory.type == QStringLiteral("小厂房")) factory.rent = Text(own.smallFactoryRent);
  Save(coach, ruleeditor::kFactoryOption, forms);

  for (ruleeditor::LoanRow& loan : forms.finance.loans) {
    if (loan.type == QStringLiteral("长期贷款")) loan.rate = Text(own.longLoanRate);
    if (loan.type == QStringLiteral("短期贷款")) loan.rate = Text(own.shortLoanRate);
  }
  Save(coach, ruleeditor::kFinanceOption, forms);
}

// The instructor's opening balance sheet, derived from the template company's holdings under the
// rule book; the stock valued at other direct costs moves retained profit by the difference.
void RestateOpeningBalance(CoachSeat& coach) {
  statements::StatementTable sheet = statements::BalanceTable();
  statements::DeriveOpeningBalance(coach.ctx.db(), coach.rules, statements::kOpeningCompany, sheet);
  statements::RecalculateOpeningTotals(sheet);
  sheet.setNumber(10, 4, sheet.number(10, 4) + sheet.number(13, 1) - sheet.number(13, 4));
  if (!statements::ConfirmOpeningBalanceSheet(coach.ctx, sheet))
    throw ScenarioFailure(QStringLiteral("the opening balance sheet was refused: ") + statements::kOpeningUnbalanced);
}

}  // namespace

void ResetClassOnOwnRuleBook(CoachSeat& coach, int companies) {
  SaveOwnRuleBook(coach);
  ResetClass(coach, companies);
  RestateOpeningBalance(coach);
}

}  // namespace scenario
