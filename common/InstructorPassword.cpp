#include "common/InstructorPassword.h"

#include "common/Password.h"

namespace common {

PasswordChange ChangeInstructorPassword(Database& db, const QString& oldPassword, const QString& newPassword,
                                        const QString& repeatPassword) {
  const TextRows rows = db.query(QStringLiteral("select 密码 from 公司信息 where 公司 = 'S1' limit 1"));
  if (rows.isEmpty()) throw DbError(QStringLiteral("公司信息中没有教师（S1）的记录"));
  if (!CheckPassword(rows[0][0], oldPassword)) return PasswordChange::WrongOld;
  if (newPassword.isEmpty()) return PasswordChange::EmptyNew;
  if (repeatPassword != newPassword) return PasswordChange::RepeatDiffers;
  db.execute(QStringLiteral("update 公司信息 set 密码 = ? where 公司 = 'S1'"), {HashPassword(newPassword)});
  return PasswordChange::Changed;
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
