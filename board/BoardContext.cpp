/*
 * Builds board contexts either from the program's own state or from a company's 公司信息 row, and
 * gives the step kind by prefix.
 */
#include "board/BoardContext.h"

#include "common/Database.h"
#include "common/ProgramContext.h"

namespace board {

bool BoardContext::interactive() const { return viewMode == QStringLiteral("动推"); }
bool BoardContext::showsEquity() const { return showInstantEquity == QStringLiteral("显示"); }

BoardContext OwnBoardContext(const common::ProgramContext& ctx) {
  return {ctx.CurrentCompany, ctx.CurrentTime, ctx.CurrentStep, ctx.BoardViewMode, ctx.ShowInstantEquity};
}

BoardContext CompanyBoardContext(common::Database& db, const QString& company) {
  const common::TextRow row =
      db.query(QStringLiteral("select 当前时间, 当前业务 from 公司信息 where 公司 = ?"), {company}).value(0);
  return {company, row.value(0), row.value(1), QStringLiteral("基本"), QStringLiteral("显示")};
}

// QString::left returns the whole string when it has four characters or fewer, so such a step is
// its own kind.
QString StepKind(const QString& step) { return step.left(4); }

}  // namespace board
