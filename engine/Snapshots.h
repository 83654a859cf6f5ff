#pragma once
// Step snapshots: before a company leaves a business step its rows of the 23 company tables (and the
// state of the market orders it holds) are written to a file of the snapshot folder; the rollback
// puts a chosen file back. A file holds data rows, not statements: every value is quoted with its
// quotes doubled and its line breaks and backslashes escaped, a null is an empty unquoted field, so
// any value comes back exactly. The replay writes only the company's own rows, with bound values
// and the rows' own 序号, in one transaction; it leaves the penalty rows (记录罚分) and the
// company's password and presence stamp as they are.
//
// File layout (UTF-8, one record per line, blank lines ignored):
//   meridex-snapshot,1,<company>
//   table,<table>,<column>,...          one per table, in the fixed order, then its rows
//   row,<value>,...                     every column, 序号 first
//   orders,订单号,年度,选择公司,开始时间,完毕标志
//   order,<value>,...                   the market orders the company held
//   end
#include <QString>
#include <QStringList>

#include "common/ProgramContext.h"
#include "engine/Engine.h"

namespace engine {

// The 23 company tables of a snapshot, in file order.
const QStringList& SnapshotTables();

// BackupFolder + "csv/": where the snapshot files lie.
QString SnapshotFolder(const common::ProgramContext& ctx);

// company + "_第" + year + "年" + tag + "_第" + quarter + "季度_" + two-digit step number + step +
// ".csv", for the context's company and position.
QString SnapshotFileName(const common::ProgramContext& ctx, const QString& tag, int stepNumber);

// The 序号 of a step in 业务链 (0 when the chain has no such step).
int StepNumber(common::Database& db, const QString& step);

// Writes the snapshot of CurrentCompany at its position (tag "" before a step is left, "回退" before
// a rollback), replacing a file of the same name. Returns "" or the message saying why it could not
// be written (nothing is left half-written).
QString WriteStepSnapshot(Engine& e, const QString& tag);

// Puts the company's rows back from the named file of the snapshot folder, all or nothing (one
// transaction; joins the caller's). Returns "" or the message of the refusal or failure. A file of
// another company, an incomplete file or one whose tables no longer match the game database is
// refused before anything is written.
QString ReplayStepSnapshot(Engine& e, const QString& name);

// The snapshots the rollback offers: entries of the snapshot folder whose name, split at "_", has
// CurrentCompany as its first part and "第" + year + "年" (the current year) as its second, in the
// order the file system gives them.
QStringList ListYearSnapshots(const common::ProgramContext& ctx);

// The rollback of the rollback window: no name gives "请选择备份文件" (shown plain, false). Otherwise
// the present state is saved under the tag "回退", the chosen snapshot is replayed, CurrentStep and
// CurrentTime are reloaded and the operation record "业务回退" is written, the last three in one
// transaction. Every refusal or failure is shown through the context's messages and answers false;
// the company is then untouched.
bool RollBackToSnapshot(Engine& e, const QString& name);

// The login's part: when the company's 回退能力 is "0" every file of the snapshot folder is deleted
// (when the folder exists) and 回退能力 becomes "1" on the given connection.
void PurgeSnapshotsAtLogin(const common::ProgramContext& ctx, common::Database& db, const QString& company,
                           const QString& rollbackAbility);

}  // namespace engine
