#pragma once
// What the set-up windows of the opening position share: they read the template company "U1" and
// write every company U1..U{CompanyCount} at once, each save in one transaction.
#include <QString>
#include <optional>

#include "common/ProgramContext.h"

namespace instructor {

inline const QString kTemplateCompany = QStringLiteral("U1");

// Whether a company has left its opening position (quarter counter 1, step 广告业务).
bool GameHasStarted(common::Database& db);

// A set-up save rewrites every company: once a company has moved, the instructor confirms first.
// True when the save may go on (no company moved, or the answer was Yes).
bool ConfirmTemplateRewrite(common::ProgramContext& ctx);

// A typed number of a set-up field: an empty field is 0; nullopt for a text that is no number.
std::optional<double> TypedNumber(const QString& text);

// Parses a typed field; on a text that is no number shows "<what>必须是数字" and returns nullopt.
std::optional<double> TypedNumberOrRefuse(common::ProgramContext& ctx, const QString& text, const QString& what);

}  // namespace instructor
