/*
 * Runs an action and writes its operation record in one transaction, committing only when the
 * action answers empty, and builds the record's summary text for the any-time windows.
 */
#include "team/dialogs/RecordedAction.h"

#include <QStringList>

#include "common/Database.h"
#include "common/OperationLog.h"

namespace team {

QString RunRecorded(common::ProgramContext& ctx, const std::function<QString()>& action, const OperationNote& note) {
  common::Transaction transaction(ctx.db());
  const QString answer = action();
  if (!answer.isEmpty()) return answer;  // the guard undoes whatever the action began
  common::RecordTeamOperation(ctx, note.screen, note.amount, note.summary);
  transaction.commit();
  return QString();
}

QString AnytimeSummary(const QString& window, const QStringList& labelValuePairs) {
  return window + QStringLiteral("： （　") + labelValuePairs.join(QStringLiteral("，　")) + QStringLiteral("　）");
}

}  // namespace team
