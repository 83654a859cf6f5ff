/*
 * Short reads and one insert on the game database, all through the context's connection.
 * GetImportantParam checks its column against the compiled-in schema before putting the name into
 * the statement text. The selection-stop read is declared ahead, so readAhead can send it as well.
 */
#include "common/Routines.h"

#include "common/PreparedAhead.h"
#include "common/Schema.h"

namespace common {

void AddLoanRecord(ProgramContext& ctx, const QString& loanType, const QString& amount, const QString& dueTime,
                   const QString& company, const QString& startTime, const QString& paidOutFlag,
                   const QString& repaidFlag) {
  // insertRow takes the values by position, for the columns of 贷款融资 other than the auto-numbered
  // one.
  ctx.db().insertRow(QStringLiteral("贷款融资"),
                     {loanType, amount, dueTime, company, startTime, paidOutFlag, repaidFlag});
}

QString GetImportantParam(ProgramContext& ctx, const QString& column) {
  static const QString kTable = QStringLiteral("规则库_重要参数");
  const Table* table = Schema::game().table(kTable);
  if (!table || table->indexOf(column) < 0) throw DbError(QStringLiteral("%1没有“%2”列").arg(kTable, column));
  // The name is a column of the schema, so it may stand in the statement text.
  return ctx.db().scalar(QStringLiteral("select %1 from %2 limit 1").arg(column, kTable));
}

namespace {

const PreparedAhead kReadSelectionStop(
    QStringLiteral("select 停止指令 from 市场竞单辅助 where 停止指令 = '1' limit 1"));

}  // namespace

StatementCall SelectionStopRead() { return {kReadSelectionStop, {}}; }

// Any row means stopped: the statement selects only rows whose 停止指令 is '1', and at most one.
bool IsSelectionStopped(ProgramContext& ctx) { return !ctx.db().query(kReadSelectionStop).isEmpty(); }

QString GetCompanyBusiness(ProgramContext& ctx, const QString& company) {
  return ctx.db().scalar(QStringLiteral("select 当前业务 from 公司信息 where 公司 = ? limit 1"), {company});
}

QString GetCompanyTime(ProgramContext& ctx, const QString& company) {
  return ctx.db().scalar(QStringLiteral("select 当前时间 from 公司信息 where 公司 = ? limit 1"), {company});
}

}  // namespace common
