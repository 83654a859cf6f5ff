#include "instructor/control/PresenceSweep.h"

#include "common/Database.h"
#include "team/shell/Presence.h"

namespace instructor {

namespace {
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// A stamp is the time followed by the token of the login that holds the company.
const qsizetype kStampTimeLength = kStampFormat.size();
}  // namespace

QDateTime DatabaseNow(common::Database& db) {
  return QDateTime::fromString(db.scalar(QStringLiteral("select ") + db.dialect().nowText()), kStampFormat);
}

int SweepPresence(common::Database& db, const QDateTime& now) {
  int cleared = 0;
  const common::TextRows stamps = db.query(QStringLiteral("select 公司名称, 状态 from 公司信息 where 状态 <> ''"));
  for (const common::TextRow& row : stamps) {
    const QDateTime stamp = QDateTime::fromString(row.value(1).trimmed().left(kStampTimeLength), kStampFormat);
    if (stamp.isValid() && stamp.secsTo(now) <= team::kPresenceLapseSeconds) continue;
    // Conditional on the stamp read: a team that stamped again meanwhile keeps its presence.
    cleared += db.execute(QStringLiteral("update 公司信息 set 状态 = '' where 公司名称 = ? and 状态 = ?"),
                          {row.value(0), row.value(1)});
  }
  return cleared;
}

}  // namespace instructor
