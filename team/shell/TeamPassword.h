#pragma once
// The logged-in company changes its login password: the old one is checked (a company without a
// password yet has an empty one), the new one is stored as a salted hash ("" when left empty), and
// an operation record says that the password was changed, never what it is.
#include <QString>

#include "common/InstructorPassword.h"
#include "common/ProgramContext.h"

namespace team {

// The change for CurrentCompany, with its operation record, in one transaction. Raises DbError.
common::PasswordChange ChangeTeamPassword(common::ProgramContext& ctx, const QString& oldPassword,
                                          const QString& newPassword, const QString& repeatPassword);

}  // namespace team
