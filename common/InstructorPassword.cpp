/*
 * Checks and replaces the password stored as a hash in a 公司信息 row. The instructor and company
 * changes share ChangePassword, which does one read and one update. The first-login path asks
 * through AskFirstPassword, then StoreFirstPassword writes only over a password that is still
 * empty.
 */
#include "common/InstructorPassword.h"

#include "common/Password.h"
#include "common/TextCut.h"

namespace common {

namespace {

PasswordChange ChangePassword(Database& db, const QString& company, const QString& whose, const QString& oldPassword,
                              const QString& newPassword, const QString& repeatPassword, bool emptyAllowed) {
  // Only the first matching row is read. A missing row is a DbError rather than an outcome, since
  // there is nothing to check the old password against.
  const TextRows rows = db.query(QStringLiteral("select 密码 from 公司信息 where 公司 = ? limit 1"), {company});
  if (rows.isEmpty()) throw DbError(QStringLiteral("公司信息中没有%1的记录").arg(whose));
  // The old password is checked first, so a wrong old password is reported even when the new one
  // is empty or its repetition differs.
  if (!CheckPassword(rows[0][0], oldPassword)) return PasswordChange::WrongOld;
  if (newPassword.isEmpty() && !emptyAllowed) return PasswordChange::EmptyNew;
  if (repeatPassword != newPassword) return PasswordChange::RepeatDiffers;
  db.execute(QStringLiteral("update 公司信息 set 密码 = ? where 公司 = ?"), {HashPassword(newPassword), company});
  return PasswordChange::Changed;
}

}  // namespace

PasswordChange ChangeInstructorPassword(Database& db, const QString& oldPassword, const QString& newPassword,
                                        const QString& repeatPassword) {
  // The instructor is the row of company S1. The second text only names it in the missing-row
  // error, and an empty new password is refused here.
  return ChangePassword(db, QStringLiteral("S1"), QStringLiteral("教师（S1）"), oldPassword, newPassword,
                        repeatPassword, false);
}

PasswordChange ChangeCompanyPassword(Database& db, const QString& company, const QString& oldPassword,
                                     const QString& newPassword, const QString& repeatPassword) {
  return ChangePassword(db, company, company, oldPassword, newPassword, repeatPassword, true);
}

std::optional<QString> AskFirstPassword(platform::Messages& m) {
  constexpr int kPasswordLength = 10;  // the password boxes take at most 10 characters
  const std::optional<QString> first = m.secret(QStringLiteral("首次登录，请设置新密码"));
  if (!first) return std::nullopt;
  if (first->isEmpty()) {
    m.show(PasswordChangeMessage(PasswordChange::EmptyNew), platform::Icon::Information);
    return std::nullopt;
  }
  // An over-long first entry is refused before the repetition is asked for, so the user types it
  // only once.
  if (CharacterCount(*first) > kPasswordLength) {
    m.show(QStringLiteral("新密码不能超过10个字符"), platform::Icon::Information);
    return std::nullopt;
  }
  const std::optional<QString> again = m.secret(QStringLiteral("重复新密码"));
  if (!again) return std::nullopt;
  if (*again != *first) {
    m.show(PasswordChangeMessage(PasswordChange::RepeatDiffers), platform::Icon::Information);
    return std::nullopt;
  }
  return first;
}

bool StoreFirstPassword(Database& db, const QString& company, const QString& password) {
  // coalesce treats a null password like an empty one. The result is true only when exactly one
  // row changed, so a row given a password meanwhile gives false.
  return db.execute(QStringLiteral("update 公司信息 set 密码 = ? where 公司 = ? and coalesce(密码, '') = ''"),
                    {HashPassword(password), company}) == 1;
}

QString PasswordChangeMessage(PasswordChange outcome) {
  switch (outcome) {
    case PasswordChange::Changed:
      return QStringLiteral("新密码设定成功，请牢记");
    case PasswordChange::WrongOld:
      return QStringLiteral("旧密码错误，请重新输入");
    case PasswordChange::EmptyNew:
      return QStringLiteral("新密码不能为空");
    case PasswordChange::RepeatDiffers:
      return QStringLiteral("新密码两次输入不同，请重新输入");
  }
  return {};
}

}  // namespace common
