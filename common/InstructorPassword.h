#pragma once
// Changing a password of 公司信息 (the instructor's row "S1" or a company's), kept as a salted hash.
#include <QString>
#include <optional>

#include "common/Database.h"
#include "platform/Messages.h"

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

// A row without a password (a new game database, a reset game) gets one at its first login: the new
// password is asked for twice through the message routine. The password, or nullopt when cancelled
// or refused (empty, longer than 10 characters, the repetition differing; the reason shown).
std::optional<QString> AskFirstPassword(platform::Messages& m);

// Stores the first password of `company`: one conditional update on a still empty password. False
// when the row has a password by now (set by another program meanwhile).
bool StoreFirstPassword(Database& db, const QString& company, const QString& password);

// The message shown for each outcome.
QString PasswordChangeMessage(PasswordChange outcome);

}  // namespace common
