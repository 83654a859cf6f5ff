#pragma once
// Company registration, used by both programs: a company's display name (公司信息.公司名, at most 20
// characters) and the five posts of its organisation chart (公司员工表), each with a person's name
// and a short description (at most 10 characters each) and a photo stored as the picture file's
// bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "common/ProgramContext.h"

namespace instructor {

// The five posts of every company's organisation chart, in their order.
const QStringList& Posts();

struct StaffMember {
  QString post;         // 职务
  QString name;         // 姓名
  QString description;  // 描述
  QByteArray photo;     // 照片; empty when the row holds none
};

// 公司信息.公司名 of the company ("" without a row).
QString RegisteredName(common::Database& db, const QString& company);
// The company's 公司员工表 rows in their stored order.
QVector<StaffMember> ReadStaff(common::Database& db, const QString& company);

inline const QString kNoCompanyName = QStringLiteral("请定义公司名称");
inline const QString kNoPost = QStringLiteral("请点击职务框图");

// The save of the registration window for a company: refuses an empty display name or post with
// a message; otherwise, in one transaction, the display name (cut to 20 characters), the post's
// person name and description (10 each) and, when a photo is given, its bytes, then the operation
// record "公司信息"/"公司信息保存成功" of the current company. Sets ctx.CompanyDisplayName.
// Returns whether it saved.
bool SaveRegistration(common::ProgramContext& ctx, const QString& company, const QString& displayName,
                      const QString& post, const QString& personName, const QString& description,
                      const std::optional<QByteArray>& photo);

}  // namespace instructor
