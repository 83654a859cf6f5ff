#include "team/shell/Presence.h"

#include <QRandomGenerator>
#include <QTimer>

#include "common/Database.h"
#include "common/PreparedAhead.h"
#include "team/shell/TeamLogin.h"

namespace team {
namespace {

// The stamp's time takes 19 characters ("yyyy-MM-dd HH:mm:ss"); the token follows after a space.
QString StampExpression(common::Backend backend) {
  return common::Dialect(backend).nowText() + QStringLiteral(" || ' ' || ?");
}
const QString kTokenOfStamp = QStringLiteral("substr(coalesce(状态, ''), 21)");

// The heartbeat every program writes once a second: prepared as the connection opens.
const common::PreparedAhead kRenewPresence([](common::Backend backend) {
  return QStringLiteral("update 公司信息 set 状态 = %1 where 公司 = ? and (coalesce(状态, '') = '' or %2 = ?)")
      .arg(StampExpression(backend), kTokenOfStamp);
});

// Prepared as the connection opens: it goes with the begin of each write transaction.
const common::PreparedAhead kReadOtherHolder(
    QStringLiteral("select 1 from 公司信息 where 公司 = ? and coalesce(状态, '') <> '' and %1 <> ?")
        .arg(kTokenOfStamp));

// A token bound as a value: a program that has no login token (a null text) stamps an empty one,
// never NULL.
QString Bound(const QString& token) { return token.isNull() ? QStringLiteral("") : token; }

}  // namespace

QString NewPresenceToken() { return QString::number(QRandomGenerator::system()->generate64(), 36); }

bool ClaimPresence(common::Database& db, const QString& company, const QString& token) {
  // The stamp's time sorts as text: older than the lapse, it is no program's any more. A stamp with
  // this program's own token is its own claim, whose answer a broken connection may have cut off.
  // A program without a token has no claim of its own to find.
  const bool ownClaim = !token.isEmpty();
  QVariantList values{Bound(token), company};
  if (ownClaim) values << token;
  return db.execute(QStringLiteral("update 公司信息 set 状态 = %1 where 公司 = ? and "
                                   "(coalesce(状态, '') = '' or substr(状态, 1, 19) < %2%3)")
                        .arg(StampExpression(db.backend()), db.dialect().nowTextSecondsAgo(kPresenceLapseSeconds),
                             ownClaim ? QStringLiteral(" or %1 = ?").arg(kTokenOfStamp) : QString()),
                    values) == 1;
}

bool RenewPresence(common::Database& db, const QString& company, const QString& token) {
  return db.execute(kRenewPresence.text(db.backend()), {Bound(token), company, Bound(token)}) == 1;
}

common::WriteCheck TakenOverCheck(const QString& company, const QString& token) {
  return {{kReadOtherHolder, {company, Bound(token)}}, kTakenOver};
}

void ReleasePresence(common::Database& db, const QString& company, const QString& token) {
  db.execute(QStringLiteral("update 公司信息 set 状态 = '' where 公司 = ? and %1 = ?").arg(kTokenOfStamp),
             {company, Bound(token)});
}

HeldPresence::HeldPresence(common::Database& db, const QString& company, const QString& token)
    : timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(1000);
  QObject::connect(timer_.get(), &QTimer::timeout, [&db, company, token] {
    try {
      RenewPresence(db, company, token);
    } catch (const common::DbError&) {
      // The next second tries again; what the claim became is checked once the wait is over.
    }
  });
  timer_->start();
}

HeldPresence::~HeldPresence() = default;

}  // namespace team
