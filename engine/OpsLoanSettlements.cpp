// The settlements of loans, income tax and the management fee that the step walk books when a
// company leaves its steps. They check nothing (the exit check guarded the cash) and open no
// transaction of their own: they run inside the step change.
#include "common/Database.h"
#include "common/Ledger.h"
#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/RoundByRule.h"
#include "common/TimeCounter.h"
#include "engine/Settlements.h"

namespace engine {
namespace {

// Marks one loan row repaid by its 序号.
const common::PreparedAhead kMarkLoanRepaid(QStringLiteral("update 贷款融资 set 偿还标志 = '1' where 序号 = ?"));

using common::FormatNumber;

const QString kPay = QStringLiteral("付");
const QString kCash = QStringLiteral("C");

const common::PreparedAhead kReadDueLoans(
    QStringLiteral("select 序号, 数量 from 贷款融资 where 贷款类型 = ? and 公司 = ? and 到期时间 = ? order by 序号"));

// Loans of one type due at a quarter counter, whether or not already marked repaid: 序号 and amount.
common::TextRows DueLoans(Engine& e, const QString& type, int64_t dueTime) {
  // The due time is bound as a 64-bit integer against 到期时间.
  return e.db().query(kReadDueLoans, {type, e.ctx.CurrentCompany, QVariant::fromValue<qlonglong>(dueTime)});
}

void MarkRepaid(Engine& e, const QString& id) {
  // The 序号 text is converted with toLongLong, which gives 0 for text that is not a number.
  e.db().execute(kMarkLoanRepaid, {QVariant::fromValue<qlonglong>(id.toLongLong())});
}

// Principal and interest of a short or high-interest loan, repaid in one amount.
void RepayWithInterest(Engine& e, double amount, double rate, const QString& roundingRule, const QString& expenseType,
                       const QString& logType, const QString& summaryTail) {
  // Interest is amount × rate / 100 rounded by the named rule; for example 20 at rate 5 gives 1
  // before rounding, and the total of 21 leaves cash.
  const double interest = common::RoundByRule(e.ctx, amount * rate / 100, roundingRule);
  const double total = amount + interest;
  common::UpdateCash(e.ctx, QStringLiteral("-"), total);
  // Only the interest is booked as expense; the principal leaves cash without an expense row.
  common::RecordExpense(e.ctx, expenseType, interest, expenseType);
  common::WriteBusinessLog(e.ctx, {.业务类型 = logType,
                                   .数量 = total,
                                   .收付类型 = kPay,
                                   .摘要 = QStringLiteral("支付") + FormatNumber(total) + summaryTail,
                                   .TB = kCash,
                                   .TC = total,
                                   .TD = FormatNumber(amount),
                                   .TE = FormatNumber(interest),
                                   .TF = QStringLiteral("短期贷款")});
}

}  // namespace

void PayIncomeTax(Engine& e) {
  // The tax owed comes from the previous game year's balance sheet: in year 3 the row of 经营年度 "2"
  // is read.
  const QString year = QString::number(common::YearOfTime(e.ctx.CurrentTime) - 1);
  const double tax = common::LeadingNumber(
      e.db().scalar(QStringLiteral("select 应交税金 from T资产负债表 where 公司名称 = ? and 经营年度 = ? limit 1"),
                    {e.ctx.CurrentCompany, year}));
  // The cash update, expense and log are written whatever the tax amount, zero included.
  common::UpdateCash(e.ctx, QStringLiteral("-"), tax);
  common::RecordExpense(e.ctx, QStringLiteral("应付税金"), tax, QStringLiteral("应付税金"));
  common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("支付应付税"),
                                   .数量 = tax,
                                   .收付类型 = kPay,
                                   .摘要 = QStringLiteral("支付") + FormatNumber(tax) + QStringLiteral("W应付税"),
                                   .TB = kCash,
                                   .TC = tax,
                                   .TF = QStringLiteral("广告业务")});
}

void PayLongLoanInterest(Engine& e) {
  // Only open long loans are charged, each one separately and in 序号 order.
  const common::TextRows loans = e.db().query(
      QStringLiteral("select 序号, 数量 from 贷款融资 where 贷款类型 = '长期贷款' and 偿还标志 = '0' and 公司 = ? "
                     "order by 序号"),
      {e.ctx.CurrentCompany});
  const double rate = e.rules.FinanceRules.T61长贷息率.number();
  for (const common::TextRow& loan : loans) {
    // Interest is rounded per loan, not on the sum: a loan of 40 at rate 10 pays 4.
    const double interest =
        common::RoundByRule(e.ctx, common::LeadingNumber(loan.value(1)) * rate / 100, QStringLiteral("长贷利息"));
    common::UpdateCash(e.ctx, QStringLiteral("-"), interest);
    common::RecordExpense(e.ctx, QStringLiteral("长贷利息"), interest, QStringLiteral("长贷利息"));
    common::WriteBusinessLog(e.ctx,
                             {.业务类型 = QStringLiteral("支付长贷利息"),
                              .数量 = interest,
                              .业务代号 = loan.value(0),
                              .收付类型 = kPay,
                              .摘要 = QStringLiteral("支付") + FormatNumber(interest) + QStringLiteral("W长贷付息"),
                              .TB = kCash,
                              .TC = interest,
                              .TF = QStringLiteral("广告业务")});
  }
}

void RepayDueLongLoans(Engine& e) {
  // Long loans whose 到期时间 equals the current quarter counter are due; only the principal is paid
  // here, and interest is paid by PayLongLoanInterest.
  const common::TextRows loans = DueLoans(e, QStringLiteral("长期贷款"), common::TimeCounterValue(e.ctx.CurrentTime));
  for (const common::TextRow& loan : loans) {
    const double amount = common::LeadingNumber(loan.value(1));
    // The loan is marked repaid before cash is paid; both run inside the caller's step change, so
    // they stand or fall together.
    MarkRepaid(e, loan.value(0));
    common::UpdateCash(e.ctx, QStringLiteral("-"), amount);
    common::WriteBusinessLog(
        e.ctx, {.业务类型 = QStringLiteral("支付到期长贷"),
                .数量 = amount,
                .业务代号 = loan.value(0),
                .收付类型 = kPay,
                .摘要 = QStringLiteral("支付") + FormatNumber(amount) + QStringLiteral("W到期长贷贷款本金"),
                .TB = kCash,
                .TC = amount,
                .TF = QStringLiteral("广告业务")});
  }
}

// Unlike the long loans, the due counter comes from the caller.
void RepayDueShortLoans(Engine& e, int dueTime) {
  for (const common::TextRow& loan : DueLoans(e, QStringLiteral("短期贷款"), dueTime)) {
    MarkRepaid(e, loan.value(0));
    // The short rate from the finance rules sets the interest, rounded under the "短贷利息" rule.
    RepayWithInterest(e, common::LeadingNumber(loan.value(1)), e.rules.FinanceRules.T61短贷息率.number(),
                      QStringLiteral("短贷利息"), QStringLiteral("短贷利息"), QStringLiteral("短贷还本付息"),
                      QStringLiteral("W短贷本息"));
  }
}

// Same as the short loans but with the high-interest rate, and the row is marked repaid after the
// payment instead of before.
void RepayDueHighLoans(Engine& e, int dueTime) {
  for (const common::TextRow& loan : DueLoans(e, QStringLiteral("高利贷"), dueTime)) {
    RepayWithInterest(e, common::LeadingNumber(loan.value(1)), e.rules.FinanceRules.T63高贷息率.number(),
                      QStringLiteral("高贷利息"), QStringLiteral("高利贷利息"), QStringLiteral("高利贷还本付息"),
                      QStringLiteral("W高利贷本息"));
    MarkRepaid(e, loan.value(0));
  }
}

void PayManagementFee(Engine& e) {
  // A fixed fee from the key parameters, the same amount on every call.
  const double fee = e.rules.KeyParameters.T4管理费用.number();
  common::UpdateCash(e.ctx, QStringLiteral("-"), fee);
  common::RecordExpense(e.ctx, QStringLiteral("管理费用"), fee, QStringLiteral("管理费用"));
  common::WriteBusinessLog(e.ctx, {.业务类型 = QStringLiteral("支付管理费及其他"),
                                   .数量 = fee,
                                   .收付类型 = kPay,
                                   .摘要 = QStringLiteral("支付") + common::TimeToYearQuarterText(e.ctx.CurrentTime) +
                                           QStringLiteral("管理费用") + FormatNumber(fee) + QStringLiteral("W"),
                                   .TB = kCash,
                                   .TC = fee,
                                   .TF = QStringLiteral("产品研发")});
}

}  // namespace engine
