/*
 * Loads the two certificate rows of 规则库_资格认证 by type with one shared statement, taking columns 1
 * and 2 of each by position as numbers. Each row is looked up on its own, so a missing row empties
 * only its own pair of members.
 */
#include "rules/CertificationRules.h"

#include "rules/Stored.h"

namespace rules {

void 资格认证::规则初始化(common::Database& db) {
  const QString sql = QStringLiteral("select * from 规则库_资格认证 where 认证类型 = ?");
  const auto iso9000 = stored::FirstRow(db, sql, {QStringLiteral("ISO9000")});
  T19K认证时间 = iso9000 ? MaybeValue(stored::Number(stored::At(*iso9000, 1))) : MaybeValue();
  T29K认证费用 = iso9000 ? MaybeValue(stored::Number(stored::At(*iso9000, 2))) : MaybeValue();
  const auto iso14000 = stored::FirstRow(db, sql, {QStringLiteral("ISO14000")});
  T314K认证时间 = iso14000 ? MaybeValue(stored::Number(stored::At(*iso14000, 1))) : MaybeValue();
  T414K认证费用 = iso14000 ? MaybeValue(stored::Number(stored::At(*iso14000, 2))) : MaybeValue();
}

}  // namespace rules
