#include "team/shell/Presence.h"

#include "common/Database.h"
#include "common/PreparedAhead.h"

namespace team {
namespace {

// The heartbeat every program writes once a second: prepared as the connection opens.
const common::PreparedAhead kRenewPresence([](common::Backend backend) {
  return QStringLiteral("update 公司信息 set 状态 = %1 where 公司 = ?").arg(common::Dialect(backend).nowText());
});

}  // namespace

bool ClaimPresence(common::Database& db, const QString& company) {
  const QString now = db.dialect().nowText();
  return db.execute(QStringLiteral("update 公司信息 set 状态 = %1 where 公司 = ? and coalesce(状态, '') = ''").arg(now),
                    {company}) == 1;
}

void RenewPresence(common::Database& db, const QString& company) {
  db.execute(kRenewPresence.text(db.backend()), {company});
}

void ReleasePresence(common::Database& db, const QString& company) {
  db.execute(QStringLiteral("update 公司信息 set 状态 = '' where 公司 = ?"), {company});
}

}  // namespace team
