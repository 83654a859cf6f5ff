/*
 * Builds the loan windows' lists and labels from the finance rules and passes loan requests to the
 * engine. Each request first checks that a choice was made. It then asks the engine inside a
 * transaction and records the operation only after a grant, then commits. A refusal returns its
 * message with the transaction uncommitted.
 */
#include "team/dialogs/BankLoans.h"

#include "common/Numbers.h"
#include "common/OperationLog.h"
#include "engine/OpsLoans.h"

namespace team {
namespace {

// What a refused bank loan says: the remaining line of the credit-line mode; with a mode that is
// neither "分模式" nor "和模式" nothing follows the text.
QString BankRefusal(engine::Engine& e, bool longLoan) {
  // Only the modes "分模式" and "和模式" ask the engine for the remaining line. Any other mode leaves
  // the number empty.
  const rules::MaybeValue& mode = e.rules.FinanceRules.T31长贷模式;
  QString line;
  if (mode == QStringLiteral("分模式") || mode == QStringLiteral("和模式"))
    line = QString::number(engine::BankLoanLine(e, longLoan));
  return QStringLiteral("贷款可用余额不足,仅剩余") + line;
}

}  // namespace

QStringList LoanAmounts(const rules::MaybeValue& smallest) {
  QStringList amounts;
  // For a smallest loan of 20, the list is "20", "40", … "200".
  for (int i = 1; i <= 10; ++i) amounts << common::FormatNumber(i * smallest.number());
  return amounts;
}

LongLoanForm LoadLongLoan(engine::Engine& e) {
  const rules::融资规则& f = e.rules.FinanceRules;
  LongLoanForm form;
  form.amounts = LoanAmounts(f.T51长贷最小额度);
  form.timeLabel = QStringLiteral("贷款时间：每年") + f.T21长贷时间.text();
  form.interestLabel = QStringLiteral("财务费用：每年支付") + f.T61长贷息率.text() + QStringLiteral("%");
  return form;
}

// Only the exact text "2" selects a high-interest loan; anything else means a short-term loan.
ShortKind ShortKindOf(const QString& strLoan) {
  return strLoan == QStringLiteral("2") ? ShortKind::High : ShortKind::Short;
}

QString ShortKindName(ShortKind kind) {
  return kind == ShortKind::High ? QStringLiteral("高利贷") : QStringLiteral("短期贷款");
}

ShortLoanForm LoadShortLoan(engine::Engine& e, ShortKind kind) {
  const rules::融资规则& f = e.rules.FinanceRules;
  ShortLoanForm form;
  form.kind = kind;
  if (kind == ShortKind::High) {
    form.caption = QStringLiteral("高利贷款业务");
    form.timeLabel = QStringLiteral("贷款时间：随时");
    form.amounts = LoanAmounts(f.T53高贷最小额度);
    form.interestLabel = QStringLiteral("财务费用：高利贷支付") + f.T63高贷息率.text() + QStringLiteral("%");
  } else {
    form.caption = QStringLiteral("短期贷款业务");
    form.timeLabel = QStringLiteral("贷款时间：每季度初");
    form.amounts = LoanAmounts(f.T52短贷最小额度);
    form.interestLabel = QStringLiteral("财务费用：短期贷款支付") + f.T61短贷息率.text() + QStringLiteral("%");
  }
  return form;
}

QString RequestLongLoan(engine::Engine& e, const QString& years, const QString& amount) {
  if (years.isEmpty()) return QStringLiteral("请选择需要的长贷年限！");
  if (amount.isEmpty()) return QStringLiteral("请选择需要的长贷数量！");
  // The transaction starts after the input checks, so an empty choice never reaches the database.
  common::Transaction transaction(e.db());
  // The engine gets years and amount joined by ':', for example "03:40".
  if (!engine::TakeLongLoan(e, years + QLatin1Char(':') + amount)) return BankRefusal(e, true);
  common::RecordTeamOperation(e.ctx, QStringLiteral("长期贷款"), amount,
                              QStringLiteral("长期贷款：数量 ") + amount + QStringLiteral("，年限 ") + years);
  transaction.commit();
  return {};
}

QString RequestShortLoan(engine::Engine& e, ShortKind kind, const QString& amount) {
  if (amount.isEmpty()) return QStringLiteral("请选择需要的短期贷款数目！");
  common::Transaction transaction(e.db());
  if (kind == ShortKind::High) {
    if (!engine::TakeHighLoan(e, amount))
      return QStringLiteral("高利贷贷款可用余额不足,仅剩余") + QString::number(engine::HighLoanHeadroom(e));
  } else if (!engine::TakeShortLoan(e, amount)) {
    return BankRefusal(e, false);
  }
  const QString name = ShortKindName(kind);
  // The operation record carries the amount and the kind's name, for example "短期贷款：数量 40".
  common::RecordTeamOperation(e.ctx, name, amount, name + QStringLiteral("：数量 ") + amount);
  transaction.commit();
  return {};
}

}  // namespace team
