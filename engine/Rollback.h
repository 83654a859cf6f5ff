#pragma once
// The rollback: a company goes back to one of this year's step snapshots, which the rollback
// window offers; the login clears the snapshots when the instructor has taken the ability away.
#include <QString>
#include <QStringList>

#include "common/ProgramContext.h"
#include "engine/Engine.h"

namespace engine {

// The snapshots the rollback offers: entries of the snapshot folder whose name, split at "_", has
// CurrentCompany as its first part and "第" + year + "年" (the current year) as its second, in the
// order the file system gives them.
QStringList ListYearSnapshots(const common::ProgramContext& ctx);

// The rollback of the rollback window: no name gives "请选择备份文件" (shown plain, false). A rollback
// never undoes what others wrote: it is refused when, since the chosen snapshot was written, the
// company traded with another company (either side: a journal row of a trade, or one of its offers
// signed) or the instructor corrected it (an equity increase, the year's advertising taken back, a
// bankruptcy mark set or cleared); penalties are kept by the replay itself. Otherwise the present
// state is saved under the tag "回退", the chosen snapshot is replayed, CurrentStep and CurrentTime
// are reloaded and the operation record "业务回退" is written, the last three in one transaction.
// Every refusal or failure is shown through the context's messages and answers false; the company
// is then untouched.
bool RollBackToSnapshot(Engine& e, const QString& name);

// The login's part: when the company's 回退能力 is "0" every file of the snapshot folder is deleted
// (when the folder exists) and 回退能力 becomes "1" on the given connection.
void PurgeSnapshotsAtLogin(const common::ProgramContext& ctx, common::Database& db, const QString& company,
                           const QString& rollbackAbility);

}  // namespace engine
