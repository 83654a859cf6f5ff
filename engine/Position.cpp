/*
 * Reads the company's business step and quarter counter from its lowest-序号 公司信息 row into the
 * context, optionally together with the instructor's stop point in the same query. It also looks
 * up a step's department and 序号 in 业务链.
 */
#include "engine/Position.h"

#include "common/Numbers.h"
#include "common/PreparedAhead.h"

namespace engine {
namespace {

const common::PreparedAhead kReadPosition(
    QStringLiteral("select 当前业务, 当前时间 from 公司信息 where 公司 = ? order by 序号 limit 1"));
const common::PreparedAhead kReadPositionAndStopPoint(
    QStringLiteral("select 当前业务, 当前时间, (select 业务停止点 from 系统参数 limit 1) from 公司信息 "
                   "where 公司 = ? order by 序号 limit 1"));

// The position read by `sql` (its first two columns); the row, for the columns after them.
common::TextRow ReadPosition(Engine& e, const QString& sql) {
  common::ProgramContext& ctx = e.ctx;
  // With no row for the company this throws DbError before touching the context, so CurrentStep
  // and CurrentTime keep their old values.
  const common::TextRows rows = e.db().query(sql, {ctx.CurrentCompany});
  if (rows.isEmpty()) throw common::DbError(QStringLiteral("公司信息中没有公司") + ctx.CurrentCompany);
  ctx.CurrentStep = rows.front().value(0);
  ctx.CurrentTime = rows.front().value(1);
  return rows.front();
}

}  // namespace

void LoadCurrentStep(Engine& e) { ReadPosition(e, kReadPosition); }

// Column 2 is the subquery's 业务停止点.
QString LoadCurrentStepAndStopPoint(Engine& e) { return ReadPosition(e, kReadPositionAndStopPoint).value(2); }

common::StatementCall PositionAndStopPointRead(const QString& company) {
  return {kReadPositionAndStopPoint, {company}};
}

QString LoadStepInfo(Engine& e) {
  return e.db().scalar(QStringLiteral("select 业务部门 from 业务链 where 业务名称 = ? limit 1"), {e.ctx.CurrentStep});
}

int StepNumber(common::Database& db, const QString& step) {
  // The 序号 text is parsed by its leading number and truncated to int.
  return static_cast<int>(
      common::LeadingNumber(db.scalar(QStringLiteral("select 序号 from 业务链 where 业务名称 = ? limit 1"), {step})));
}

}  // namespace engine
