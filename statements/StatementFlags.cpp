/*
 * Answers from 公司业务标志信息 whether a company has submitted this year's statements or advertising,
 * each through a prepared read matching a flag of '1'. The statement test also counts as done when
 * the instructor's working year differs from the year of CurrentTime.
 */
#include "statements/StatementFlags.h"

#include "common/Numbers.h"
#include "common/PreparedAhead.h"
#include "common/TimeCounter.h"

namespace statements {
namespace {

// Read every second by each team's office while the instructor's countdown runs.
const common::PreparedAhead kReadReportFlag(
    QStringLiteral("select 财务标志 from 公司业务标志信息 where 公司名称=? and 财务标志='1'"));
const common::PreparedAhead kReadAdFlag(
    QStringLiteral("select 广告标志 from 公司业务标志信息 where 公司名称=? and 广告标志='1'"));

}  // namespace

bool IsReportDone(common::ProgramContext& ctx, const QString& company) {
  common::Database& db = ctx.db();
  const bool submitted = !db.query(kReadReportFlag, {company}).isEmpty();
  const double instructorYear = common::LeadingNumber(db.scalar(QStringLiteral("select 年度业务点 from 系统参数")));
  // For example, 年度业务点 2 with CurrentTime in year 3 returns true even without a flag row.
  return submitted || instructorYear != static_cast<double>(common::YearOfTime(ctx.CurrentTime));
}

bool IsAdDone(common::Database& db, const QString& company) { return !db.query(kReadAdFlag, {company}).isEmpty(); }

}  // namespace statements
