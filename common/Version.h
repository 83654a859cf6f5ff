#pragma once
#include <QString>

namespace common {
// The program version; a game database must carry the same in 规则库_重要参数.数据库版本.
inline const QString kProgramVersion = QStringLiteral("V6.71");
}  // namespace common
