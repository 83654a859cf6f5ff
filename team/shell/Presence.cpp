#include "team/shell/Presence.h"

#include "common/Database.h"

namespace team {

bool ClaimPresence(common::Database& db, const QString& company) {
  const QString now = db.dialect().nowText();
  return db.execute(QStringLiteral("update 公司信息 set 状态 = %1 where 公司 = ? and coalesce(状态, '') = ''").arg(now),
                    {company}) == 1;
}

void RenewPresence(common::Database& db, const QString& company) {
  db.execute(QStringLiteral("update 公司信息 set 状态 = %1 where 公司 = ?").arg(db.dialect().nowText()), {company});
}

void ReleasePresence(common::Database& db, const QString& company) {
  db.execute(QStringLiteral("update 公司信息 set 状态 = '' where 公司 = ?"), {company});
}

}  // namespace team
