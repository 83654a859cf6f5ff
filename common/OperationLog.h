#pragma once
// The operation log 记录操作: one row for every action of a user that changes the game, read per
// company by the instructor. The writers stamp the row with the context and write what the caller
// gives; a failing statement raises DbError.
#include <QString>
#include <QVariant>

#include "common/ProgramContext.h"

namespace common {

// One row for CurrentCompany (year and quarter of CurrentTime, CurrentStep, the server's clock).
// Sets ViewCompany, ViewTime and ViewStep to the current company's values (they keep them), asks
// the context's automatic statements for the two closing totals of the balance sheet and records
// "平" when they are equal as numbers (leading-number conversion, no tolerance), else "不平".
// Returns whether they are equal. Without a calculator in the context (a program error) nothing is
// written and DbError with kNoCalculator is raised, so the operation is undone and the fault shown.
extern const QString kNoCalculator;
bool RecordTeamOperation(ProgramContext& ctx, const QString& screen, const QVariant& amount, const QString& summary);

// One row for "S1" with 年度 = CurrentYear; 季度, 当前业务 and 报表是否平 stay null.
void RecordInstructorOperation(ProgramContext& ctx, const QString& screen, const QVariant& amount,
                               const QString& summary);

}  // namespace common
