#pragma once
// A team's business action and its operation record as one transaction: the action's bookings and
// the record commit together, and a refused or failed action leaves neither.
#include <QString>
#include <QVariant>
#include <functional>

#include "common/ProgramContext.h"

namespace team {

// The operation record a successful action writes.
struct OperationNote {
  QString screen;
  QVariant amount;
  QString summary;
};

// Runs the action (it answers "" when done, else the refusal to show) inside one transaction; on ""
// writes the operation record and commits. Returns the action's answer; a database failure raises
// DbError with nothing written.
QString RunRecorded(common::ProgramContext& ctx, const std::function<QString()>& action, const OperationNote& note);

// The summary of an any-time window's operation record: the window's name, "： （　", the label and
// value pairs joined by "，　", and "　）" ("紧急采购： （　类型 原材料，　名称 R2　）").
QString AnytimeSummary(const QString& window, const QStringList& labelValuePairs);

}  // namespace team
