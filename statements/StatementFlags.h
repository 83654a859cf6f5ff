#pragma once
// Whether a company has submitted this year's statements and this year's advertising
// (公司业务标志信息.财务标志 and 广告标志, "1" = submitted).
#include <QString>

#include "common/ProgramContext.h"

namespace statements {

// True when nothing is left for the current company to submit this year: its 财务标志 is "1", or
// the instructor's working year (系统参数.年度业务点) differs from the year of ctx.CurrentTime. The
// year test always uses CurrentTime, whatever company is passed; callers pass the current company.
bool IsReportDone(common::ProgramContext& ctx, const QString& company);

// True when the company has submitted this year's advertising (false without a flag row).
bool IsAdDone(common::Database& db, const QString& company);

}  // namespace statements
