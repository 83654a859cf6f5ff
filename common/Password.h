#pragma once
// Company and instructor passwords (公司信息.密码) are kept as salted slow hashes and checked here.
// An empty stored value means "no password yet": the company logs in with an empty password.
#include <QString>

namespace common {

// The value to store for a typed password ("" stays "": no password).
QString HashPassword(const QString& password);

// Whether the typed password matches the stored value.
bool CheckPassword(const QString& stored, const QString& typed);

}  // namespace common
