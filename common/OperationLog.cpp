#include "common/OperationLog.h"

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/TimeCounter.h"

namespace common {
namespace {

// Every team action records one (the step change included).
const PreparedAhead kInsertRecord([](Backend backend) {
  return QStringLiteral(
             "insert into 记录操作(公司,年度,季度,当前业务,当前窗体,数量,摘要,时间,报表是否平) "
             "values(?,?,?,?,?,?,?,%1,?)")
      .arg(Dialect(backend).nowText());
});

const QString& InsertStatement(const Database& db) { return kInsertRecord.text(db.backend()); }

}  // namespace

const QString kNoCalculator = QStringLiteral("程序错误：没有安装自动报表计算器，无法记录操作。");

bool RecordTeamOperation(ProgramContext& ctx, const QString& screen, const QVariant& amount, const QString& summary) {
  // Without the calculator nobody can say whether the books balance: a program that forgot to
  // install it must not record "平" for every operation.
  if (!ctx.AutoStatementTotals) throw DbError(kNoCalculator);
  ctx.ViewCompany = ctx.CurrentCompany;
  ctx.ViewStep = ctx.CurrentStep;
  ctx.ViewTime = ctx.CurrentTime;
  const ClosingTotals totals = ctx.AutoStatementTotals(ctx);
  const bool balanced = LeadingNumber(totals.assets) == LeadingNumber(totals.liabilitiesAndEquity);
  Database& db = ctx.db();
  db.execute(InsertStatement(db),
             {ctx.CurrentCompany, QString::number(YearOfTime(ctx.CurrentTime)),
              QString::number(QuarterOfTime(ctx.CurrentTime)), ctx.CurrentStep, screen, ValueToText(amount), summary,
              balanced ? QStringLiteral("平") : QStringLiteral("不平")});
  return balanced;
}

void RecordInstructorOperation(ProgramContext& ctx, const QString& screen, const QVariant& amount,
                               const QString& summary) {
  Database& db = ctx.db();
  const QVariant null(QMetaType::fromType<QString>());
  db.execute(InsertStatement(db),
             {QStringLiteral("S1"), ctx.CurrentYear, null, null, screen, ValueToText(amount), summary, null});
}

}  // namespace common
