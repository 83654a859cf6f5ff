#pragma once
// The step walk: moves the logged-in company (CurrentCompany) from its business step to the step's
// successor in 业务链, one step per request of its players. A request passes, in order, the waits
// and questions of the current step (the instructor's stop point, the players' confirmation, the
// submitted statements), the cash of the company, the check of the step being left, a snapshot of
// the company's tables, the settlements of the step, and the move to the successor with the quarter
// counter, the reset of the line flags and the operation record. Everything the step change writes
// is one transaction: a refusal or a failure leaves the company where it was. Messages and the
// Yes/No questions go through the context's message routine, shown after the transaction ended.
#include <QString>

#include "engine/Engine.h"

namespace engine {

inline const QString kCashNegative = QStringLiteral("现金数量不足，无法进行企业经营，必须紧急筹资！");
inline const QString kSnapshotNotWritten = QStringLiteral("无法保存业务备份，不能推进到下一步：");

// The players' request to leave the current step (CurrentStep at CurrentTime, the position the
// program shows). False: the walk was not attempted (held by the instructor's stop point, statements
// not submitted, or the players answered No). True: the step engine ran, whether or not it moved the
// company, or the company stood elsewhere than shown, before or after the question (nothing is
// booked, and the context holds where it stands); the caller then refreshes its window.
bool AdvanceStep(Engine& e);

// Leaves `step` (always CurrentStep): cash, check, snapshot, settlements, move. Shows its own
// refusal or failure message; a failure leaves the database and CurrentTime as they were.
void RunStepEngine(Engine& e, const QString& step);

}  // namespace engine
