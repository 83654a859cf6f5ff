/*
 * Changes the logged-in company's password and writes its operation record inside one transaction,
 * committing only when the change succeeded.
 */
#include "team/shell/TeamPassword.h"

#include "common/OperationLog.h"

namespace team {

common::PasswordChange ChangeTeamPassword(common::ProgramContext& ctx, const QString& oldPassword,
                                          const QString& newPassword, const QString& repeatPassword) {
  common::Transaction transaction(ctx.db());
  const common::PasswordChange outcome =
      common::ChangeCompanyPassword(ctx.db(), ctx.CurrentCompany, oldPassword, newPassword, repeatPassword);
  // Any refusal returns before the record is written, so no record is written for it.
  if (outcome != common::PasswordChange::Changed) return outcome;
  common::RecordTeamOperation(ctx, QStringLiteral("密码修改"), 0, QStringLiteral("修改登录密码"));
  transaction.commit();
  return outcome;
}

}  // namespace team
