/*
 * Works out what the current company must be able to pay before it leaves a business step at the
 * current quarter counter, and books what that step settles when it is left. Identify turns a step
 * name into a StepKind, plus a quarter for the per-quarter steps. CheckStepExit then tests that
 * kind's requirement against the cash the caller read, and SettleStepExit runs that kind's
 * settlement calls in a fixed order. The calculators only read, but the 出售厂房 check books rent rows
 * first. RaiseTime changes ctx.CurrentTime in memory only, and ClosingEquity overwrites the
 * context's View fields.
 */
#include "engine/StepChecks.h"

#include <cmath>

#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/RoundByRule.h"
#include "common/TimeCounter.h"
#include "engine/OpsDelivery.h"
#include "engine/Settlements.h"
#include "statements/AutoStatements.h"

namespace engine {
namespace {

// coalesce makes a null 开始时间 count the same as an empty one, so both kinds of order are read as
// open.
const common::PreparedAhead kReadOpenOrders(
    QStringLiteral("select 条件1, 总额 from 市场订单 where 选择公司 = ? and 年度 = ? and coalesce(开始时间, '') = ''"));

const common::PreparedAhead kReadLoansDue(
    QStringLiteral("select 数量 from 贷款融资 where 公司 = ? and 贷款类型 = ? and 到期时间 = ?"));
const common::PreparedAhead kReadRents(QStringLiteral("select 租金 from 记录租金 where 公司 = ? and 年度 = ?"));
// Only the first row by 序号 is read, so that row alone decides whether the lines are still waiting.
const common::PreparedAhead kReadLinesUpdated(
    QStringLiteral("select 生产完工情况 from 生产线完工情况 where 公司 = ? order by 序号 limit 1"));

// The quarter counter as a number.
int64_t Now(Engine& e) { return common::TimeCounterValue(e.ctx.CurrentTime); }

// Sum of 数量 of the company's loans of one type due at that counter, whatever their repayment flag.
double LoansDue(Engine& e, const QString& type, int64_t dueTime) {
  // The counter is bound as a qlonglong so the 64-bit value is not narrowed.
  return common::SumOfWholeNumbers(e.db(), kReadLoansDue,
                                   {e.ctx.CurrentCompany, type, QVariant::fromValue<qlonglong>(dueTime)});
}

// The kinds of steps of the chain: a fixed step of the year, or one of the seven steps of a
// quarter ("短期贷款" + quarter digit + "X").
enum class StepKind {
  Unknown,
  Advertising,
  LongLoans,
  ShortLoans,
  RawOrders,
  BuyFactory,
  Production,
  Delivery,
  SellFactory,
  Research,
  MarketDevelopment,
  Certification,
  Statements
};

struct StepId {
  StepKind kind = StepKind::Unknown;
  int quarter = 0;  // 1..4 for the steps of a quarter
};

// The fixed steps must match the whole name. A quarter step must be six characters: a
// four-character name, a quarter digit and 'X'. For example, "短期贷款2X" gives {ShortLoans, 2}. Any
// other text gives Unknown with quarter 0.
StepId Identify(const QString& step) {
  if (step == QStringLiteral("广告业务")) return {StepKind::Advertising, 0};
  if (step == QStringLiteral("长期贷款")) return {StepKind::LongLoans, 0};
  if (step == QStringLiteral("市场开拓")) return {StepKind::MarketDevelopment, 0};
  if (step == QStringLiteral("相关认证")) return {StepKind::Certification, 0};
  if (step == QStringLiteral("财务报表")) return {StepKind::Statements, 0};
  if (step.size() != 6 || step.at(5) != QLatin1Char('X')) return {};
  // digitValue gives -1 for a non-digit, which the range check below turns into Unknown.
  const int q = step.at(4).digitValue();
  if (q < 1 || q > 4) return {};
  static const QList<QPair<QString, StepKind>> kQuarterSteps = {
      {QStringLiteral("短期贷款"), StepKind::ShortLoans}, {QStringLiteral("原料订单"), StepKind::RawOrders},
      {QStringLiteral("购买厂房"), StepKind::BuyFactory}, {QStringLiteral("生产管理"), StepKind::Production},
      {QStringLiteral("订单交货"), StepKind::Delivery},   {QStringLiteral("出售厂房"), StepKind::SellFactory},
      {QStringLiteral("产品研发"), StepKind::Research}};
  const QString name = step.left(4);
  for (const auto& [prefix, kind] : kQuarterSteps)
    if (name == prefix) return {kind, q};
  return {};
}

// The counter is stored back as decimal text, so "7" becomes "8".
void RaiseTime(Engine& e) { e.ctx.CurrentTime = QString::number(Now(e) + 1); }

}  // namespace

double CashForYearStart(Engine& e) {
  common::Database& db = e.db();
  const QString& company = e.ctx.CurrentCompany;
  const int64_t t = Now(e);
  const double tax = common::LeadingNumber(
      db.scalar(QStringLiteral("select 所得税 from T利润表 where 公司名称 = ? and 经营年度 = ? limit 1"),
                {company, QString::number(common::YearOfTime(t) - 1)}));
  double interest = 0;
  const double rate = e.rules.FinanceRules.T61长贷息率.number();
  // Each loan's interest is rounded on its own, unlike the short loans, which round once on the
  // sum. For example, loans of 20 and 30 at rate 10 give Round(2) + Round(3).
  for (const common::TextRow& row :
       db.query(QStringLiteral("select 数量 from 贷款融资 where 公司 = ? and 贷款类型 = '长期贷款' and 偿还标志 = '0' "
                               "order by 序号"),
                {company}))
    interest +=
        common::RoundByRule(e.ctx, common::LeadingNumber(row.value(0)) * rate / 100, QStringLiteral("长贷利息"));
  // This counts the long loans due at t as they stand, before ShiftFirstYearLongLoans moves any
  // due times.
  const double due = LoansDue(e, QStringLiteral("长期贷款"), t);
  return tax + interest + due;
}

double CashForShortLoansDue(Engine& e, int64_t dueTime) {
  const double sum = LoansDue(e, QStringLiteral("短期贷款"), dueTime);
  const double rate = e.rules.FinanceRules.T61短贷息率.number();
  // For example, loans due of 40 at rate 5 give 40 + Round(2).
  return sum + common::RoundByRule(e.ctx, sum * rate / 100, QStringLiteral("短贷利息"));
}

double CashForHighLoansDue(Engine& e, int64_t dueTime) {
  const double sum = LoansDue(e, QStringLiteral("高利贷"), dueTime);
  const double rate = e.rules.FinanceRules.T63高贷息率.number();
  return sum + common::RoundByRule(e.ctx, sum * rate / 100, QStringLiteral("高贷利息"));
}

double RawMaterialArrivals(Engine& e) {
  double units = 0;
  // Each arriving unit counts as one unit of cash.
  for (const char* material : {"R1", "R2", "R3", "R4"}) units += DueRawQuantity(e, QString::fromLatin1(material));
  return units;
}

double CashForOrderDefaults(Engine& e) {
  const int64_t t = Now(e);
  const int64_t q = common::QuarterOfTime(t);
  double sum = 0;
  for (const common::TextRow& row :
       e.db().query(kReadOpenOrders, {e.ctx.CurrentCompany, QString::number(common::YearOfTime(t))})) {
    // DeliveryWindowClosed decides from 条件1 and the current quarter whether an order's total joins
    // the sum.
    if (DeliveryWindowClosed(row.value(0), q)) sum += common::LeadingNumber(row.value(1));
  }
  // When no order qualifies, 0 is returned without applying any rounding rule.
  if (sum <= 0) return 0;
  // The rate is a percentage: totals of 100 at rate 20 give Round(20).
  return common::RoundByRule(e.ctx, sum * (e.rules.KeyParameters.T1违约扣款率.number() / 100),
                             QStringLiteral("违约罚款"));
}

double CashForRent(Engine& e) {
  return common::SumOfWholeNumbers(e.db(), kReadRents,
                                   {e.ctx.CurrentCompany, QString::number(common::YearOfTime(Now(e)))});
}

bool HasPendingLineUpdates(Engine& e, bool show) {
  const common::TextRows rows = e.db().query(kReadLinesUpdated, {e.ctx.CurrentCompany});
  // No row, or a first row other than "未完", means nothing is pending, and no message is shown.
  if (rows.isEmpty() || rows.front().value(0) != QStringLiteral("未完")) return false;
  if (show) e.messages().show(kLinesNotUpdated, platform::Icon::Information);
  return true;
}

double ClosingEquity(Engine& e) {
  common::ProgramContext& ctx = e.ctx;
  // The View fields are set to the current position so the automatic statements are computed for
  // it. Whatever they held before is lost.
  ctx.ViewCompany = ctx.CurrentCompany;
  ctx.ViewTime = ctx.CurrentTime;
  ctx.ViewStep = ctx.CurrentStep;
  return common::LeadingNumber(statements::ComputeAutoStatements(ctx, e.rules).currentEquity());
}

void ShiftFirstYearLongLoans(Engine& e) {
  // The shift applies only in year 1, and it moves every long loan of the company, whatever its
  // repayment flag.
  if (common::YearOfTime(Now(e)) != 1) return;
  e.db().execute(QStringLiteral("update 贷款融资 set 到期时间 = 到期时间 - 4 where 公司 = ? and 贷款类型 = '长期贷款'"),
                 {e.ctx.CurrentCompany});
}

// The due long loans are repaid only after the first year's shift of due times.
void CloseAdvertisingStep(Engine& e) {
  PayIncomeTax(e);
  PayLongLoanInterest(e);
  ShiftFirstYearLongLoans(e);
  RepayDueLongLoans(e);
}

void ReceiveRawMaterials(Engine& e) {
  PayDuePayables(e);
  int q[5];
  // Five quantities, R1 to R5, are captured before CloseDueRawOrders runs, and the booking below
  // uses these saved values.
  for (int k = 0; k < 5; ++k) q[k] = DueRawQuantity(e, QStringLiteral("R%1").arg(k + 1));
  CloseDueRawOrders(e);
  BookRawMaterialArrival(e, q[0], q[1], q[2], q[3], q[4]);
}

QString CheckStepExit(Engine& e, const QString& step, double cash) {
  const StepId id = Identify(step);
  const int64_t t = Now(e);
  // An amount equal to the cash passes: with cash 10, a need of 10 returns "".
  const auto refuseAbove = [cash](double amount, const QString& message) {
    return amount > cash ? message : QString();
  };
  switch (id.kind) {
    case StepKind::Advertising:
      return refuseAbove(CashForYearStart(e), kCashShortToAdvance);
    case StepKind::LongLoans:
      // This checks the same counter t at which SettleStepExit repays short and high loans for
      // this step.
      return refuseAbove(CashForShortLoansDue(e, t) + CashForHighLoansDue(e, t), kCashShortToAdvance);
    case StepKind::ShortLoans:
      return refuseAbove(RawMaterialArrivals(e), kCashShortToAdvance);
    case StepKind::Production:
      return HasPendingLineUpdates(e, false) ? kLinesNotUpdated : QString();
    case StepKind::Delivery:
      return refuseAbove(CashForOrderDefaults(e), kCashShortToAdvance);
    case StepKind::SellFactory:
      // The rent rows are written before the check and stay even when the check refuses.
      BookFactoryRents(e);
      return refuseAbove(CashForRent(e), kCashShortToAdvance);
    case StepKind::Research: {
      const double fee = e.rules.KeyParameters.T4管理费用.number();
      // In quarter 4 only the management fee is checked. In quarters 1 to 3 the loans due at t+1
      // are added too, because settling this step raises the counter to t+1 and repays them.
      if (id.quarter == 4) return refuseAbove(fee, kCashShortToAdvance);
      return refuseAbove(CashForShortLoansDue(e, t + 1) + CashForHighLoansDue(e, t + 1) + fee, kCashShortToAdvance);
    }
    case StepKind::Certification:
      return refuseAbove(PayLineMaintenance(e, false), kCashShortForMaintenance);
    case StepKind::Statements:
      // Equity of exactly 0 passes.
      return ClosingEquity(e) < 0 ? kEquityShort : QString();
    case StepKind::RawOrders:
    case StepKind::BuyFactory:
    case StepKind::MarketDevelopment:
    case StepKind::Unknown:
      break;
  }
  return {};
}

void SettleStepExit(Engine& e, const QString& step) {
  const StepId id = Identify(step);
  switch (id.kind) {
    case StepKind::Advertising:
      CloseAdvertisingStep(e);
      break;
    case StepKind::LongLoans: {
      // The counter is narrowed to int for the repayment calls.
      const int due = static_cast<int>(Now(e));
      RepayDueShortLoans(e, due);
      RepayDueHighLoans(e, due);
      break;
    }
    case StepKind::ShortLoans:
      ReceiveRawMaterials(e);
      break;
    case StepKind::Production:
      CollectDueReceivables(e);
      break;
    case StepKind::Delivery:
      DefaultOverdueOrders(e);
      break;
    case StepKind::SellFactory:
      PayFactoryRents(e);
      break;
    case StepKind::Research:
      CheckProductsDone(e);
      PayManagementFee(e);
      // Quarter 4 does not raise the counter here. For the year's end, the 财务报表 step raises it.
      if (id.quarter < 4) {
        RaiseTime(e);
        const int due = static_cast<int>(Now(e));
        RepayDueShortLoans(e, due);
        RepayDueHighLoans(e, due);
      }
      break;
    case StepKind::MarketDevelopment:
      CheckMarketsDone(e);
      break;
    case StepKind::Certification:
      CheckIsoDone(e);
      PayLineMaintenance(e, true);
      DepreciateLines(e);
      break;
    case StepKind::Statements:
      // Leaving the statements also resets the company's 财务标志 to '0' and deletes all of its 记录企业交易
      // rows.
      RaiseTime(e);
      e.db().execute(QStringLiteral("update 公司业务标志信息 set 财务标志 = '0' where 公司名称 = ?"),
                     {e.ctx.CurrentCompany});
      e.db().execute(QStringLiteral("delete from 记录企业交易 where 公司 = ?"), {e.ctx.CurrentCompany});
      break;
    case StepKind::RawOrders:
    case StepKind::BuyFactory:
    case StepKind::Unknown:
      break;
  }
}

}  // namespace engine
