/*
 * Swaps the context's company, time and step to another company for a scope and puts the previous
 * values back on destruction.
 */
#include "team/shell/OwnCompany.h"

#include "common/PreparedAhead.h"

namespace team {
namespace {

// Read every second by the office's countdown when the context shows another company.
const common::PreparedAhead kReadPosition(QStringLiteral("select 当前时间, 当前业务 from 公司信息 where 公司 = ?"));

}  // namespace

OwnCompany::OwnCompany(common::ProgramContext& ctx, const QString& company) : ctx_(ctx) {
  // Nothing is swapped or restored when the context already shows this company.
  if (ctx.CurrentCompany == company) return;
  const common::TextRows rows = ctx.db().query(kReadPosition, {company});
  company_ = ctx.CurrentCompany;
  time_ = ctx.CurrentTime;
  step_ = ctx.CurrentStep;
  swapped_ = true;
  ctx.CurrentCompany = company;
  // A company without a 公司信息 row gets an empty time and step.
  ctx.CurrentTime = rows.isEmpty() ? QString() : rows[0].value(0);
  ctx.CurrentStep = rows.isEmpty() ? QString() : rows[0].value(1);
}

OwnCompany::~OwnCompany() {
  if (!swapped_) return;
  ctx_.CurrentCompany = company_;
  ctx_.CurrentTime = time_;
  ctx_.CurrentStep = step_;
}

}  // namespace team
