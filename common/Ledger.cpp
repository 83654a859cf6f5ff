/*
 * Books a company's money movements: inserts into 记录费用, 日志 and 记录其他收支, and updates of 记录现金, each
 * through a statement prepared ahead once. Rows take their year and quarter from CurrentTime. The
 * two booking tables also take that time as a number, which RegisteredTime checks before anything
 * is written.
 */
#include "common/Ledger.h"

#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/TimeCounter.h"

namespace common {
namespace {

// The bookings of every step change and operation.
const PreparedAhead kInsertExpense([](Backend) { return PositionalInsert(QStringLiteral("记录费用")); });
const PreparedAhead kInsertJournal([](Backend) { return PositionalInsert(QStringLiteral("日志")); });
const PreparedAhead kInsertOtherInOut([](Backend) { return PositionalInsert(QStringLiteral("记录其他收支")); });
// The server changes the cash relative to the stored value in one statement, so no read of 现金 is
// needed first.
const PreparedAhead kAddCash(QStringLiteral("update 记录现金 set 现金 = 现金 + ? where 公司 = ?"));
const PreparedAhead kTakeCash(QStringLiteral("update 记录现金 set 现金 = 现金 - ? where 公司 = ?"));

// 登记时间 is numeric: a row whose time is missing or no number would be unreadable for every
// reader that compares it, so such a booking is refused.
double RegisteredTime(const ProgramContext& ctx, const char* table) {
  // A text that parses becomes the stored 登记时间 as it is. An empty or non-numeric text throws,
  // naming the table, before any row is inserted.
  const auto time = ParseNumber(ctx.CurrentTime);
  if (!time)
    throw DbError(QStringLiteral("%1: the current time \"%2\" is no quarter counter")
                      .arg(QString::fromUtf8(table), ctx.CurrentTime));
  return *time;
}

}  // namespace

void RecordExpense(ProgramContext& ctx, const QString& expenseType, double amount, const QString& item) {
  const double time = RegisteredTime(ctx, "记录费用");
  ctx.db().insertRow(
      QStringLiteral("记录费用"),
      {ctx.CurrentCompany, QVariant::fromValue<qlonglong>(YearOfTime(ctx.CurrentTime)),
       QString::number(QuarterOfTime(ctx.CurrentTime)), expenseType, amount, item, time, ctx.CurrentStep});
}

void WriteBusinessLog(ProgramContext& ctx, const 日志行& row) {
  ctx.db().insertRow(QStringLiteral("日志"),
                     {ctx.CurrentCompany, QString::number(YearOfTime(ctx.CurrentTime)),
                      QString::number(QuarterOfTime(ctx.CurrentTime)), row.业务类型, row.数量, row.业务代号,
                      row.收付类型, row.摘要, row.TA, row.TB, row.TC, row.TD, row.TE, row.TF});
}

void UpdateCash(ProgramContext& ctx, const QString& sign, double amount) {
  // Any sign other than "+" or "-" returns without running a statement, so no cash row is touched.
  if (sign != QStringLiteral("+") && sign != QStringLiteral("-")) return;
  ctx.db().execute(sign == QStringLiteral("+") ? kAddCash : kTakeCash, {amount, ctx.CurrentCompany});
}

void RecordOtherInOut(ProgramContext& ctx, const QString& company, const QString& kind, double amount,
                      const QString& item) {
  // Unlike RecordExpense, the company comes from the caller, so one step can book a row for
  // another company than CurrentCompany.
  const double time = RegisteredTime(ctx, "记录其他收支");
  ctx.db().insertRow(QStringLiteral("记录其他收支"), {company, QString::number(YearOfTime(ctx.CurrentTime)),
                                                      QString::number(QuarterOfTime(ctx.CurrentTime)), kind, amount,
                                                      item, time, ctx.CurrentStep.left(4)});
}

}  // namespace common
