/*
 * Reads and saves a company's registration: its display name in 公司信息 and its staff rows in 公司员工表,
 * one per post. SaveRegistration checks the inputs and cuts the texts to their limits. It writes
 * the name, the staff member and an optional photo in one transaction, then updates the context's
 * display name.
 */
#include "instructor/init/CompanyRegistration.h"

#include "common/OperationLog.h"
#include "common/TextCut.h"

namespace instructor {

namespace {

// A text bound as a value: never null, so an emptied field stores "", cut to whole characters.
QString stored(const QString& text, int limit) {
  return QString(QLatin1String("")) + common::LeftCharacters(text, limit);
}

}  // namespace

const QStringList& Posts() {
  static const QStringList posts{QStringLiteral("总经理"), QStringLiteral("财务主管"), QStringLiteral("销售主管"),
                                 QStringLiteral("生产主管"), QStringLiteral("采购主管")};
  return posts;
}

QString RegisteredName(common::Database& db, const QString& company) {
  return db.scalar(QStringLiteral("select 公司名 from 公司信息 where 公司 = ? limit 1"), {company});
}

QVector<StaffMember> ReadStaff(common::Database& db, const QString& company) {
  QVector<StaffMember> staff;
  for (const common::ValueRow& r :
       db.queryValues(QStringLiteral("select 职务, 姓名, 描述, 照片 from 公司员工表 where 公司 = ?"), {company}))
    staff << StaffMember{common::ValueToText(r[0]), common::ValueToText(r[1]), common::ValueToText(r[2]),
                         r[3].isNull() ? QByteArray() : r[3].toByteArray()};
  return staff;
}

bool SaveRegistration(common::ProgramContext& ctx, const QString& company, const QString& displayName,
                      const QString& post, const QString& personName, const QString& description,
                      const std::optional<QByteArray>& photo) {
  // Both checks happen before the database is touched; each shows its own message and returns
  // false.
  if (displayName.isEmpty()) {
    ctx.messages->show(kNoCompanyName, platform::Icon::Information);
    return false;
  }
  if (post.isEmpty()) {
    ctx.messages->show(kNoPost, platform::Icon::Information);
    return false;
  }
  common::Database& db = ctx.db();
  // The display name is cut to 20 characters; the person name and description are cut to 10.
  const QString name = stored(displayName, 20);
  common::Transaction transaction(db);
  db.execute(QStringLiteral("update 公司信息 set 公司名 = ? where 公司 = ?"), {name, company});
  db.execute(QStringLiteral("update 公司员工表 set 姓名 = ?, 描述 = ? where 公司 = ? and 职务 = ?"),
             {stored(personName, 10), stored(description, 10), company, post});
  // Without a photo the stored one stays; a present but empty array still overwrites it.
  if (photo)
    db.execute(QStringLiteral("update 公司员工表 set 照片 = ? where 公司 = ? and 职务 = ?"), {*photo, company, post});
  // The operation is recorded before the commit, so a throw here leaves the updates uncommitted.
  common::RecordTeamOperation(ctx, QStringLiteral("公司信息"), 0, QStringLiteral("公司信息保存成功"));
  transaction.commit();
  // The context name changes only after the commit, so a failed save leaves it unchanged.
  ctx.CompanyDisplayName = name;
  return true;
}

}  // namespace instructor
