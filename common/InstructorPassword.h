#pragma once
// Changing a password of 公司信息 (the instructor's row "S1" or a company's), kept as a salted hash.
#include <QString>

#include "common/Database.h"

namespace common {

enum class PasswordChange {
  Changed,       // the new password's hash is stored
  WrongOld,      // the old password does not match the stored one
  EmptyNew,      // no new password typed
  RepeatDiffers  // the repeated new password differs
};

// Checks in this order: the old password against the stored one (an empty stored value is "no
// password": only an empty old password matches), a new password typed, the repetition equal;
// then stores the hash of the new password. Raises DbError when the row "S1" is missing or a
// statement fails.
PasswordChange ChangeInstructorPassword(Database& db, const QString& oldPassword, const QString& newPassword,
                                        const QString& repeatPassword);

// The same for the row of `company`, where an empty new password is allowed: it stores "" (no
// password, as after a game reset). Joins the caller's transaction.
PasswordChange ChangeCompanyPassword(Database& db, const QString& company, const QString& oldPassword,
                                     const QString& newPassword, const QString& repeatPassword);

// The message shown for each outcome.
QString PasswordChangeMessage(PasswordChange outcome);

}  // namespace common
