#include "engine/Position.h"

#include "common/Numbers.h"

namespace engine {

void LoadCurrentStep(Engine& e) {
  common::ProgramContext& ctx = e.ctx;
  const common::TextRows rows =
      e.db().query(QStringLiteral("select 当前业务, 当前时间 from 公司信息 where 公司 = ? order by 序号 limit 1"),
                   {ctx.CurrentCompany});
  if (rows.isEmpty()) throw common::DbError(QStringLiteral("公司信息中没有公司") + ctx.CurrentCompany);
  ctx.CurrentStep = rows.front().value(0);
  ctx.CurrentTime = rows.front().value(1);
}

QString LoadStepInfo(Engine& e) {
  return e.db().scalar(QStringLiteral("select 业务部门 from 业务链 where 业务名称 = ? limit 1"), {e.ctx.CurrentStep});
}

int StepNumber(common::Database& db, const QString& step) {
  return static_cast<int>(
      common::LeadingNumber(db.scalar(QStringLiteral("select 序号 from 业务链 where 业务名称 = ? limit 1"), {step})));
}

}  // namespace engine
