#pragma once
// Step snapshots: before a company leaves a business step its rows of the 23 company tables (and the
// state of the market orders it holds) are written to a file of the snapshot folder (the record
// format: engine/SnapshotFormat.h); the replay puts a file back. The replay writes only the
// company's own rows, with bound values and the rows' own 序号, in one transaction; it leaves the
// penalty rows (记录罚分) and the company's password and presence stamp as they are.
#include <QString>

#include "common/ProgramContext.h"
#include "engine/Engine.h"

namespace engine {

// BackupFolder + "csv/": where the snapshot files lie.
QString SnapshotFolder(const common::ProgramContext& ctx);

// company + "_第" + year + "年" + tag + "_第" + quarter + "季度_" + two-digit step number + step +
// ".csv", for the context's company and position.
QString SnapshotFileName(const common::ProgramContext& ctx, const QString& tag, int stepNumber);

// Writes the snapshot of CurrentCompany at its position (tag "" before a step is left, "回退" before
// a rollback), replacing a file of the same name. Returns "" or the message saying why it could not
// be written (nothing is left half-written).
QString WriteStepSnapshot(Engine& e, const QString& tag);
// The same, with the 序号 of CurrentStep in 业务链 that the caller has read already.
QString WriteStepSnapshot(Engine& e, const QString& tag, int stepNumber);

// The read the next snapshot of CurrentCompany at its position makes, to be sent ahead with the
// step change's first reads; an empty statement when it is not known yet (the first snapshot of a
// year on this connection).
common::StatementCall StepSnapshotRead(Engine& e);

struct SnapshotContent;

// Reads and checks the named file of the snapshot folder as ReplayStepSnapshot does, without
// writing anything. Returns "" or the message of the refusal.
QString ReadStepSnapshot(Engine& e, const QString& name, SnapshotContent* content);

// Puts the company's rows back from the named file of the snapshot folder, all or nothing (one
// transaction; joins the caller's). Returns "" or the message of the refusal or failure. A file of
// another company, an incomplete file or one whose tables no longer match the game database is
// refused before anything is written.
QString ReplayStepSnapshot(Engine& e, const QString& name);

}  // namespace engine
