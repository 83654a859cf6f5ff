#pragma once
// What a company must be able to pay before it leaves a business step, and what is booked when it
// leaves: the calculators behind the checks, the three small settlement groups, and the table that
// gives every step of the chain its check and its settlements. All of them work on CurrentCompany
// at CurrentTime; the calculators write nothing.
#include <QString>
#include <cstdint>

#include "engine/Engine.h"

namespace engine {

// Texts of the refusals.
inline const QString kCashShortToAdvance = QStringLiteral("现金数量不足以推进到下一步，必须紧急筹资！");
inline const QString kCashShortForMaintenance =
    QStringLiteral("现金数量不足以[支付维护费]不能推进到下一步，必须紧急筹资！");
inline const QString kEquityShort = QStringLiteral("权益不足，无法进行企业经营，必须紧急筹资！");
inline const QString kLinesNotUpdated = QStringLiteral("尚有部分生产线没有更新操作！");

// Cash needed to leave 广告业务: last year's income tax (T利润表.所得税 of year − 1), this year's
// interest on every open long loan (each rounded by 长贷利息) and the long loans due now (before the
// first year's shift of due times).
double CashForYearStart(Engine& e);
// The short-term (high-interest) loans due at that counter, open or not, with their interest
// rounded once on the sum.
double CashForShortLoansDue(Engine& e, int64_t dueTime);
double CashForHighLoansDue(Engine& e, int64_t dueTime);
// Units of R1 to R4 arriving now (one unit of money each).
double RawMaterialArrivals(Engine& e);
// The penalty of the undelivered orders of this year whose delivery window closes now, rounded
// once on their summed totals by 违约罚款.
double CashForOrderDefaults(Engine& e);
// The rents of this year listed in 记录租金.
double CashForRent(Engine& e);
// Whether the company's lines still wait for this step's update (生产完工情况 "未完"); with show,
// the message is shown when they do.
bool HasPendingLineUpdates(Engine& e, bool show);
// The closing owners' equity of the company's automatic balance sheet at its present position.
double ClosingEquity(Engine& e);

// The settlements of 广告业务: tax, long-loan interest, the first year's shift, due long loans.
void CloseAdvertisingStep(Engine& e);
// In year 1 every long loan of the company falls due four quarters earlier.
void ShiftFirstYearLongLoans(Engine& e);
// The settlements of a 短期贷款 step: due payables, then the arrivals of R1 to R5.
void ReceiveRawMaterials(Engine& e);

// The check of the step being left against the cash read before it: "" passes, otherwise the
// message to show. Shows nothing itself. The check of a 出售厂房 step first rebuilds the year's rent
// rows (kept even when it refuses).
QString CheckStepExit(Engine& e, const QString& step, double cash);
// The settlements of the step being left, in their order. Leaving 产品研发1X to 产品研发3X and
// 财务报表 raises CurrentTime by one (in memory) where the order says; the caller stores it.
void SettleStepExit(Engine& e, const QString& step);

}  // namespace engine
